#pragma once

// The folder of recovery journals: $XDG_STATE_HOME/orvedit/recovery (~/.local/state/... when
// the variable is unset). Both orvedit/ and recovery/ are private folders (mode 0700, never a
// symbolic link, ours alone); journals are files of mode 0600 created there and nowhere else.
// A journal let go on purpose moves to discarded/ and stays there for a week.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ProcessIdentity.h"
#include "recovery/JournalHeader.h"
#include "recovery/JournalReader.h"
#include "recovery/JournalStore.h"

namespace orv {

struct JournalListing {
  std::string Name;
  JournalHeader Header;
  ProcessPresence Writer = ProcessPresence::Running;
  bool Replaced = false;
  std::int64_t LastWritten = 0;  // seconds after the epoch

  // Nobody writes it any more: its writer is gone, or let the text go without saving it.
  bool Orphaned() const { return Replaced || Writer == ProcessPresence::Gone; }
};

class RecoveryFolder : public JournalStore {
 public:
  static constexpr std::chrono::hours kKeepDiscarded{7 * 24};

  // The folder for this environment, as a path of the file system.
  static std::string DefaultPath();
  // Creates the folder and any missing parent (each new one mode 0700), then checks the folder
  // and its parent. Nothing when it cannot be used; `reason` then receives a Shift-JIS text.
  static std::shared_ptr<RecoveryFolder> Open(const std::string& path, std::string* reason);

  ~RecoveryFolder() override;
  const std::string& Path() const { return path_; }

  // A name that no other journal has or will have: it names the document (by a hash of its
  // path, "untitled" for an untitled text), this process and a count within it.
  std::string NewJournalName(std::string_view documentPath) const;

  int Create(const std::string& name, std::unique_ptr<JournalFile>* file) override;
  int Replace(const std::string& from, const std::string& to) override;
  int Remove(const std::string& name) override;

  // Every journal with a readable header, newest first.
  std::vector<JournalListing> List() const;
  // The journals of one document (its Shift-JIS path; empty for untitled texts) that nobody
  // writes any more, newest first. A journal whose writer runs is never among them.
  std::vector<JournalListing> Orphans(std::string_view documentPath) const;
  std::optional<JournalContents> Read(const std::string& name, std::string* problem) const;
  // Moves the journal to discarded/. False, with a Shift-JIS `reason`, when it cannot.
  bool Discard(const std::string& name, std::string* reason);
  // Removes what was discarded longer than `keep` before `now` and the half-written rewrites
  // left by writers that are gone; discards journals that were cut off as they were made.
  void Purge(std::chrono::system_clock::time_point now, std::chrono::seconds keep = kKeepDiscarded);

 private:
  RecoveryFolder(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
  std::optional<JournalListing> Describe(const std::string& name) const;
  std::vector<std::string> Names(int folderFd, std::string_view suffix) const;
  int OpenDiscarded(std::string* reason) const;

  std::string path_;
  int fd_;
};

}  // namespace orv
