/*
 * Turns an errno value into a Shift-JIS reason by a linear search of a fixed table of UTF-8 texts,
 * each converted with Sjis when found. A value missing from the table falls back to
 * std::generic_category's message converted to code page 932, or "?" when that conversion gives no
 * value, shown with the number itself.
 */
#include "foundation/systemError.h"

#include <cerrno>
#include <string_view>
#include <system_error>

#include "foundation/cp932.h"

namespace orv {

namespace {

struct TErrorText {
  int error;
  const char* utf8;
};

// The reasons a user can do something about come first; the rest are rare but still named.
constexpr TErrorText kErrorTexts[] = {
    {EACCES, "アクセスが許可されていません"},
    {EPERM, "この操作は許可されていません"},
    {ENOSPC, "ディスクに空きがありません"},
    {EDQUOT, "ディスクの使用量の上限を超えました"},
    {EROFS, "読み取り専用のファイルシステムです"},
    {ENOENT, "ファイルまたはフォルダが見つかりません"},
    {ENOTDIR, "途中の名前がフォルダではありません"},
    {EISDIR, "フォルダです"},
    {EEXIST, "同じ名前のものがすでにあります"},
    {ENAMETOOLONG, "名前が長すぎます"},
    {ELOOP, "シンボリックリンクが多すぎるか、リンクはたどれません"},
    {EBUSY, "使用中です"},
    {ETXTBSY, "実行中のプログラムのファイルです"},
    {EFBIG, "ファイルが大きすぎます"},
    {EIO, "読み書きの途中で装置のエラーが起きました"},
    {EMFILE, "開いているファイルが多すぎます"},
    {ENFILE, "開いているファイルが多すぎます"},
    {ENOMEM, "メモリが足りません"},
    {EINVAL, "このファイルシステムではできない操作です"},
    {EXDEV, "別のファイルシステムへは移せません"},
    {ENXIO, "装置がありません"},
    {ENODEV, "装置がありません"},
};

}  // namespace

std::string SystemErrorText(int error) {
  for (const TErrorText& text : kErrorTexts) {
    // The first entry with the value wins; EMFILE and ENFILE, and ENXIO and ENODEV, share one text
    // each.
    if (text.error == error) return Sjis(text.utf8);
  }
  const std::string system = std::generic_category().message(error);
  return Sjis("システムのエラー ") + std::to_string(error) + " (" +
         Utf8ToCp932(system).value_or("?") + ")";
}

}  // namespace orv
