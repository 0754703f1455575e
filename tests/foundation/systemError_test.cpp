#include "foundation/systemError.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "sjis_literal.h"

namespace orv {
namespace {

using sjis_test::Sj;

TEST(SystemErrorText, TheReasonsAUserCanActOnAreJapanese) {
  const std::pair<int, const char*> cases[] = {
      {EACCES, "アクセスが許可されていません"},
      {ENOSPC, "ディスクに空きがありません"},
      {EROFS, "読み取り専用のファイルシステムです"},
      {ENOENT, "ファイルまたはフォルダが見つかりません"},
  };
  for (const auto& [error, reason] : cases) EXPECT_EQ(SystemErrorText(error), Sj(reason));
  // One without a text of ours still says which it was.
  EXPECT_EQ(SystemErrorText(EPROTO).find(Sj("システムのエラー ") + std::to_string(EPROTO)), 0u);
}

}  // namespace
}  // namespace orv
