#include "shell/DocumentText.h"

#include <algorithm>
#include <optional>

#include "editor/EditorEx.h"
#include "foundation/error.h"
#include "foundation/files.h"
#include "foundation/sjis.h"
#include "platform/IniFile.h"
#include "shell/Texts.h"

namespace orv {

namespace {

// A long read goes in parts of this size, each reported.
constexpr std::size_t kReadPart = std::size_t{4} << 20;

Error CannotOpen(std::string_view path) {
  return Error("\"" + std::string(path) + "\"" + texts::kOpenFailed);
}

}  // namespace

std::string ReadDocumentBytes(std::string_view path) {
  try {
    return ReadFileBytes(path);
  } catch (const Error&) {
    throw CannotOpen(path);
  }
}

TLoadLoss LoadDocument(TEditorEx& editor, std::string_view path, const FileProgress& progress) {
  std::optional<FileReader> file;
  try {
    file.emplace(path);
  } catch (const Error&) {
    throw CannotOpen(path);
  }
  const std::uint64_t expected = file->Size();
  std::uint64_t done = 0;
  TLoadLossScanner loss;
  const auto read = [&](char* out, std::size_t size) {
    std::size_t got = 0;
    try {
      got = file->Read(out, std::min(size, kReadPart));
    } catch (const Error&) {
      throw CannotOpen(path);
    }
    loss.Scan(std::string_view(out, got));
    return got;
  };
  editor.LoadText(file->Size(), [&](char* out, std::size_t size) {
    const std::size_t got = read(out, size);
    done += got;
    if (progress && got > 0) progress(done, std::max(expected, done));
    return got;
  });
  // The text ended at a byte 26: whether only line breaks follow it decides.
  std::string rest(64 * 1024, '\0');
  while (loss.WantsRest() && read(rest.data(), rest.size()) > 0) {
  }
  return loss.Loss();
}

void SaveEditorText(std::string_view path, const TEditorEx& editor, const FileProgress& progress,
                    SaveTarget target) {
  const TextBuffer& text = editor.Buffer();
  const int length = text.Length();
  const bool endsInBreak =
      length >= 2 && text.ByteAt(length - 2) == '\r' && text.ByteAt(length - 1) == '\n';
  const std::array<std::string_view, 2> held = text.Pieces();
  const std::string_view pieces[] = {held[0], held[1], length > 0 && !endsInBreak ? "\r\n" : ""};
  SaveFile(target, path, pieces, progress);
}

std::string WorkInProgressHead(std::string_view fileName) {
  const bool fits = fileName.find_first_of("\r\n") == std::string_view::npos;
  return "'" + std::string(fits ? fileName : std::string_view()) + "\r\n";
}

TWorkInProgress ParseWorkInProgress(std::string_view text) {
  const std::string_view first = FirstLine(text);
  TWorkInProgress parsed;
  if (!first.empty()) parsed.name = first.substr(1);
  std::string_view rest = text.substr(first.size());
  if (rest.starts_with("\r\n")) rest.remove_prefix(2);
  parsed.text = rest;
  return parsed;
}

std::string_view FirstLine(std::string_view text) {
  const std::size_t end = text.find_first_of("\r\n");
  return end == std::string_view::npos ? text : text.substr(0, end);
}

std::string ProposeSaveAsName(std::string_view firstLine) {
  const std::string line = NormalizeWidth(Trim(firstLine));
  std::string name;
  if (line.starts_with('{')) {
    const int close = PosFrom("}", line, 1);  // a second byte may equal "}"
    if (close > 0) name = line.substr(1, static_cast<std::size_t>(close) - 2);
  } else if (line.starts_with('\'')) {
    name = line.substr(1);
  }
  for (const char* bad : {"\\", "/", ";", ".", "*", "?", "\"", "<", ">", ":"}) {
    name = ReplaceText(name, bad, "", true);
  }
  return Trim(name);
}

}  // namespace orv
