/*
 * Checks the clipboard history's rules. Text matching an entry regardless of case moves that
 * entry, in its old case, to the front; text is compared before trimming; multi-line text adds one
 * entry per line; at most 20 entries are kept, with the oldest dropped; and each entry is cut to
 * 1024 characters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/ClipHistory.h"

namespace orv {
namespace {

using Strings = std::vector<std::string>;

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
