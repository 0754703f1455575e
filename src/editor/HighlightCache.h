#pragma once

// The carried highlighter state of every row of one view, computed lazily.
//
// Each row keeps the state it started from and the state it ended with. A row's end state is
// known when its text has not changed since it was tokenized and it started from the end
// state of the row before it; so after an edit only the edited rows are tokenized again, and
// the rows below them only until one of them starts from the state it had before. Nothing is
// computed beyond the row asked for.

#include <cstdint>
#include <memory>
#include <string>

#include "editor/GapVector.h"

namespace orv {

class TextBuffer;
class TFountain;
class TFountainParser;

class THighlightCache {
 public:
  // Forget everything (a new fountain, new properties of the fountain, a loaded text).
  void Reset(int rowCount);
  // Rows row..row+removedRows were replaced by rows row..row+insertedRows.
  void RowsChanged(int row, int removedRows, int insertedRows);

  // The end state of `row`, tokenizing the rows up to it that are not known. Without a
  // fountain every state is -1.
  int EndState(int row, const TextBuffer& buffer, const TFountain* fountain);
  int StartState(int row, const TextBuffer& buffer, const TFountain* fountain) {
    return row <= 0 ? -1 : EndState(row - 1, buffer, fountain);
  }
  // A tokenizer of the fountain, made once per fountain.
  TFountainParser* Tokenizer(const TFountain* fountain);

  // The end state `row` had when it was last tokenized (after an edit of it, its old one),
  // and whether it has been tokenized since it came into the text at all.
  int LastEndState(int row) const;
  bool EverTokenized(int row) const;

  int KnownRows() const { return known_; }
  int RowCount() const { return rows_.Length(); }
  long long TokenizedRows() const { return tokenized_; }  // a counter for tests

 private:
  static constexpr std::int8_t kChanged = -128;  // start state of a row whose text changed
  static constexpr std::int8_t kNever = -128;    // end state of a row never tokenized
  struct TRowState {
    std::int8_t Start = kChanged;
    std::int8_t End = kNever;
  };

  GapVector<TRowState> rows_;  // a gap buffer: inserting rows moves only the rows near them
  int known_ = 0;              // rows [0, known_) have verified end states
  const TFountain* parserFountain_ = nullptr;
  std::unique_ptr<TFountainParser> parser_;
  std::string scratch_;
  long long tokenized_ = 0;
};

}  // namespace orv
