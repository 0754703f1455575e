// The label rows of a text.

#include <gtest/gtest.h>

#include "editor/EditorEx.h"
#include "editor/LabelLines.h"
#include "support/Text.h"

namespace orv {
namespace {

using test::Sj;

// Leading spaces, tabs and the full-width space are passed over and the full-width star counts,
// but a star later in the row, as in x*, does not.
TEST(LabelLines, RowsWhoseFirstCharacterIsAStar) {
  TEditorEx editor;
  editor.SetText(Sj("*a\r\n\r\n \t*b\r\n　＊c\r\nx*\r\n　"));
  EXPECT_EQ(ListLabelLines(editor), (std::vector<std::string>{"*a", " \t*b", Sj("　＊c")}));
  std::vector<std::string> reused{"old"};
  // Given a vector, the same vector comes back with its old entry replaced, not appended to.
  EXPECT_EQ(&ListLabelLines(editor, reused), &reused);
  EXPECT_EQ(reused.size(), 3u);
}
}  // namespace
}  // namespace orv
