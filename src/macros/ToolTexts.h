#pragma once

// The texts of the tool tab, the Tool menu and the clipboard tab: written readable here, in
// Shift-JIS in the program.

#include <string>

#include "foundation/cp932.h"

namespace orv::tool_texts {

inline const std::string kMacroStatus = Sjis("[マクロ] ");
inline const std::string kAskRegister = Sjis("以下のファイルを、マクロとして登録します。");
inline const std::string kNoToolsFolder =
    Sjis("TOOLSフォルダがありません。メニューの設定より、正しいパスを指定してください。");
inline const std::string kIsMissing = Sjis("がありません。");
inline const std::string kWideComma = Sjis("，");
inline const std::string kAskClearHistory =
    Sjis("クリップボードの履歴をクリアします。よろしいですか？");

}  // namespace orv::tool_texts
