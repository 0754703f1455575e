#!/usr/bin/env python3
"""Generates src/foundation/cp932_tables.cpp, the code page 932 tables of Orvedit.

Usage: python3 scripts/gen_cp932.py   (writes the file; run from anywhere)

Sources and decisions
---------------------
Decoding: Python's "cp932" codec is Microsoft's mapping, including what Windows'
MultiByteToWideChar gives beyond the plain JIS tables:
  * the user-defined area 0xF040-0xF9FC decodes to U+E000-U+E757 (private use);
  * the single bytes 0x80, 0xA0, 0xFD, 0xFE, 0xFF decode to U+0080, U+F8F0, U+F8F1,
    U+F8F2, U+F8F3 (Windows' own private-use placeholders).
We keep all of these: a document holding such bytes then survives a round trip through the
view and the clipboard byte for byte. Codes Python rejects (lead bytes 0x85, 0x86, 0xEB,
0xEC, 0xEF and undefined cells) are not characters.

Encoding: 396 characters have more than one code (394 two codes, 2 three codes: 398
duplicate codes). Python's encoder takes the lowest code, which picks the NEC-selected IBM
extension 0xED40-0xEEFC; Windows' WideCharToMultiByte prefers, in this order:
  JIS X 0208 code  >  NEC row 13 (0x87xx)  >  IBM extension (0xFA40-0xFC4B)
  >  NEC-selected IBM extension (0xED40-0xEEFC).
The encoder also accepts the JIS-style code points that Linux input methods and iconv's
SHIFT_JIS produce for characters CP932 holds under another code point (JIS_STYLE below).
The runtime builds its reverse table from the decode table, first (lowest) code wins, then
applies kEncodePreferred, which lists every character for which that is not the Windows
choice, and the JIS-style extras.

Width (full <-> half) tables follow the JIS X 0201 / JIS X 0208 correspondences:
ASCII 0x20-0x7E <-> ideographic space and the full-width forms U+FF01-U+FF5E, except that
in Shift-JIS '"' pairs with "”", "'" with "’", "`" with "‘" and 0x5C with "￥" (the yen
sign JIS X 0201 has there); the full-width forms "＂", "＇", "｀", "＼" become half width
as well but are not produced by widening. Half-width katakana 0xA1-0xDF <-> full-width
katakana and punctuation; a full-width katakana with a voiced or semi-voiced mark becomes
two half-width characters (base and "ﾞ" or "ﾟ"), and widening composes such a pair back.
Hiragana, "ヮ", "ヵ", "ヶ" have no half-width form.

Case tables: ASCII, the full-width Latin, Greek and Cyrillic rows of CP932. Every pair keeps
the lead byte, so case conversion never moves a character boundary (ReplaceTextNoCase
relies on it).
"""

import os
import unicodedata

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "foundation",
                   "cp932_tables.cpp")

LEADS = [b for b in range(0x81, 0xA0)] + [b for b in range(0xE0, 0xFD)]
TRAIL_FIRST, TRAIL_LAST = 0x40, 0xFC
NONE = 0xFFFF

# Code points that are not CP932's own but that Windows-less systems produce for them.
JIS_STYLE = {
    0x301C: 0x8160,  # WAVE DASH -> "～"
    0x2016: 0x8161,  # DOUBLE VERTICAL LINE -> "∥"
    0x2212: 0x817C,  # MINUS SIGN -> "－"
    0x00A2: 0x8191,  # CENT SIGN -> "￠"
    0x00A3: 0x8192,  # POUND SIGN -> "￡"
    0x00AC: 0x81CA,  # NOT SIGN -> "￢"
    0x2014: 0x815C,  # EM DASH -> "―"
}

# The characters NormalizeWidth folds to their one-byte form.
NORMALIZE_FOLD = ("０１２３４５６７８９ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ"
                  "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ"
                  "！”＃＄％＆’（）＝－￥［］｛｝＿／＞＜，．＠‘　")


def decode_tables():
    single = {}
    for b in range(256):
        if b in LEADS:
            continue
        try:
            single[b] = ord(bytes([b]).decode("cp932"))
        except UnicodeDecodeError:
            pass
    double = {}
    for lead in LEADS:
        for trail in range(TRAIL_FIRST, TRAIL_LAST + 1):
            try:
                text = bytes([lead, trail]).decode("cp932")
            except UnicodeDecodeError:
                continue
            if len(text) == 1:
                double[lead * 256 + trail] = ord(text)
    return single, double


def preference(code):
    """Lower is preferred by Windows among the codes of one character."""
    if code < 0x100:
        return (0, code)
    lead = code >> 8
    if lead == 0x87:
        return (2, code)  # NEC row 13
    if 0xFA <= lead <= 0xFC:
        return (3, code)  # IBM extension
    if 0xED <= lead <= 0xEE:
        return (4, code)  # NEC-selected IBM extension
    return (1, code)      # JIS X 0208 (and the user-defined area, which has no twins)


def encode_table(single, double):
    codes_of = {}
    for code, u in list(single.items()) + list(double.items()):
        codes_of.setdefault(u, []).append(code)
    chosen = {u: min(codes, key=preference) for u, codes in codes_of.items()}
    lowest = {u: min(codes) for u, codes in codes_of.items()}
    preferred = {u: c for u, c in chosen.items() if c != lowest[u]}
    for u, code in JIS_STYLE.items():
        assert u not in codes_of, hex(u)
        assert double[code] != u
        preferred[u] = code
    # 394 characters with two codes and 2 with three: 398 codes Windows never produces.
    assert sum(len(c) - 1 for c in codes_of.values()) == 398
    return chosen, preferred, codes_of


