/*
 * Keeps each row's highlighter start and end states and tokenizes lazily, moving forward from the
 * first unverified row. RowsChanged replaces the row entries of an edit and lowers known_.
 * EndState then resumes from the end state of row known_-1 and retokenizes only rows whose stored
 * start differs from the state flowing into them.
 */
#include "editor/HighlightCache.h"

#include <algorithm>

#include "editor/Fountain.h"
#include "editor/TextBuffer.h"

namespace orv {

void THighlightCache::Reset(int rowCount) {
  // At least one row is kept, so that the clamp in EndState always has a valid range.
  rows_.AssignCopies(TRowState{}, std::max(rowCount, 1), 256);
  known_ = 0;
  // A new fountain may live where an old one was: never reuse a tokenizer across a reset.
  parser_.reset();
  parserFountain_ = nullptr;
}

void THighlightCache::RowsChanged(int row, int removedRows, int insertedRows) {
  rows_.Erase(row + 1, removedRows);
  rows_.InsertCopies(row + 1, TRowState{}, insertedRows);
  // The edited row is marked as changed so that EndState tokenizes it again. The rows below it are
  // retokenized only while their start states differ.
  rows_[row].Start = kChanged;
  // Rows at or after the edit can no longer be trusted.
  known_ = std::min(known_, row);
}

int THighlightCache::LastEndState(int row) const {
  if (!EverTokenized(row)) return -1;
  return rows_[row].End;
}

bool THighlightCache::EverTokenized(int row) const {
  return row >= 0 && row < RowCount() && rows_[row].End != kNever;
}

TFountainParser* THighlightCache::Tokenizer(const TFountain* fountain) {
  if (!fountain) return nullptr;
  if (parserFountain_ != fountain || !parser_) {
    parser_ = fountain->CreateTokenizer();
    parserFountain_ = fountain;
  }
  return parser_.get();
}

int THighlightCache::EndState(int row, const TextBuffer& buffer, const TFountain* fountain) {
  if (!fountain) return -1;
  row = std::clamp(row, 0, RowCount() - 1);
  if (row < known_) return rows_[row].End;
  TFountainParser* parser = Tokenizer(fountain);
  int state = known_ == 0 ? -1 : rows_[known_ - 1].End;
  for (int r = known_; r <= row; ++r) {
    TRowState& entry = rows_[r];
    // For example, after an edit of row 5, row 5 is retokenized; if its new end state equals its
    // old one, row 6's start matches and row 6 is not tokenized.
    if (entry.Start != state) {
      parser->BeginLine(buffer.RowBytes(r, scratch_), state);
      // All tokens are drained so that LineEndState reflects the whole line.
      while (parser->NextToken() != tkEnd) {
      }
      entry.Start = static_cast<std::int8_t>(state);
      entry.End = static_cast<std::int8_t>(parser->LineEndState());
      ++tokenized_;
    }
    state = entry.End;
  }
  known_ = row + 1;
  return state;
}

}  // namespace orv
