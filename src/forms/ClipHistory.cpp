#include "forms/ClipHistory.h"

#include "foundation/error.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "foundation/sjis.h"
#include "platform/FileOps.h"
#include "platform/IniFile.h"

namespace orv {

void TClipHistory::Add(std::string_view text) {
  ++revision_;
  if (text.size() > kMaxTextBytes) text = text.substr(0, kMaxTextBytes);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (SameTextMb(entries_[i], text)) {
      std::string entry = std::move(entries_[i]);
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
      entries_.insert(entries_.begin(), std::move(entry));
      return;
    }
  }
  const std::string trimmed = Trim(text);
  const std::vector<std::string_view> lines = SplitLines(trimmed);
  entries_.insert(entries_.begin(), lines.begin(), lines.end());
  if (entries_.size() > kMaxEntries) entries_.resize(kMaxEntries);
}

bool TClipHistory::LoadFromFile(std::string_view path) {
  if (!FileExists(path)) return false;
  try {
    ReadFromFile(path);
    return true;
  } catch (const Error&) {
    return false;
  }
}

bool TClipHistory::SaveToFile(std::string_view path) const {
  if (!DirectoryExists(ExtractFilePath(path))) return false;
  try {
    WriteToFile(path);
    return true;
  } catch (const Error&) {
    return false;
  }
}

void TClipHistory::ReadFromFile(std::string_view path) {
  // The history this program writes is twenty lines of at most 1024 bytes: of any other file
  // the first mebibyte is read, and no more lines are kept than a list can show.
  constexpr std::size_t kReadAtMost = std::size_t{1} << 20;
  FileReader file(path);
  std::string bytes(kReadAtMost, '\0');
  bytes.resize(file.Read(bytes.data(), bytes.size()));
  const std::string text = TextFromFileBytes(bytes);
  std::vector<std::string_view> lines = SplitLines(text);
  if (lines.size() > kMaxLoadedLines) lines.resize(kMaxLoadedLines);
  entries_.clear();
  for (std::string_view line : lines) entries_.emplace_back(line.substr(0, kMaxTextBytes));
  ++revision_;
}

void TClipHistory::WriteToFile(std::string_view path) const {
  std::string text;
  for (const std::string& entry : entries_) text += entry + "\r\n";
  SaveOwnFile(path, text);
}

}  // namespace orv
