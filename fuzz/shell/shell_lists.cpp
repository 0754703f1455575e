// What the main window reads back at start on any bytes: the work-in-progress file, the recent
// files of the settings and the clipboard history file. The first byte chooses the reader.
// No name read back holds a line break, the lists stay within their caps, and what is written
// back reads back the same.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "../foundation/fuzz_check.h"
#include "foundation/error.h"
#include "platform/FileOps.h"
#include "shell/ClipHistory.h"
#include "shell/DocumentText.h"
#include "shell/RecentFiles.h"

using orv::fuzz::Check;

namespace {

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

// One file in memory for the whole run, reached by a path as the history file is.
class MemoryFile {
 public:
  MemoryFile() : fd_(::memfd_create("clipbrd.txt", 0)) {}
  std::string Path() const { return "/proc/self/fd/" + std::to_string(fd_); }
  void Fill(std::string_view bytes) {
    Check(::ftruncate(fd_, 0) == 0);
    Check(::pwrite(fd_, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()));
  }

 private:
  int fd_;
};

void WorkInProgress(std::string_view bytes) {
  const orv::TWorkInProgress parsed = orv::ParseWorkInProgress(orv::TextFromFileBytes(bytes));
  Check(!HasLineBreak(parsed.name));
  const std::string again = orv::WorkInProgressHead(parsed.name) + parsed.text;
  const orv::TWorkInProgress reparsed = orv::ParseWorkInProgress(again);
  Check(reparsed.name == parsed.name && reparsed.text == parsed.text);
  // Any name, written and read back: the same name, or untitled when it cannot be one line.
  const orv::TWorkInProgress named =
      orv::ParseWorkInProgress(orv::WorkInProgressHead(bytes) + "text");
  Check(named.name == (HasLineBreak(bytes) ? std::string() : std::string(bytes)));
  Check(named.text == "text");
}

void RecentFiles(std::string_view bytes) {
  orv::TRecentFiles recent;
  recent.LoadStored(bytes);
  Check(recent.Entries().size() <= orv::TRecentFiles::kMaxEntries);
  for (const std::string& entry : recent.Entries()) {
    Check(!entry.empty() && entry.find(';') == std::string::npos);
  }
  const std::vector<std::string> loaded = recent.Entries();
  orv::TRecentFiles again;
  again.LoadStored(recent.Stored());
  Check(again.Entries() == loaded);
  const bool added = recent.Add(bytes);
  if (added) Check(orv::TRecentFiles::Storable(bytes) && recent.Entries().back() == bytes);
  if (!orv::TRecentFiles::Storable(bytes)) Check(!added);
  again.LoadStored(recent.Stored());
  Check(again.Entries() == recent.Entries());
}

void ClipHistory(std::string_view bytes) {
  static MemoryFile file;
  file.Fill(bytes);
  orv::TClipHistory history;
  try {
    history.ReadFromFile(file.Path());
  } catch (const orv::Error&) {
    return;
  }
  Check(history.Entries().size() <= orv::TClipHistory::kMaxLoadedLines);
  std::string written;
  for (const std::string& entry : history.Entries()) {
    Check(entry.size() <= orv::TClipHistory::kMaxTextBytes && !HasLineBreak(entry));
    written += entry + "\r\n";
  }
  file.Fill(written);
  orv::TClipHistory again;
  again.ReadFromFile(file.Path());
  Check(again.Entries() == history.Entries());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      WorkInProgress(input);
      break;
    case 1:
      RecentFiles(input);
      break;
    default:
      ClipHistory(input);
      break;
  }
  return 0;
}
