#pragma once

// The recovery journal of one open text, as the window thread sees it: every edit is handed
// over in a few hundred bytes and the call returns at once; a worker thread writes and syncs
// (JournalPump). A failure never stops the editor: it is kept as one text for the status bar.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "recovery/JournalPump.h"

namespace orv {

// A frozen view of the whole text as it is now (after the edits handed over so far).
using TextFreezer = std::function<std::shared_ptr<TextSnapshot>()>;

class JournalWriter {
 public:
  // Edits written since the last snapshot may grow to the text's length (and at least this
  // much) before a fresh snapshot is written and the old journal dropped.
  static constexpr std::uint64_t kMinRebaseBytes = 256 * 1024;

  // `name` is the journal's file name in `store` (RecoveryFolder::NewJournalName). Without a
  // freezer the journal is never rewritten from a fresh snapshot.
  JournalWriter(std::shared_ptr<JournalStore> store, std::string name, JournalStart start,
                TextFreezer freeze = {}, JournalTiming timing = {});
  // Ends like Close(JournalEnd::Keep) unless closed, and waits for the worker to finish.
  ~JournalWriter();
  JournalWriter(const JournalWriter&) = delete;
  JournalWriter& operator=(const JournalWriter&) = delete;

  // An edit already made to the text: at `offset`, `removed` bytes were replaced by `inserted`.
  void RecordEdit(std::uint64_t offset, std::uint64_t removed, std::string_view inserted);
  // Nothing is recorded after this; the worker finishes on its own.
  void Close(JournalEnd end);
  // The worker is done (closed, or stopped by a failure).
  bool Finished() const;
  // The first failure, once; nothing before one and after it was taken.
  std::optional<std::string> TakeProblem();
  // Waits until everything handed over is written and synced, or the worker stopped.
  void Flush();
  JournalStats Stats() const;
  const std::string& Name() const { return name_; }

 private:
  void Hand(JournalItem item);
  void Work();

  std::shared_ptr<JournalStore> store_;
  std::string name_;
  TextFreezer freeze_;
  std::uint64_t textLength_ = 0;
  std::uint64_t sinceSnapshot_ = 0;
  bool closed_ = false;

  mutable std::mutex mutex_;
  std::condition_variable wake_;     // the worker waits for items
  std::condition_variable settled_;  // Flush waits for the worker
  std::vector<JournalItem> queue_;
  bool flushWanted_ = false;
  bool isSettled_ = false;
  bool finished_ = false;
  std::string problem_;
  bool problemTaken_ = false;
  JournalStats stats_;

  std::unique_ptr<JournalPump> pump_;
  std::thread worker_;
};

}  // namespace orv
