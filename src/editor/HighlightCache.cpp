#include "editor/HighlightCache.h"

#include <algorithm>

#include "editor/Fountain.h"
#include "editor/TextBuffer.h"

namespace orv {

void THighlightCache::Reset(int rowCount) {
  rows_.assign(static_cast<std::size_t>(std::max(rowCount, 1)), TRowState{});
  known_ = 0;
  // A new fountain may live where an old one was: never reuse a tokenizer across a reset.
  parser_.reset();
  parserFountain_ = nullptr;
}

void THighlightCache::RowsChanged(int row, int removedRows, int insertedRows) {
  auto at = rows_.begin() + (row + 1);
  rows_.erase(at, at + removedRows);
  rows_.insert(rows_.begin() + (row + 1), static_cast<std::size_t>(insertedRows), TRowState{});
  rows_[static_cast<std::size_t>(row)].Start = kChanged;
  known_ = std::min(known_, row);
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
  if (row < known_) return rows_[static_cast<std::size_t>(row)].End;
  TFountainParser* parser = Tokenizer(fountain);
  int state = known_ == 0 ? -1 : rows_[static_cast<std::size_t>(known_ - 1)].End;
  for (int r = known_; r <= row; ++r) {
    TRowState& entry = rows_[static_cast<std::size_t>(r)];
    if (entry.Start != state) {
      parser->BeginLine(buffer.RowBytes(r, scratch_), state);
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
