#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/ClipHistory.h"
#include "support/TempFolder.h"

namespace orv {
namespace {

using Strings = std::vector<std::string>;

// A 70 MB history file is not loaded whole: the first mebibyte, lines of at most 1024 bytes
// (as the history itself keeps them), no more lines than a list can show.
TEST(ClipHistory, LoadsNoMoreThanAListCanShow) {
  test::TempFolder dir;
  std::string big;
  for (int i = 0; i < 2000; ++i) big += std::to_string(i) + std::string(5000, 'x') + "\r\n";
  dir.Write("clipbrd.txt", big);
  TClipHistory history;
  ASSERT_TRUE(history.LoadFromFile(dir / "clipbrd.txt"));
  EXPECT_EQ(history.Entries().size(), 210u);  // the lines that begin in the first MiB
  EXPECT_EQ(history.Entries()[1], "1" + std::string(1023, 'x'));

  std::string many;
  for (int i = 0; i < 100000; ++i) many += "l\r\n";
  dir.Write("clipbrd.txt", many);
  ASSERT_TRUE(history.LoadFromFile(dir / "clipbrd.txt"));
  EXPECT_EQ(history.Entries().size(), TClipHistory::kMaxLoadedLines);
}

TEST(ClipHistory, AddsMovesCutsAndTrims) {
  TClipHistory history;
  history.Assign({"x", "y", "ABC", "z"});
  history.Add("abc");
  EXPECT_EQ(history.Entries(), (Strings{"ABC", "x", "y", "z"})) << "moved, not added";

  history.Add(" abc ");
  EXPECT_EQ(history.Entries().front(), "abc") << "compared before trimming";

  history.Add("one\r\ntwo\n\nthree");
  EXPECT_EQ(Strings(history.Entries().begin(), history.Entries().begin() + 4),
            (Strings{"one", "two", "", "three"}));

  history.Clear();
  for (int i = 0; i < 21; ++i) history.Add("t" + std::to_string(i));
  EXPECT_EQ(history.Entries().size(), 20u);
  EXPECT_EQ(history.Entries().back(), "t1");

  history.Add(std::string(2000, 'q'));
  EXPECT_EQ(history.Entries().front().size(), 1024u);
}

}  // namespace
}  // namespace orv
