/*
 * Holds the shell's user-facing texts as inline constants. Each is converted by Sjis once during
 * static initialisation, and every file that includes the header shares one instance of each
 * constant.
 */
#pragma once

// The texts of the editor shell: written readable here, in Shift-JIS in the program.

#include <string>

#include "foundation/cp932.h"

namespace orv::texts {

inline const std::string kUntitled = Sjis("無題");
inline const std::string kEditorWord = Sjis("エディタ");
inline const std::string kOrvantaName = Sjis("おるばんた");
inline const std::string kLumiraName = Sjis("るみら");
inline const std::string kOpenFailed = Sjis("が開けません。");
inline const std::string kAskSaveBeforeNew =
    Sjis("エディタ内容を初期化する前に、現在の内容を保存しますか？");
inline const std::string kAskSaveModified = Sjis("は、変更されていますが、保存しますか？");
inline const std::string kAskSaveBeforeDrop = Sjis("現在の内容を保存しますか？");
inline const std::string kDropNotText = Sjis(" は、テキスト形式でない可能性がありますが");
inline const std::string kDropInsertQuestion = Sjis("エディタに内容を挿入しますか？");
inline const std::string kDropLoadFailed = Sjis("の読み込みに失敗");
// A file name only, with no folder part.
inline const std::string kWorkInProgressFile = Sjis("おるばんた書きかけ.txt");
inline const std::string kGoToLineCaption = Sjis("指定行へ移動");
inline const std::string kGoToLinePrompt = Sjis("行数の入力");
inline const std::string kPanelClosedHint =
    Sjis("エディタの左端をクリックすると、タブを再び表示できます。");
inline const std::string kDocDirIntro = Sjis("おるばんたのマニュアルは、");
inline const std::string kToolsDirIntro = Sjis("エディタ左側の、ツールタブ用の設定ファイルは、");
inline const std::string kNow = Sjis("現在");
inline const std::string kIsIn = Sjis("にあります。");
inline const std::string kAskChangeSetting = Sjis("この設定を変更しますか？");
inline const std::string kAskNoIndex = Sjis("インデックスファイルがありませんが、よろしいですか？");
inline const std::string kAskCopyToolFiles =
    Sjis("指定フォルダには、設定ファイルがありませんが、\r\n設定ファイルをコピーしますか？");
// File-dialog filters: pairs of caption and wildcard pattern separated by "|", in the order the
// dialog lists them.
inline const std::string kOrvantaFilter =
    Sjis("おるばんた(*.ovt)|*.ovt|テキスト(*.txt)|*.txt|全て(*.*)|*.*");
inline const std::string kLumiraFilter =
    Sjis("るみら(*.lumi)|*.lumi|テキスト(*.txt)|*.txt|全て(*.*)|*.*");
// The compiler joins the two adjacent literals into one string before Sjis sees it, so the split
// inside the pattern changes nothing.
inline const std::string kDesignOpenFilter = Sjis(
    "おるばんたプログラム(*.ovt)|*.ovt|テキストファイル(*.txt)|*.txt|おるばんたプラグインファイル(*"
    ".xovt)|*.xovt|全て(*.*)|*.*");
inline const std::string kDesignSaveFilter =
    Sjis("おるばんたスクリプト(*.ovt)|*.ovt|テキストファイル(*.txt)|*.txt|全て(*.*)|*.*");
// DefaultSettings uses this as the default of ArgDelimiter.
inline const std::string kArgDelimiterDefault = Sjis("、");
// Progress of a long read or write of the document, followed by the percentage and "%".
inline const std::string kReadingProgress = Sjis("ファイルを読み込んでいます… ");
// Like the reading text, it ends with a space so that the percentage follows it.
inline const std::string kWritingProgress = Sjis("ファイルを保存しています… ");

}  // namespace orv::texts
