#pragma once

// The documents role of the main window: its two editors over the one text, the document's
// name and language, going to a line, and the files a subsystem reads or writes for the
// document (run copies, the macros' files). Running programs, the macros, search, the
// reference tabs and the builder see the document only through this.

#include <string>

#include "foundation/files.h"
#include "shell/host/LanguageMode.h"

namespace orv {

class TEditorEx;

class TDocumentHost {
 public:
  virtual ~TDocumentHost() = default;

  virtual TEditorEx& MainEditor() = 0;  // edtMain
  virtual TEditorEx& SubEditor() = 0;   // edtSub, the split view over the same text
  // The split view while it has the focus, otherwise the main editor.
  virtual TEditorEx& ActiveEditor() = 0;
  // Line 1.. moves the active editor's caret there, scrolling it into view; 0 goes to the
  // top; a line past the end moves nothing. The active editor takes the focus.
  virtual void GoToLine(int line) = 0;

  virtual const std::string& FileName() const = 0;  // empty for an untitled document
  // Names the document (the caption and the recent files follow).
  virtual void SetFileName(const std::string& name) = 0;
  virtual TLanguageMode Mode() const = 0;
  virtual const std::string& ModeName() const = 0;  // for captions and messages

  virtual int RunStartRow() const = 0;  // the caret row when the last run started
  virtual void SetRunStartRow(int row) = 0;
  virtual void AddBakFile(const std::string& path) = 0;  // a run copy to delete at the end

  // Loads a file into the active editor as the document, unmodified, and names the document
  // after it; the language mode stays. Throws orv::Error "\"<path>\"が開けません。" when the
  // file cannot be read, and the editor keeps its text.
  virtual void LoadFile(const std::string& path) = 0;
  // Writes the active editor's text to `path` as Shift-JIS with CR LF breaks, without renaming
  // the document (a run copy), as the window's long operation. A run copy's name is the
  // program's own (SaveTarget::FixedName: no link followed, no file of another account
  // written). Throws orv::Error when it cannot.
  virtual void WriteCopy(const std::string& path, SaveTarget target) = 0;
  // Writes the document to `path` as Save would, in its file's encoding and line breaks,
  // without renaming it (the macros' "saveas"). Throws orv::Error when it cannot.
  virtual void WriteDocumentCopy(const std::string& path) = 0;
  // A file's text as it goes into an editor, Shift-JIS whatever the file's encoding, each line
  // ended by CR LF. Throws orv::Error "\"<path>\"が開けません。" when the file cannot be read,
  // EncodingRefusal when its text cannot be Shift-JIS exactly.
  virtual std::string ReadInsertText(const std::string& path) = 0;
};

// The control name of one of the document's editors ("edtSub" or "edtMain"), to give it the
// focus.
inline const char* EditorControlName(TDocumentHost& documents, const TEditorEx& editor) {
  return &editor == &documents.SubEditor() ? "edtSub" : "edtMain";
}
inline const char* ActiveEditorName(TDocumentHost& documents) {
  return EditorControlName(documents, documents.ActiveEditor());
}

}  // namespace orv
