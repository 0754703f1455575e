/*
 * Checks TextBuffer against plain strings. Loading turns LF, lone CR and mixed breaks into CR LF
 * and stops at Ctrl-Z, whether the file comes whole or in small pieces from a source with a wrong
 * size hint, and a source that throws leaves the old text. Offsets count CR LF as two bytes and
 * edits never split a break. Random edits must keep the text, the two pieces around the gap and
 * the invariants in step with a string.
 */
#include "editor/TextBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace orv {
namespace {

// One load: the file's bytes, the text expected after normalising, and the row count, which is one
// more than the breaks in that text, so an empty file still has one row.
struct LoadCase {
  const char* name;
  std::string file;
  std::string text;
  int rows;
};

// Built once and shared by both load tests, so the piecewise reads are checked on exactly the same
// files.
const std::vector<LoadCase>& LoadCases() {
  static const std::vector<LoadCase> cases = {
      {"empty", "", "", 1},
      {"crlf", "a\r\nb", "a\r\nb", 2},
      {"lf", "a\nb\n", "a\r\nb\r\n", 3},
      {"lone cr", "a\rb", "a\r\nb", 2},
      {"cr cr lf is two breaks", "a\r\r\nb", "a\r\n\r\nb", 3},
      {"lf cr is two breaks", "a\n\rb", "a\r\n\r\nb", 3},
      {"ctrl z ends the text",
       std::string("ab\r\ncd\x1A"
                   "ef\r\n"),
       "ab\r\ncd", 2},
      {"ctrl z first",
       std::string("\x1A"
                   "abc"),
       "", 1},
      {"nul and invalid bytes kept", std::string("\0\x81\r\n\xFF", 5),
       std::string("\0\x81\r\n\xFF", 5), 2},
      {"a break split between two reads", "a\r\nb\r\n", "a\r\nb\r\n", 3},
  };
  return cases;
}

TEST(TextBufferTest, LoadNormalisesLineBreaksAndStopsAtCtrlZ) {
  for (const auto& c : LoadCases()) {
    SCOPED_TRACE(c.name);
    TextBuffer buffer;
    buffer.Load(c.file);
    EXPECT_EQ(buffer.Text(), c.text);
    EXPECT_EQ(buffer.RowCount(), c.rows);
    EXPECT_EQ(buffer.CheckInvariants(), "");
  }
}

// A file is read in whatever pieces the system hands out, and its size may have changed since
// it was asked for: the text is the same.
TEST(TextBufferTest, LoadFromASourceInSmallPiecesWithAWrongSizeGivesTheSameText) {
  for (const auto& c : LoadCases()) {
    // Hints of zero, one, the exact size and too large, so the loader can neither trust the size
    // nor stop once it is reached.
    for (std::size_t hint : {std::size_t{0}, std::size_t{1}, c.file.size(), c.file.size() + 100}) {
      SCOPED_TRACE(std::string(c.name) + ", size hint " + std::to_string(hint));
      std::size_t taken = 0;
      TextBuffer buffer;
      buffer.Load(hint, [&](char* out, std::size_t size) {
        // Hands out one to three bytes, chosen by how much has been taken, never past the file's
        // end or the space offered, so a CR LF can fall across two calls; once all is taken it
        // returns 0.
        const std::size_t n = std::min({size, c.file.size() - taken, taken % 3 + 1});
        std::copy_n(c.file.data() + taken, n, out);
        taken += n;
        return n;
      });
      EXPECT_EQ(buffer.Text(), c.text);
      EXPECT_EQ(buffer.RowCount(), c.rows);
      EXPECT_EQ(buffer.CheckInvariants(), "");
    }
  }
}

TEST(TextBufferTest, ASourceThatFailsLeavesTheOldText) {
  TextBuffer buffer;
  buffer.Load("old\r\ntext");
  int calls = 0;
  EXPECT_THROW(buffer.Load(100,
                           [&](char* out, std::size_t) -> std::size_t {
                             // The first call delivers new bytes and the second throws, so the
                             // failure comes after the buffer has already received part of a text.
                             if (++calls > 1) throw std::runtime_error("read failed");
                             std::copy_n("new\nbytes", 9, out);
                             return 9;
                           }),
               std::runtime_error);
  EXPECT_EQ(buffer.Text(), "old\r\ntext");
  EXPECT_EQ(buffer.CheckInvariants(), "");
}

// Megabytes of text with Unix line breaks: the breaks are made CR LF in place, the storage
// grows past a megabyte while edited, and the pieces either side of the gap stay the text.
TEST(TextBufferTest, ALargeTextWithUnixBreaksLoadsAndEdits) {
  std::string file;
  // Each row ends in a two-byte character and a bare LF, repeated until the file reaches three
  // megabytes.
  for (int i = 0; file.size() < (3u << 20); ++i) file += "row " + std::to_string(i) + " \x82\xA0\n";
  std::string model;
  // The model is the file with every LF made CR LF, which is what Load must give.
  for (char c : file) model += c == '\n' ? std::string("\r\n") : std::string(1, c);
  TextBuffer buffer;
  buffer.Load(file);
  ASSERT_EQ(buffer.Text(), model);
  ASSERT_EQ(buffer.CheckInvariants(), "");
  const std::string line(300000, 'x');
  // Inserts in the middle, near the start and at the end move the gap across the whole text;
  // Insert returns the offset it used, and the model inserts there.
  for (int offset : {buffer.Length() / 2, 10, buffer.Length()}) {
    const int at = buffer.Insert(offset, line + "\r\n");
    model.insert(static_cast<std::size_t>(at), line + "\r\n");
  }
  buffer.Erase(5, 1000);
  model.erase(5, 1000);
  EXPECT_EQ(buffer.Text(), model);
  const auto pieces = buffer.Pieces();
  // The bytes before and after the gap, joined, must equal the text.
  EXPECT_EQ(std::string(pieces[0]) + std::string(pieces[1]), model);
  EXPECT_EQ(buffer.CheckInvariants(), "");
}

TEST(TextBufferTest, OffsetsAndRowsCountCrLfAsTwoBytes) {
  TextBuffer buffer;
  buffer.Load("ab\r\n\r\n\x82\xA0x");  // "ab", "", "あx"
  ASSERT_EQ(buffer.RowCount(), 3);
  // Row 1 starts after ab and its break, 2 + 2 = 4; row 2 after the empty row's own break, 4 + 2 =
  // 6.
  EXPECT_EQ(buffer.RowStart(1), 4);
  EXPECT_EQ(buffer.RowStart(2), 6);
  EXPECT_EQ(buffer.RowLength(0), 2);
  EXPECT_EQ(buffer.RowLength(1), 0);
  EXPECT_EQ(buffer.RowText(2), "\x82\xA0x");
  EXPECT_EQ(buffer.PositionOf(2), (TRowCol{0, 2}));
  EXPECT_EQ(buffer.PositionOf(3), (TRowCol{0, 2}));  // between CR and LF: the row's end
  EXPECT_EQ(buffer.PositionOf(4), (TRowCol{1, 0}));
  // Offset 9 is the text's end; row 2 starts at 6, so the column is 9 - 6 = 3 bytes.
  EXPECT_EQ(buffer.PositionOf(9), (TRowCol{2, 3}));
  EXPECT_EQ(buffer.PositionOf(99), (TRowCol{2, 3}));
  EXPECT_EQ(buffer.OffsetOf({2, 1}), 7);
  EXPECT_EQ(buffer.OffsetOf({0, 50}), 2);  // clamped to the row
  // Offset 3 lies between CR and LF and snaps back to 2, the end of row 0.
  EXPECT_EQ(buffer.SnapOffset(3), 2);
}

TEST(TextBufferTest, EditsNeverSplitALineBreak) {
  TextBuffer buffer;
  buffer.Load("ab\r\ncd");
  buffer.Insert(3, "X");  // between CR and LF: goes before the CR
  EXPECT_EQ(buffer.Text(), "abX\r\ncd");
  // Erase returns the bytes it removed: nothing for a zero count, and 2 when it starts at an LF,
  // since the CR before it goes too.
  EXPECT_EQ(buffer.Erase(4, 0), 0);
  EXPECT_EQ(buffer.Erase(4, 1), 2);  // from the LF: the whole break goes
  EXPECT_EQ(buffer.Text(), "abXcd");
  EXPECT_EQ(buffer.CheckInvariants(), "");
}

TEST(TextBufferTest, NormalizeLineBreaks) {
  // Lone LF and lone CR both become CR LF, and unlike Load the Ctrl-Z is kept.
  EXPECT_EQ(TextBuffer::NormalizeLineBreaks("a\nb\rc\r\nd\x1A"), "a\r\nb\r\nc\r\nd\x1A");
}

// A random run of inserts and erases checked against a plain string after every step.
TEST(TextBufferTest, RandomEditsMatchAPlainString) {
  std::mt19937 random(12345);
  TextBuffer buffer;
  std::string model;
  // The empty piece tries an insert of nothing; the others mix breaks, a two-byte character and
  // runs with a break inside.
  const std::string pieces[] = {"a", "\r\n", "xyz", "\x82\xA0", "\r\n\r\n", "line\r\nnext", ""};
  for (int step = 0; step < 4000; ++step) {
    int length = static_cast<int>(model.size());
    // Each start is snapped first, so no step begins inside a break and the model can use the same
    // offset.
    int offset = buffer.SnapOffset(static_cast<int>(random() % (length + 1)));
    if (random() % 3 == 0 && length > 0) {
      int count = static_cast<int>(random() % 8);
      // The expected end is clamped to the text and snapped like the start, so a count that would
      // stop between CR and LF stops before the CR.
      int end = buffer.SnapOffset(std::min(offset + count, length));
      int removed = buffer.Erase(offset, count);
      ASSERT_EQ(removed, end - offset);
      model.erase(static_cast<std::size_t>(offset), static_cast<std::size_t>(removed));
    } else {
      const std::string& piece = pieces[random() % std::size(pieces)];
      buffer.Insert(offset, piece);
      model.insert(static_cast<std::size_t>(offset), piece);
    }
    ASSERT_EQ(buffer.Text(), model) << "step " << step;
    const auto pieces = buffer.Pieces();
    ASSERT_EQ(std::string(pieces[0]) + std::string(pieces[1]), model) << "step " << step;
    ASSERT_EQ(buffer.CheckInvariants(), "") << "step " << step;
    int probe = static_cast<int>(random() % (model.size() + 1));
    // The expected row is the number of LFs before the probe, since every break holds exactly one.
    int row = static_cast<int>(std::count(model.begin(), model.begin() + probe, '\n'));
    ASSERT_EQ(buffer.RowOfOffset(probe), row) << "step " << step << " offset " << probe;
  }
}

}  // namespace
}  // namespace orv
