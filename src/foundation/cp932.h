#pragma once

// Code page 932 <-> Unicode at the edges of the system (display, keyboard, clipboard,
// dialogs, file system). Our own table: Qt's Shift_JIS codec goes through ICU's ibm-943
// table, which gives some CP932 bytes back changed.

#include <optional>
#include <string>
#include <string_view>

namespace orv {

inline constexpr char32_t kNoCodePoint = 0xFFFFFFFF;

// code: a one-byte value, or lead byte * 256 + second byte. kNoCodePoint when the code
// is not a CP932 character.
char32_t Cp932ToUnicode(unsigned code);

// The CP932 code Windows chooses for a code point (a one-byte value, or lead * 256 +
// second byte), also accepting the JIS-style values Linux input methods produce; -1 when
// CP932 cannot hold it.
int UnicodeToCp932(char32_t codePoint);

// The code point of the strict UTF-8 (no overlong forms, no surrogates) at `i`, which moves
// past it; kNoCodePoint when the bytes at `i` are malformed (`i` then moves on by at least one).
char32_t NextUtf8(std::string_view text, std::size_t& i);

// Whole-text decoding; bytes that are not CP932 become U+FFFD.
std::string Cp932ToUtf8(std::string_view text);
std::u16string Cp932ToUtf16(std::string_view text);

// Whole-text decoding for names that must stay exact (paths, arguments): nothing when a
// byte sequence is not a CP932 character.
std::optional<std::string> Cp932ToUtf8Strict(std::string_view text);

// Whole-text encoding; nothing when a character has no CP932 code or the input is malformed.
std::optional<std::string> Utf8ToCp932(std::string_view text);
std::optional<std::string> Utf16ToCp932(std::u16string_view text);

// A text of the program's own (a caption, a message, a word list), written readable in the
// source as UTF-8, in Shift-JIS. Such texts are CP932 by construction; one that is not is a
// programming error: the program ends at once naming the text, so the first test run that
// builds the table holding it fails.
std::string Sjis(std::string_view utf8);

}  // namespace orv
