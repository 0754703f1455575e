/*
 * Keeps the clipboard history in entries_, newest first, and bumps revision_ on each change so the
 * clipboard tab can redraw. Add merges repeats and splits multi-line texts. The file helpers read
 * and write the list as CRLF-ended lines.
 */
#include "forms/ClipHistory.h"

#include "foundation/error.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "foundation/sjis.h"
#include "platform/FileOps.h"
#include "platform/IniFile.h"

namespace orv {

void TClipHistory::Add(std::string_view text) {
  // The revision grows even when Add only moves an existing entry to the top.
  ++revision_;
  // The cut counts bytes: a 1500-byte text keeps its first 1024.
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
  // The lines keep their order on top: adding "a\nb" gives ["a", "b", older entries...].
  entries_.insert(entries_.begin(), lines.begin(), lines.end());
  // Overflow drops the oldest entries from the end.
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
  // Only the folder must exist; the file itself is created or replaced.
  if (!DirectoryExists(ExtractFilePath(path))) return false;
  try {
    WriteToFile(path);
    return true;
  } catch (const Error&) {
    return false;
  }
}

void TClipHistory::ReadFromFile(std::string_view path) {
  const std::string text = TextFromFileBytes(ReadFileBytes(path));
  const std::vector<std::string_view> lines = SplitLines(text);
  // Every line read is kept; the list is not cut to kMaxEntries here.
  entries_.assign(lines.begin(), lines.end());
  ++revision_;
}

void TClipHistory::WriteToFile(std::string_view path) const {
  std::string text;
  // Each entry ends in CRLF, the last one too.
  for (const std::string& entry : entries_) text += entry + "\r\n";
  SaveFileSafely(path, text);
}

}  // namespace orv
