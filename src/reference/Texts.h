/*
 * Holds the reference tabs' fixed texts as Shift-JIS strings, each converted once by Sjis when its
 * inline constant is initialised. Callers join them with words, file names and paths into status
 * lines, prompts, address-list entries and inserted code.
 */
#pragma once

// The texts of the reference tabs: written readable here, in Shift-JIS in the program.

#include <string>

#include "foundation/cp932.h"

namespace orv::reference_texts {

// The browser tab's address list: a label, "|" and the address.
inline const std::string kManualEntry = Sjis("マニュアル        |");
// Padded with spaces so both labels take the same display width before the "|".
inline const std::string kProductSiteEntry = Sjis("おるばんたWEB     |");
// The file name goes between these two parts, which close and open its quotes.
inline const std::string kNoCommandFile1 = Sjis("命令定義ファイル\"");
inline const std::string kNoCommandFile2 = Sjis("\"がありません。");
inline const std::string kWordsShown = Sjis("単語が表示されました。");
inline const std::string kCommandKind = Sjis("命令");
inline const std::string kTopicParticle = Sjis("は");
inline const std::string kDescriptionOpen = Sjis("【");
// The description is placed between these two brackets.
inline const std::string kDescriptionClose = Sjis("】:");
inline const std::string kPropertyPrefix = Sjis("設定項目:");
inline const std::string kPartPrefix = Sjis("部品:");
inline const std::string kArgDelimiterCaption = Sjis("命令の引数区切り文字");
// Lists the three accepted delimiters; the default below is the ideographic comma.
inline const std::string kArgDelimiterPrompt = Sjis("\",\" \"、\" \" \"のいずれか");
inline const std::string kArgDelimiterDefault = Sjis("、");

inline const std::string kPartMark = Sjis("＊");
inline const std::string kMainWindowPart = Sjis("母艦");
inline const std::string kMainWindowOwner = Sjis("母艦の");
inline const std::string kOtherOwner = Sjis("その");
inline const std::string kMenuPart = Sjis("メニュー");
inline const std::string kOwnerOf = Sjis("の,");
inline const std::string kWriteMark = Sjis("は");
inline const std::string kArgumentPlace = Sjis("?を");
inline const std::string kMakeMenu = Sjis("メニュー作成。");
inline const std::string kAs = Sjis("として");
inline const std::string kMake = Sjis("作成。");

// Starts with a closing quote: the caller writes the opening quote and the word before it, as word
// completion does with kNotFound.
inline const std::string kNoHelp = Sjis("\"のヘルプはありません。");
// The CR LF puts the question on a second line of the message.
inline const std::string kNoHelpAsk =
    Sjis("の、ヘルプが見つかりません。\r\nマニュアルを表示しますか？");

inline const std::string kNotFound = Sjis("\"はありません。");

inline const std::string kLocalSourceOnly = Sjis("ローカルにあるソースしか取得できません！");
// Wrapped in CR LF so the heading stands on its own line in the inserted text.
inline const std::string kSampleHeading = Sjis("\r\n※サンプルプログラム※\r\n");

}  // namespace orv::reference_texts
