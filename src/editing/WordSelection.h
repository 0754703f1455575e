#pragma once

// The word a double click selects. Lumira mode uses the editor control's own rule; Orvanta
// mode takes the run between delimiters (blanks, ASCII punctuation and full-width punctuation),
// so "繰り返す" is selected whole, kana and kanji together.

#include <string_view>

namespace orv {

class TEditorEx;

// Whether a character (one or two bytes) ends an Orvanta word.
bool IsOrvantaDelimiter(std::string_view character);

// Orvanta mode: from the last delimiter before the caret (the character right in front of the
// caret does not count when it is one byte) up to the next delimiter. Nothing happens in an
// empty text. Returns whether a selection was made.
bool SelectOrvantaWord(TEditorEx& editor);

// Lumira mode: the control's word at the caret, or the word one byte back when the caret
// stands behind it.
void SelectLumiraWord(TEditorEx& editor);

}  // namespace orv
