/*
 * Holds the builder's captions, file filters, errors and completion messages as Shift-JIS strings,
 * each converted once through Sjis; being inline variables, each has one copy shared by every
 * translation unit.
 */
#pragma once

// The texts of the make-executable dialog and the headless build: written readable here, in
// Shift-JIS in the program.

#include <string>

#include "foundation/cp932.h"

namespace orv::builder_texts {

inline const std::string kCaption = Sjis("実行ファイルの作成（追加ファイルの指定）");
inline const std::string kKindsCaption = Sjis("作成する実行ファイルの種類");
inline const std::string kPackFile = Sjis("関連ファイルの梱包");
inline const std::string kDropHint =
    Sjis("プログラムの実行に必要なファイルを、ドラッグ＆ドロップしてください。");
inline const std::string kClear = Sjis("リストの初期化");
inline const std::string kFileAdd = Sjis("ファイルの追加");
inline const std::string kUsePath = Sjis("パス名を有効にする");
inline const std::string kBasicPath = Sjis("基本パス：");
inline const std::string kLoadList = Sjis("リスト読込");
inline const std::string kSaveList = Sjis("リスト保存");
// The ampersands mark the buttons' accelerator keys.
inline const std::string kOk = Sjis("作成(&M)");
inline const std::string kHelp = Sjis("詳しい説明");
inline const std::string kClose = Sjis("中止(&C)");

// Each filter alternates a description and its patterns, separated by '|', with several patterns
// joined by ';'.
inline const std::string kExeFilter = Sjis("実行ファイル|*.exe;*.ovt|全て|*.*");
// Plain ASCII, so it needs no conversion.
inline const std::string kAnyFilter = "*.*|*.*";
inline const std::string kTextFilter = Sjis("テキスト|*.txt|全て|*.*");

// Line breaks are CR LF; the headless build turns them into the terminal's.
inline const std::string kDuplicate =
    Sjis("同名ファイルが存在します。\r\n同名ファイルは、格納できません。改名してください。");
inline const std::string kCancelled = Sjis("作成動作は取り消されました。");
// Follows the protected output's name, which is put in front of it.
inline const std::string kProtected = Sjis("には、上書き出来ません。");
inline const std::string kNoRuntime = Sjis("ラインタイムがないので作成できません。");
inline const std::string kFailed = Sjis("実行ファイルの作成中にエラーが発生しました。");
// After the kind's message, followed by a line for each file: "A.TXT (UTF-8)".
inline const std::string kConverted =
    Sjis("\r\n\r\n次のテキストファイルは Shift-JIS に変換して梱包しました。");
// Explains that the mini executable is small but needs the runtime distributed separately.
inline const std::string kHelpRuntime = Sjis(
    "「ミニ実行ファイル作成」をチェックすると、\r\n小さなサイズの実行ファイルが作成できます。\r\n"
    "しかし、この場合、おるばんたのランタイムを、別途配布する必要があります。");

// Ends in CR LF, unlike the other completion messages.
inline const std::string kBuilt = Sjis("実行ファイルの作成が終了しました。\r\n");
inline const std::string kMiniBuilt =
    Sjis("ミニ実行ファイルの作成が終了しました。\r\nランタイムorvanta.exeと共に配布してください。");
inline const std::string kLumiraBuilt =
    Sjis("実行ファイルの作成が終了しました。\r\nエンジンのdlumi.dllと共に配布してください。");
inline const std::string kConsoleBuilt = Sjis(
    "コンソール版実行ファイルの作成が終了しました。\r\nエンジンのdlumi."
    "dllと共に配布してください。");

}  // namespace orv::builder_texts