def width_tables(chosen, codes_of):
    def enc(u):
        return chosen.get(u)

    half_to_full = {}   # byte -> code
    full_to_half = {}   # code -> (byte,) or (base, mark)
    for b in range(0x21, 0x7F):
        full_to_half[enc(0xFF01 + b - 0x21)] = (b,)
        half_to_full[b] = enc(0xFF01 + b - 0x21)
    full_to_half[enc(0x3000)] = (0x20,)
    half_to_full[0x20] = enc(0x3000)
    for b, u in ((0x22, 0x201D), (0x27, 0x2019), (0x60, 0x2018), (0x5C, 0xFFE5)):
        full_to_half[enc(u)] = (b,)
        half_to_full[b] = enc(u)
    for b in range(0xA1, 0xE0):
        hu = 0xFF61 + b - 0xA1
        fu = {0xFF9E: 0x309B, 0xFF9F: 0x309C}.get(hu) or ord(unicodedata.normalize("NFKC", chr(hu)))
        half_to_full[b] = enc(fu)
        full_to_half[enc(fu)] = (b,)
    byte_of_full = {unicodedata.normalize("NFKC", chr(0xFF61 + b - 0xA1)): b
                    for b in range(0xA1, 0xDE)}
    for u in range(0x30A1, 0x30FF):
        base = unicodedata.normalize("NFD", chr(u))
        if len(base) == 2 and base[0] in byte_of_full and enc(u) is not None:
            mark = {"\u3099": 0xDE, "\u309A": 0xDF}[base[1]]
            full_to_half[enc(u)] = (byte_of_full[base[0]], mark)
    assert None not in half_to_full.values() and None not in full_to_half
    # A twin code of a character (the NEC-selected "＂" 0xEEFC) narrows like the chosen one.
    for u, codes in codes_of.items():
        if enc(u) in full_to_half:
            for code in codes:
                full_to_half[code] = full_to_half[enc(u)]
    return half_to_full, full_to_half


def case_pairs(chosen, double):
    pairs = [(c, c + 0x20) for c in range(0x41, 0x5B)]
    blocks = [(0xFF21, 0xFF3A), (0x0391, 0x03A9), (0x0400, 0x042F)]
    for code, u in sorted(double.items()):
        if chosen.get(u) != code or not any(lo <= u <= hi for lo, hi in blocks):
            continue
        low = chosen.get(ord(chr(u).lower()))
        if low is not None and low != code:
            assert low >> 8 == code >> 8, (hex(code), hex(low))
            pairs.append((code, low))
    return pairs


def hex_list(values, width, per_line):
    items = [f"0x{v:0{width}X}" for v in values]
    return "\n".join("    " + ", ".join(items[i:i + per_line]) + ","
                     for i in range(0, len(items), per_line))


def pair_list(pairs):
    items = [f"{{0x{a:04X}, 0x{b:04X}}}" for a, b in pairs]
    return "\n".join("    " + ", ".join(items[i:i + 6]) + ","
                     for i in range(0, len(items), 6))


def main():
    single, double = decode_tables()
    chosen, preferred, codes_of = encode_table(single, double)
    half_to_full, full_to_half = width_tables(chosen, codes_of)
    cases = case_pairs(chosen, double)
    fold = [chosen[ord(ch)] for ch in NORMALIZE_FOLD]
    assert len(fold) == 87 and all(len(full_to_half[c]) == 1 for c in fold)

    twin_count = sum(len(c) - 1 for c in codes_of.values())
    single_values = [single.get(b, NONE) for b in range(256)]
    rows = []
    for lead in LEADS:
        values = [double.get(lead * 256 + t, NONE) for t in range(TRAIL_FIRST, TRAIL_LAST + 1)]
        rows.append(f"    // lead 0x{lead:02X}\n" + hex_list(values, 4, 21))
    half_pairs = sorted((c, h[0] if len(h) == 1 else h[0] * 256 + h[1])
                        for c, h in full_to_half.items())

    out = f"""// Generated by scripts/gen_cp932.py; do not edit. {len(double)} two-byte codes,
// {twin_count} of them second codes of a character that Windows never produces.

#include "foundation/cp932_tables.h"

// clang-format off
namespace orv::cp932 {{

const char16_t kSingleByte[256] = {{
{hex_list(single_values, 4, 16)}
}};

const char16_t kDoubleByte[kLeadCount * kTrailCount] = {{
{chr(10).join(rows)}
}};

static const CodePair kEncodePreferredData[] = {{
{pair_list(sorted(preferred.items()))}
}};
const std::span<const CodePair> kEncodePreferred{{kEncodePreferredData}};

static const CodePair kHalfToFullData[] = {{
{pair_list(sorted(half_to_full.items()))}
}};
const std::span<const CodePair> kHalfToFull{{kHalfToFullData}};

static const CodePair kFullToHalfData[] = {{
{pair_list(half_pairs)}
}};
const std::span<const CodePair> kFullToHalf{{kFullToHalfData}};

static const CodePair kUpperLowerData[] = {{
{pair_list(cases)}
}};
const std::span<const CodePair> kUpperLower{{kUpperLowerData}};

static const std::uint16_t kNormalizeFoldData[] = {{
{hex_list(fold, 4, 12)}
}};
const std::span<const std::uint16_t> kNormalizeFold{{kNormalizeFoldData}};

}}  // namespace orv::cp932
// clang-format on
"""
    with open(OUT, "w", encoding="ascii", newline="\n") as f:
        f.write(out)
    print(f"wrote {os.path.normpath(OUT)}: {len(double)} two-byte codes, "
          f"{len(preferred)} preferred encodings, {len(full_to_half)} half-width forms, "
          f"{len(cases)} case pairs")


if __name__ == "__main__":
    main()
