#pragma once

// The kind -> colour table the two languages share; each fountain names the same colour
// properties, so one template serves both.

#include "editor/Fountain.h"

namespace orv::highlight_detail {

template <typename Fountain>
const TFountainColor* StandardTokenColor(const Fountain& fountain, int kind) {
  switch (kind) {
    case tkSymbol:
    case tkDbSymbol:
      return &fountain.Symbol;
    case tkInteger:
    case tkFloat:
    case tkDbDigits:
    case tkHex:
      return &fountain.Int;
    case tkComment:
      return &fountain.Comment;
    case tkReserve:
      return &fountain.Reserve;
    case tkAnk:
      return &fountain.Ank;
    case tkDbLetters:
    case tkHiragana:
    case tkKatakana:
    case tkKanji:
    case tkKanaSymbol:
    case tkKana:
      return &fountain.DBCS;
    case tkDefLine:
      return &fountain.DefLine;
    case tkMember:
      return &fountain.Member;
    default:  // tkTab, tkEnd
      return nullptr;
  }
}

}  // namespace orv::highlight_detail
