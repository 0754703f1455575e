#pragma once

// Shift-JIS (code page 932) string routines. Every routine steps whole characters: a
// character is one byte, or two bytes after a lead byte, so a second byte that equals an
// ASCII delimiter is never taken for one.
//
// Invalid bytes: a lead byte takes the byte after it as its second byte whatever that byte
// is (also one outside 0x40-0xFC, such as a line end), as Windows steps code page 932; a
// lead byte at the very end of a text (a cut-off character) counts as a one-byte
// character. Nothing ever reads past the end, and no routine rewrites bytes it does not
// convert.
//
// Positions are 1-based byte positions unless a routine counts characters; 0 means not found.

#include <bitset>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/charClass.h"

namespace orv {

// Byte length of the character that starts at text[index]: 2 for a lead byte followed by
// another byte, otherwise 1 (0 at or past the end).
std::size_t CharLengthAt(std::string_view text, std::size_t index);

// Character-counted access.
int MbLength(std::string_view text);
std::string MbCopy(std::string_view text, int index, int count);
int MbPos(std::string_view needle, std::string_view text);
int MbCharCode(std::string_view text);

// Search, cut and replace (byte positions). The searches find byte candidates and check
// the character boundary backwards, so they run in linear time; nothing in them can fail.
int PosFrom(std::string_view needle, std::string_view text, int from);
int PosFromByte(std::string_view needle, std::string_view text, int from);
// PosFromByte of the ToUpperMb form of needle in the ToUpperMb form of text, found without
// converting the text.
int PosFromByteNoCase(std::string_view needle, std::string_view text, int from);
std::string CutToken(std::string_view delimiter, std::string& text);
std::string ReplaceText(std::string_view text, std::string_view find, std::string_view replacement,
                        bool all);
std::string ReplaceTextNoCase(std::string_view text, std::string_view find,
                              std::string_view replacement, bool all);
// The 0-based offsets of the occurrences that ReplaceText (ignoreCase: ReplaceTextNoCase)
// replaces, in ascending order, so that a caller can make the same replacements in place.
std::vector<std::size_t> ReplacePositions(std::string_view text, std::string_view find,
                                          std::string_view replacement, bool all, bool ignoreCase);

// Cursor readers: a cursor is a 0-based byte index into text that the routine advances.
std::string ReadUntilChar(char delimiter, std::string_view text, std::size_t& cursor);
std::string ReadUntilAny(const std::bitset<256>& delimiters, std::string_view text,
                         std::size_t& cursor);
std::vector<std::string> SplitByChar(char delimiter, std::string_view text);
char SkipPastChar(char c, std::string_view text, std::size_t& cursor);

// Markup routines (tag names compare without regard to ASCII case).
std::string ReadTagName(std::string_view text, std::size_t& cursor);
void SkipTagRest(std::string_view text, std::size_t& cursor);
std::string ExtractElement(std::string& markup, std::string_view tagName);
std::string StripTags(std::string_view text);

// Width and case conversion (the code page 932 locale mapping).
std::string ToFullWidth(std::string_view text);
std::string ToHalfWidth(std::string_view text);
std::string ToLowerMb(std::string_view text);
std::string ToUpperMb(std::string_view text);
std::string NormalizeWidth(std::string_view text);
// Compares two texts without regard to ASCII letter case; second bytes of two-byte characters
// are never folded.
bool SameTextMb(std::string_view a, std::string_view b);

}  // namespace orv
