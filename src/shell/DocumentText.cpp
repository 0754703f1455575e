/*
 * Reads and writes document files for the editor, and works out the name lines that go with them.
 * LoadDocument passes the file through ReadTextFile into TEditorEx::LoadText in parts of at most
 * kReadPart bytes. Each part is scanned for what a Shift-JIS text may lose, and its progress is
 * reported. Any Error other than an EncodingRefusal is turned into one "cannot open" error that
 * names the path. SaveDocumentText writes the editor's storage directly when the format allows it,
 * and otherwise encodes the whole text first. Work-in-progress heads and Save As names are derived
 * from the first line.
 */
#include "shell/DocumentText.h"

#include <algorithm>
#include <optional>

#include "editor/EditorEx.h"
#include "encoding/DocumentFile.h"
#include "encoding/ShiftJisText.h"
#include "encoding/TextFileWriter.h"
#include "foundation/error.h"
#include "foundation/files.h"
#include "foundation/sjis.h"
#include "platform/FileOps.h"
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

// Only orv::Error is replaced by the path-naming error; exceptions of other types pass through
// unchanged.
std::string ReadDocumentBytes(std::string_view path) {
  try {
    return ReadFileBytes(path);
  } catch (const Error&) {
    throw CannotOpen(path);
  }
}

namespace {

// Runs a read, naming the file in the message of any failure that is not a refusal (which
// says more).
template <typename Read>
auto Reading(std::string_view path, Read read) {
  // A refusal is rethrown as it is, an Error becomes CannotOpen, and anything else propagates
  // untouched.
  try {
    return read();
  } catch (const EncodingRefusal&) {
    throw;
  } catch (const Error&) {
    throw CannotOpen(path);
  }
}

// What a Shift-JIS text could not keep of its file, read anew: only a file whose text stopped
// at a byte 26 before its end needs it.
TLoadLoss LossOfFile(std::string_view path) {
  // Reads 64 KiB at a time and stops either at the end of the file (Read returns 0) or as soon as
  // the scanner has seen the end mark, since nothing after it changes the result.
  FileReader file(path);
  TLoadLossScanner scanner;
  std::string part(64 * 1024, '\0');
  while (!scanner.Loss().afterEndMark) {
    const std::size_t got = file.Read(part.data(), part.size());
    if (got == 0) break;
    scanner.Scan(std::string_view(part.data(), got));
  }
  return scanner.Loss();
}

}  // namespace

ReadOutcome LoadDocument(TEditorEx& editor, std::string_view path, const FileProgress& progress,
                         std::optional<TextEncoding> chosen, TLoadLoss* loss) {
  TLoadLossScanner scanner;
  std::uint64_t fileSize = 0;
  std::uint64_t done = 0;
  const ReadOutcome outcome = Reading(path, [&] {
    return ReadTextFile(path, chosen, [&](std::size_t sizeHint, const TextSource& read) {
      fileSize = sizeHint;
      editor.LoadText(sizeHint, [&](char* out, std::size_t size) {
        // Each request is capped at kReadPart, so progress is reported at least every 4 MiB. For
        // example, a 10 MiB request gets at most 4 MiB from one call.
        const std::size_t got = read(out, std::min(size, kReadPart));
        scanner.Scan(std::string_view(out, got));
        done += got;
        // The total is max(sizeHint, done), so the fraction never passes one. With a hint of 1000
        // and 1200 bytes delivered, it reports (1200, 1200).
        if (progress && got > 0) progress(done, std::max<std::uint64_t>(sizeHint, done));
        return got;
      });
    });
  });
  // If fewer bytes reached the editor than the file holds, the editor stopped early, so the file
  // is read again to scan the rest. Otherwise the scanner has already seen every byte.
  if (loss && outcome.Format.Encoding == TextEncoding::ShiftJis) {
    *loss = done < fileSize ? Reading(path, [&] { return LossOfFile(path); }) : scanner.Loss();
  }
  return outcome;
}

std::string ReadInsertedText(std::string_view path) {
  return TextAsLines(Reading(path, [&] { return ReadFileAsShiftJis(path).Text; }));
}

void SaveEditorText(std::string_view path, const TEditorEx& editor, const FileProgress& progress,
                    SaveTarget target) {
  const TextBuffer& text = editor.Buffer();
  const int length = text.Length();
  // Requires two bytes before it checks for CR LF. "abc" gains "\r\n", "abc\r\n" gains nothing,
  // and an empty text gains nothing.
  const bool endsInBreak =
      length >= 2 && text.ByteAt(length - 2) == '\r' && text.ByteAt(length - 1) == '\n';
  const std::array<std::string_view, 2> held = text.Pieces();
  // The editor's two storage pieces plus the optional break go to SaveFile as three views, so the
  // text is never joined into one string.
  const std::string_view pieces[] = {held[0], held[1], length > 0 && !endsInBreak ? "\r\n" : ""};
  SaveFile(target, path, pieces, progress);
}

std::string WorkInProgressHead(std::string_view fileName) {
  // "memo.ovt" gives "'memo.ovt\r\n", while a name holding CR or LF gives "'\r\n".
  const bool fits = fileName.find_first_of("\r\n") == std::string_view::npos;
  return "'" + std::string(fits ? fileName : std::string_view()) + "\r\n";
}

TWorkInProgress ParseWorkInProgress(std::string_view text) {
  const std::string_view first = FirstLine(text);
  TWorkInProgress parsed;
  // substr(1) drops the first character, the quote the head writes. An empty first line leaves the
  // name empty. Only one CR LF is then skipped, so "'memo.ovt\r\nabc" parses to name "memo.ovt"
  // and text "abc".
  if (!first.empty()) parsed.name = first.substr(1);
  std::string_view rest = text.substr(first.size());
  if (rest.starts_with("\r\n")) rest.remove_prefix(2);
  parsed.text = rest;
  return parsed;
}

void SaveDocumentText(std::string_view path, const TEditorEx& editor, const DocumentFile& document,
                      const FileProgress& progress) {
  // In the encoding branch, the whole encoded file is built before SaveFileSafely is called.
  if (WritesTextAsHeld(document.Format(), document.Marks())) {
    SaveEditorText(path, editor, progress);
    return;
  }
  const EncodedFile file =
      EncodeText(editor.Buffer().Pieces(), document.Format(), document.Marks());
  SaveFileSafely(path, file.Pieces(), progress);
}

std::string_view FirstLine(std::string_view text) {
  // Stops at whichever of CR or LF comes first; a text without either is returned whole.
  const std::size_t end = text.find_first_of("\r\n");
  return end == std::string_view::npos ? text : text.substr(0, end);
}

std::string ProposeSaveAsName(std::string_view firstLine) {
  const std::string line = NormalizeWidth(Trim(firstLine));
  std::string name;
  if (line.starts_with('{')) {
    // close - 2 takes close as a position counted from 1: for "{abc}" a close of 5 gives substr(1,
    // 3), which is "abc". A close not above 0 leaves the name empty.
    const int close = PosFrom("}", line, 1);  // a second byte may equal "}"
    if (close > 0) name = line.substr(1, static_cast<std::size_t>(close) - 2);
  } else if (line.starts_with('\'')) {
    name = line.substr(1);
  }
  // Besides path separators and wildcards, "." and ";" are removed too, so the proposed name never
  // carries an extension.
  for (const char* bad : {"\\", "/", ";", ".", "*", "?", "\"", "<", ">", ":"}) {
    name = ReplaceText(name, bad, "", true);
  }
  // Removal can leave blanks at the ends, so the name is trimmed again: "{ abc }" yields "abc".
  return Trim(name);
}

}  // namespace orv
