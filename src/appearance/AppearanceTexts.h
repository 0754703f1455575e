/*
 * Holds the user-visible texts of the skin loader and the settings dialog as inline constants, one
 * object shared by every file that includes this header.
 */
#pragma once

// The texts of the skins and their dialog: written readable here, in Shift-JIS in the program.

#include <string>

#include "foundation/cp932.h"

namespace orv::appearance_texts {

// Each Sjis call runs during static initialisation, converting its readable literal once.
inline const std::string kSkinUnreadable = Sjis("メニュー用スキンが読めません。");
inline const std::string kNoSkinChosen = Sjis("スキンが選択されていません。");
inline const std::string kCaption = Sjis("おるばんたエディタの設定");
inline const std::string kSkinPage = Sjis("スキンの設定(&S)");
inline const std::string kDetailsPage = Sjis("細かいこと(&K)");
inline const std::string kOk = Sjis("決定(&O)");
inline const std::string kCancel = Sjis("取り消し(&C)");
inline const std::string kEnumerate = Sjis("スキンの一覧");
inline const std::string kXP = Sjis("ツールタブを XP っぽくする");
inline const std::string kSkinLine = Sjis("スキン：");
inline const std::string kDescriptionLine = Sjis("説　明：");
// Plain ASCII, so it is used without Sjis conversion.
inline const std::string kRuleLine = "---------------------";
inline const std::string kAuthorLine = Sjis("作　者:");
inline const std::string kMailLine = Sjis("メール:");
inline const std::string kWebLine = Sjis("ＷＥＢ:");

}  // namespace orv::appearance_texts
