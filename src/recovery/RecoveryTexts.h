/*
 * Message texts for the recovery journal and its folder. Each is converted by Sjis once, when the
 * program's statics are initialized, and shared through inline const strings. Callers join a text
 * with a path or an errno text, or show it on its own as a notice.
 */
#pragma once

// Texts of the recovery journal, in Shift-JIS. Where a text ends in ": " the caller appends
// the detail.

#include <string>

#include "foundation/cp932.h"

namespace orv::recovery_texts {

inline const std::string kCannotWrite = Sjis(
    "復元用の記録を書けません。編集は続けられますが、異常終了したときに今の変更は戻せません: ");
inline const std::string kFolderUnusable = Sjis("復元用の記録のフォルダを使えません: ");
inline const std::string kFolderForeignOwner =
    Sjis("復元用の記録のフォルダが他のユーザーのものなので使いません: ");
inline const std::string kFolderOpenToOthers =
    Sjis("復元用の記録のフォルダが他のユーザーにも開かれているので使いません: ");

inline const std::string kNotAJournal = Sjis("復元用の記録ではないので使いません: ");
inline const std::string kDamaged = Sjis("復元用の記録が壊れているので使いません: ");
inline const std::string kNoBase = Sjis(
    "復元用の記録は書き始めの途中で終わっていて、元の文書も変わっているので、復元できません: ");
inline const std::string kEditsDoNotFit =
    Sjis("復元用の記録の編集が元の文章に合わないので、復元できません: ");
inline const std::string kTooLong = Sjis("復元すると文章が長すぎるので、復元できません: ");
// kTailDropped and kDocumentChanged are whole sentences, given as notices with recovered text.
// Every other text here ends in ": " and needs its detail.
inline const std::string kTailDropped =
    Sjis("復元用の記録の最後が途中で切れていたので、その手前までを復元しました。");
inline const std::string kDocumentChanged = Sjis(
    "この文書は変更の記録を始めた後にほかで書き換えられています。記録にある文章を復元しました。");
inline const std::string kCannotDiscard = Sjis("復元用の記録を片付けられません: ");

}  // namespace orv::recovery_texts
