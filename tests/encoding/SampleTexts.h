#pragma once

// Real text for the encoding tests, written once in UTF-8: every encoding's file is made
// from it in the test.

#include <string>
#include <string_view>

namespace orv::encoding_test {

// Three paragraphs of prose, with the punctuation and quotation marks of ordinary writing.
inline constexpr std::string_view kProse =
    "春の朝、川沿いの道を歩いていると、小さな橋のたもとで猫が日向ぼっこをしていた。"
    "近づいても逃げる気配はなく、ただ片目を開けてこちらを見ただけだった。\n"
    "\n"
    "図書館の窓から見える桜は、毎年少しずつ枝を広げている。司書の方によれば、この木は建物より"
    "古く、昭和の初めに植えられたものらしい。貸出カウンターには「返却は二週間以内に」と書かれた"
    "札が、色あせたまま立っている。\n"
    "\n"
    "夕方になると、商店街には焼き鳥の香りが漂い始める。八百屋の主人は「今日の大根は甘いよ！」と"
    "声を張り上げ、子どもたちは駄菓子屋の前で十円玉を数えている。空の端が橙色から藍色へ変わる"
    "ころ、街灯が一つ、また一つと灯っていく。\n";

// A script of the kind our users write: comments, a label, strings with embedded values,
// a loop, full-width and half-width signs, and a backslash (0x5C is a second byte in "表").
inline constexpr std::string_view kScript =
    "'じゃんけんゲーム（練習用）\n"
    "名前＝「花子」\n"
    "勝ち数＝0\n"
    "＊はじめ\n"
    "「{名前}さん、じゃんけんをしましょう。」と表示\n"
    "回数を1から3まで繰り返す\n"
    "  手＝乱数(3)\n"
    "  もし、手が0ならば「グー」を表示\\n\n"
    "  違えば「チョキかパー」を表示\n"
    "  勝ち数＝勝ち数＋1\n"
    "ここまで\n"
    "「結果：{勝ち数}勝」を表示。＊はじめへ\n";

}  // namespace orv::encoding_test
