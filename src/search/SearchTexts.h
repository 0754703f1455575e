/*
 * Each text is an inline constant, so every file that includes this header shares one object,
 * built once by Sjis. Several of them are only fragments joined at run time with a key, a count or
 * another text.
 */
#pragma once

// The texts of find and replace, the search tab and the manual search: written readable here,
// in Shift-JIS in the program.

#include <string>

#include "foundation/cp932.h"

namespace orv::search_texts {

// The find dialog.
inline const std::string kFindCaption = Sjis("検索");
// In these captions the letter after "&" is the control's access key.
inline const std::string kFindKeyLabel = Sjis("検索語(&K)");
inline const std::string kCaseCaption = Sjis("大文字小文字を区別する(&U)");
inline const std::string kFindButton = Sjis("検索(&F)");
// Kept apart from kReplaceCancel: this one uses half-width katakana, the other full-width.
inline const std::string kFindCancel = Sjis("ｷｬﾝｾﾙ(&C)");
// Shown right after the search key, as the whole not-found message.
inline const std::string kNotFound = Sjis("が、以下に見当たりません。");

// The replace dialog.
inline const std::string kReplaceCaption = Sjis("置換");
inline const std::string kReplaceKeyLabel = Sjis("検索する文字列(&F)");
inline const std::string kReplaceWithLabel = Sjis("置換する文字列(&T)");
inline const std::string kSelectionOnly = Sjis("選択範囲を対象とする(&S)");
inline const std::string kReplaceOne = Sjis("置換(&R)");
inline const std::string kReplaceAll = Sjis("全部置換(&O)");
inline const std::string kReplaceCancel = Sjis("キャンセル(&C)");

// The search tab.
inline const std::string kFindTabButton = Sjis("検索");
inline const std::string kSortButton = Sjis("並替");
inline const std::string kNewButton = Sjis("新規");
inline const std::string kLabelButton = Sjis("ﾗﾍﾞﾙ");
// The caption of chkFindLine.
inline const std::string kFromRowStart = Sjis("行の先頭から始まるもの");
// The caption of chkFindKubetu.
inline const std::string kDistinguish = Sjis("全半角大小文字を区別");
// States the count 300 literally; it is not derived from TSearchTab::kQuestionLimit.
inline const std::string kAskListAll = Sjis("検索結果が300件以上ありますが、全てを列挙しますか？");
// Followed by the entry count and then kCount in the status text.
inline const std::string kSearchDone = Sjis("検索終了 ");
inline const std::string kCount = Sjis("件");
// Matched at the row start when the label list runs.
inline const std::string kLabelMark = Sjis("＊");
// Searched in addition to kLabelMark only in Lumira mode.
inline const std::string kLumiraLabelMark = Sjis("●");

// The manual search window.
inline const std::string kManualCaption = Sjis("検索 - 語句検索");
inline const std::string kManualFind = Sjis("検索(&F)");
// These three range texts follow the order of TRange, 0 to 2, because cmbRange.itemIndex is
// compared with those values.
inline const std::string kRangeManual = Sjis("マニュアル内");
inline const std::string kRangeOrvanta = Sjis("おるばんたWEB");
inline const std::string kRangeLumira = Sjis("るみらWEB");
inline const std::string kIgnoreCase = Sjis("大文字小文字を区別しない");
inline const std::string kBack = Sjis("戻る");
inline const std::string kCopy = Sjis("コピー");
inline const std::string kCut = Sjis("切り取り");
inline const std::string kPaste = Sjis("貼り付け");
// Follows the search key in double quotation marks.
inline const std::string kSearching = Sjis("について検索中です。");
// Follows "i/total", where i is the 0-based number of the page being read.
inline const std::string kPageProgress = Sjis("件目を検索中");
// Follows the number of pages that matched.
inline const std::string kFound = Sjis("件が見つかりました。");
// Shown after a web search has opened the browser.
inline const std::string kBrowserStarted = Sjis("ブラウザを起動しました。");
inline const std::string kWideSpace = Sjis("　");
inline const std::string kResultTitle = Sjis("検索結果:");
inline const std::string kResultMark = Sjis("●");
inline const std::string kNoHitOpen = Sjis("『");
inline const std::string kNoHitClose = Sjis("』は、見つかりませんでした。");

}  // namespace orv::search_texts
