#pragma once

// Small rules of the document: reading and writing a document file, and the name Save As
// proposes.

#include <optional>
#include <string>
#include <string_view>

#include "encoding/FileFormat.h"
#include "encoding/TextFileReader.h"
#include "foundation/files.h"
#include "platform/FileOps.h"

namespace orv {

class DocumentFile;
class TEditorEx;

// A document file's bytes; throws orv::Error "\"<path>\"が開けません。" when it cannot be read.
std::string ReadDocumentBytes(std::string_view path);

// Loads a document file into an editor (TEditorEx::LoadText's rules) in its encoding, the
// one `chosen` or the one detected: its format and marks come back. A Shift-JIS file is read
// straight into the editor's text. Throws orv::Error "\"<path>\"が開けません。" when it cannot
// be read (or is no regular file), EncodingRefusal when its text cannot be kept exactly; the
// editor keeps its text. `loss`, when given, learns what a Shift-JIS text could not keep of the
// file (TLoadLoss): saving it then would replace the file with less.
ReadOutcome LoadDocument(TEditorEx& editor, std::string_view path,
                         const FileProgress& progress = {}, std::optional<TextEncoding> chosen = {},
                         TLoadLoss* loss = nullptr);

// A file's text as it goes into a document (inserted, dropped, opened by a macro's "selopen"),
// made Shift-JIS from its encoding, each line ended by CR LF. Throws as LoadDocument.
std::string ReadInsertedText(std::string_view path);

// Writes an editor's text to a file as lines, each ended by CR LF, straight from the editor's
// storage, never joined first (SaveFileSafely's safety). The editor holds every line break as
// CR LF already, so only a last line without one gains it. A run copy goes to its fixed name
// with SaveTarget::FixedName.
void SaveEditorText(std::string_view path, const TEditorEx& editor,
                    const FileProgress& progress = {}, SaveTarget target = SaveTarget::Document);
// Writes an editor's text back in its document's format (encoding, line breaks, marks).
// Throws EncodingRefusal when the encoding cannot hold a character; the file is then
// untouched.
void SaveDocumentText(std::string_view path, const TEditorEx& editor, const DocumentFile& document,
                      const FileProgress& progress = {});

// The name Save As proposes for an untitled document, from its first line: the text between
// "{" and "}" or after "'", without the characters a file name cannot hold; "" otherwise.
std::string ProposeSaveAsName(std::string_view firstLine);

// The work-in-progress file: line 1 is "'" and the document's name, the text follows.
struct TWorkInProgress {
  std::string name;  // empty for an untitled document
  std::string text;
};
// Line 1 for a document of that name, with its line break. A name with a line break cannot be
// one line: it is left out, and the text comes back untitled rather than under another name.
std::string WorkInProgressHead(std::string_view fileName);
// The file's text (as LoadText gives it) taken apart again.
TWorkInProgress ParseWorkInProgress(std::string_view text);

// The first line of a text (up to the first line break).
std::string_view FirstLine(std::string_view text);

}  // namespace orv
