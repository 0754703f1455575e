#pragma once

// Watchers of a text: whatever must follow the text edit by edit (a recovery journal, marks
// that travel with the characters) hears of every change from the text itself, in the order
// the changes happen, whichever view made them and whether by typing, undo or redo.

#include <string_view>

namespace orv {

class TextBuffer;

// One primitive edit: at `Offset` (row `Row`, byte column `Col`), `RemovedLength` bytes holding
// `RemovedRows` line breaks were replaced by `Inserted`, `InsertedLength` bytes holding
// `InsertedRows` line breaks. Offsets are 0-based byte offsets in the whole text; the bytes are
// Shift-JIS with CR LF breaks, exactly as the buffer holds them. `Inserted` is valid during the
// call only.
struct TTextChange {
  int Offset = 0;
  int Row = 0;
  int Col = 0;
  int RemovedLength = 0;
  int RemovedRows = 0;
  int InsertedLength = 0;
  int InsertedRows = 0;
  std::string_view Inserted;
};

class TDocWatcher {
 public:
  virtual ~TDocWatcher() = default;
  // After the buffer changed; `text` is the text as it is now.
  virtual void TextEdited(const TTextChange& change, const TextBuffer& text) = 0;
  // The whole text was replaced without a history (a file loaded, New): `text` holds it.
  virtual void TextReplaced(const TextBuffer& text) = 0;
  // Whether the text equals the text as last saved changed: it became true because the text
  // was saved or an undo went back to the saved state, false with the first edit after it.
  // A text that was loaded or cleared is at no save point until the owner marks it saved.
  virtual void SavePointChanged(bool atSavePoint) = 0;
};

}  // namespace orv
