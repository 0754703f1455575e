// Marks travel with the text; an edit over a marked character drops its mark, so only what
// the user changed is written differently.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EncodingTestSupport.h"
#include "encoding/TextMarks.h"

namespace orv {
namespace {

using namespace encoding_test;

std::vector<int> OffsetsAfter(int offset, int removed, int inserted) {
  TextMarks marks;
  for (int at : {2, 6, 10}) marks.Append(at, 0x301C);
  marks.Edited(offset, removed, inserted);
  std::vector<int> offsets;
  for (const TextMarks::Mark& m : marks.All()) offsets.push_back(m.Offset);
  return offsets;
}

TEST(EncodingTextMarks, MoveWithTheTextAndGoWithTheirCharacter) {
  // Marks at 2, 6 and 10 each cover two bytes.
  struct Case {
    const char* name;
    int offset, removed, inserted;
    std::vector<int> expected;
  } cases[] = {
      {"typed before all", 0, 0, 3, {5, 9, 13}},
      {"typed right before a mark", 6, 0, 1, {2, 7, 11}},
      {"typed right after a mark", 8, 0, 1, {2, 6, 11}},
      {"typed between a mark's two bytes", 7, 0, 1, {2, 11}},
      {"deleted just before a mark", 4, 2, 0, {2, 4, 8}},
      {"deleted just after a mark", 8, 2, 0, {2, 6, 8}},
      {"deleted the second byte only", 7, 1, 0, {2, 9}},
      {"replaced a marked character", 6, 2, 2, {2, 10}},
      {"deleted over two marks", 3, 8, 0, {}},
      {"typed after all", 12, 0, 4, {2, 6, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OffsetsAfter(c.offset, c.removed, c.inserted), c.expected);
  }
}

// What the editor does to its text, told to the marks as its watchers will be.
void Edit(TextBuffer& buffer, TextMarks& marks, int offset, int length, std::string_view bytes) {
  buffer.Erase(offset, length);
  buffer.Insert(offset, bytes);
  marks.Edited(offset, length, static_cast<int>(bytes.size()));
}

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    lines.back() += c;
    if (c == '\n') lines.emplace_back();
  }
  return lines;
}

// A UTF-8 file with LF breaks, twins and one CR LF line: after one line is edited, only
// that line's bytes differ.
TEST(EncodingTextMarks, AnEditedLineIsTheOnlyOneThatChanges) {
  const std::string file =
      "一行目\xE3\x80\x9C\n"    // U+301C
      "二行目\xE2\x88\x92\r\n"  // U+2212 and a CR LF line
      "三行目\xE3\x80\x9C終\n"  // U+301C
      "四行目\xEF\xBD\x9E\n";   // U+FF5E, the usual one
  Opened opened = OpenBytes(file);
  TextBuffer buffer;
  buffer.Load(opened.Text);
  TextMarks& marks = opened.Outcome.Marks;
  const int third = buffer.RowStart(2);
  Edit(buffer, marks, third, buffer.RowLength(2), Sj("三行目～も"));  // retyped, twin and all
  const int first = buffer.RowStart(0) + 2;
  Edit(buffer, marks, first, 0, "x");  // typed, before the first line's twin

  const std::string saved = Encode(buffer.Text(), opened.Outcome.Format, marks);
  const std::vector<std::string> before = Lines(file), after = Lines(saved);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after[0], "一x行目\xE3\x80\x9C\n");
  EXPECT_EQ(after[1], before[1]);
  EXPECT_EQ(after[2], "三行目\xEF\xBD\x9Eも\n");
  EXPECT_EQ(after[3], before[3]);
}

// A break the user typed ends in the document's style; the marked one stays.
TEST(EncodingTextMarks, ANewLineGetsTheDocumentsBreak) {
  Opened opened = OpenBytes("a\nb\r\nc\n");
  TextBuffer buffer;
  buffer.Load(opened.Text);
  Edit(buffer, opened.Outcome.Marks, 1, 0, "\r\n");  // Enter after "a"
  EXPECT_EQ(Encode(buffer.Text(), opened.Outcome.Format, opened.Outcome.Marks), "a\n\nb\r\nc\n");
  Edit(buffer, opened.Outcome.Marks, 6, 2, "");  // joins "b" and "c"
  EXPECT_EQ(Encode(buffer.Text(), opened.Outcome.Format, opened.Outcome.Marks), "a\n\nbc\n");
}

}  // namespace
}  // namespace orv
