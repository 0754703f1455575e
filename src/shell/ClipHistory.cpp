/*
 * Keeps a most-recent-first list of clipboard texts, capped at kMaxEntries, and stores it as one
 * line per entry.
 */
#include "shell/ClipHistory.h"

#include "foundation/files.h"
#include "foundation/paths.h"
#include "platform/FileOps.h"
#include "platform/IniFile.h"
#include "shell/RecentFiles.h"

namespace orv {

void TClipHistory::Add(std::string_view text) {
  // Long texts are cut to kMaxTextBytes bytes before they are compared.
  if (text.size() > kMaxTextBytes) text = text.substr(0, kMaxTextBytes);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (SameTextMb(entries_[i], text)) {
      // A known text moves to the front as it is; it is not trimmed and not split.
      std::string entry = std::move(entries_[i]);
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
      entries_.insert(entries_.begin(), std::move(entry));
      return;
    }
  }
  const std::string trimmed = Trim(text);
  const std::vector<std::string_view> lines = SplitLines(trimmed);
  // A new text becomes one entry per line, with its first line first.
  entries_.insert(entries_.begin(), lines.begin(), lines.end());
  if (entries_.size() > kMaxEntries) entries_.resize(kMaxEntries);
}

bool TClipHistory::LoadFromFile(std::string_view path) {
  std::string text;
  if (!FileExists(path) || !LoadText(path, text)) return false;
  const std::vector<std::string_view> lines = SplitLines(text);
  // Replaces the current entries instead of merging with them.
  entries_.assign(lines.begin(), lines.end());
  return true;
}

bool TClipHistory::SaveToFile(std::string_view path) const {
  if (!DirectoryExists(ExtractFilePath(path))) return false;
  std::string text;
  // Each entry ends with CRLF, including the last one.
  for (const std::string& entry : entries_) text += entry + "\r\n";
  return SaveText(path, text);
}

}  // namespace orv
