// The macro interpreter: command words, their arguments and their effect on the editor.

#include <gtest/gtest.h>

#include "foundation/error.h"
#include "macros/MacroInterpreter.h"
#include "platform/FileOps.h"
#include "support/FakeHost.h"
#include "support/TempFolder.h"
#include "support/Text.h"

namespace orv {
namespace {

using test::Sj;
using test::Utf8;

// The interpreter over a fake window whose editor holds four lines.
class MacroTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.appPath = app.Path();
    Editor().SetText("line1\r\nline2\r\nline3\r\nline4");
    Editor().SetModified(false);
  }
  TEditorEx& Editor() { return host.main; }
  // A macro as it comes in, in UTF-8 for reading; split into lines as the channel does.
  void Macro(std::string_view utf8) {
    const std::string text = Sj(utf8);
    std::vector<std::string> lines;
    for (std::string_view line : SplitLines(text)) lines.emplace_back(line);
    macros.commandExecuteMacro(7, lines);
  }
  int CaretRow() { return Editor().CaretRow(); }

  test::TempFolder app;
  test::FakeHost host;
  TMacroInterpreter macros{host};
  test::ScriptedUi& ui = host.ui;
};

TEST(ParseMacro, CutsAtTheFirstAsciiBlankAndNormalisesTheWord) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"row 12", "row", "12"},      {"ＲＯＷ 12", "row", "12"},
      {"ＲＯＷ　12", "row 12", ""},  // a full-width blank does not cut
      {"new\r\n", "new", ""},       {"Insert  \r\n two\r\nlines \r\n", "insert", "two\r\nlines"},
      {"表Ａ", "表a", ""},  // "表" ends in 0x5C, no letter to change
  };
  for (const auto& [text, word, argument] : cases) {
    const TMacroCommand macro = ParseMacro(Sj(text));
    EXPECT_EQ(Utf8(macro.word), word) << text;
    EXPECT_EQ(Utf8(macro.argument), argument) << text;
  }
}

TEST_F(MacroTest, RowMovesTheCaretAndIgnoresWhatIsNoLine) {
  const std::pair<const char*, int> cases[] = {
      {"row 3", 2},  {"ＲＯＷ 2", 1}, {"ＲＯＷ　4", 1}, {"row abc", 1},  {"row -3", 1},
      {"row 99", 1}, {"row 0", 1},    {"row 4", 3},     {"row\r\n1", 3},  // without an ASCII blank
                                                                          // there is no argument
  };
  for (const auto& [macro, row] : cases) {
    Macro(macro);
    EXPECT_EQ(CaretRow(), row) << macro;
  }
  Macro("row 0");  // the top: the caret stays in its row, scrolled to the top
  EXPECT_EQ(Editor().TopRow(), 0);
  EXPECT_EQ(host.StatusText(), "row 0\r\n");
  EXPECT_EQ(host.goneToLines, (std::vector<int>{3, 2, 99, 0, 4, 0}))
      << "what is no line never reaches the window";
}

TEST_F(MacroTest, ColAndStop) {
  Editor().SetCaret(1, 3);
  Macro("col 0");
  EXPECT_EQ(Editor().CaretCol(), 0);
  Macro("col 4");
  EXPECT_EQ(Editor().CaretCol(), 3);
  Macro("col 1");
  EXPECT_EQ(Editor().CaretCol(), 0);
  Macro("col 200");  // kept within the row
  EXPECT_EQ(Editor().CaretCol(), 5);
  EXPECT_TRUE(host.activated);
  EXPECT_EQ(host.FocusedControl(), "edtMain");

  Macro("stop");  // before any run: the first line
  EXPECT_EQ(CaretRow(), 0);
  host.SetRunStartRow(2);  // a run started on the third line
  Macro("row 4");
  Macro("stop");
  EXPECT_EQ(CaretRow(), 2);
}

TEST_F(MacroTest, InsertCancelsTheSelectionAndTrimsTheArgument) {
  Editor().Select(Editor().OffsetOf(1, 1), 3);  // "ine"
  Macro("insert  first\r\nsecond \r\n");
  EXPECT_EQ(Editor().Text(), "line1\r\nlfirst\r\nsecondine2\r\nline3\r\nline4");
  EXPECT_FALSE(Editor().HasSelection());
}

TEST_F(MacroTest, NewAndSaveRunTheWindowsCommands) {
  std::vector<std::string> ran;
  for (const char* command : {"mnuNew", "mnuSave"}) {
    host.commands.Register(command, [&ran, command] { ran.emplace_back(command); });
  }
  Macro("new\r\n");
  Macro("ＳＡＶＥ");
  EXPECT_EQ(ran, (std::vector<std::string>{"mnuNew", "mnuSave"}));
}

TEST_F(MacroTest, FilesWrittenAndRead) {
  host.SetFileName(app / "doc.ovt");
  Editor().SetModified(true);
  Editor().Select(Editor().OffsetOf(1, 0), 12);  // "line2\r\nline3"
  Macro("seltext_save " + app / "sel.txt");
  Macro("saveas " + app / "all.txt");
  EXPECT_EQ(app.Read("sel.txt"), "line2\r\nline3\r\n");
  EXPECT_EQ(app.Read("all.txt"), "line1\r\nline2\r\nline3\r\nline4\r\n");
  EXPECT_EQ(host.FileName(), app / "doc.ovt");
  EXPECT_TRUE(Editor().Modified());

  Editor().Select(0, 0);
  Macro("seltext_save " + app / "empty.txt");
  EXPECT_EQ(app.Read("empty.txt"), "");

  app.Write("in.txt", "x\ny");
  Editor().Select(Editor().OffsetOf(3, 0), 5);
  Macro("seltext_open " + app / "in.txt");
  EXPECT_EQ(Editor().Text(), "line1\r\nline2\r\nline3\r\nx\r\ny\r\n");

  app.Write("other.ovt", "other text\r\n");
  Macro("open " + app / "other.ovt");
  EXPECT_EQ(Editor().Text(), "other text\r\n");
  EXPECT_EQ(host.FileName(), app / "other.ovt");
  EXPECT_FALSE(Editor().Modified());
}

TEST_F(MacroTest, GetLabelWritesTheLabelRows) {
  Editor().SetText(Sj("*start\r\n  x\r\n\t*tab\r\n　＊全角\r\nno*\r\n ＊half"));
  Macro("getlabel " + app / "labels.txt");
  EXPECT_EQ(Utf8(app.Read("labels.txt")), "*start\r\n\t*tab\r\n　＊全角\r\n ＊half\r\n");
  Editor().SetText("none\r\n");
  Macro("getlabel " + app / "labels.txt");
  EXPECT_EQ(app.Read("labels.txt"), "");
}

TEST_F(MacroTest, CopyLeavesTheHistoryAndPasteAddsToIt) {
  Editor().Select(0, 5);
  Macro("copy");
  EXPECT_EQ(ui.clipboard, "line1");
  EXPECT_TRUE(host.history.Entries().empty());
  Editor().Select(Editor().OffsetOf(3, 0), 5);
  Macro("paste");
  EXPECT_EQ(Editor().RowText(3), "line1");
  EXPECT_EQ(host.history.Entries(), std::vector<std::string>{"line1"});
  Editor().Select(0, 0);
  Macro("copy");
  EXPECT_EQ(ui.clipboard, "");

  ui.clipboard = "abc";
  ui.clipboardNotShiftJis = true;  // text the desktop holds that Shift-JIS cannot
  Macro("paste");
  EXPECT_EQ(Editor().RowText(0), "line1");
  EXPECT_EQ(host.history.Entries().size(), 1u) << "nothing refused joins the history";
}

TEST_F(MacroTest, MakeExeOpensTheAttachedDialog) {
  int shown = 0;
  host.commands.Register("mnuMakeExeFile", [&] { ++shown; });
  Macro("makeexe");
  Macro("unknown words");
  EXPECT_EQ(shown, 1);
}

// A file error stops the command before anything changes, and goes to the application's
// error report when the macro came through the channel.
TEST_F(MacroTest, FileErrorsChangeNothing) {
  const std::string missing = app / "missing/file.txt";
  for (const char* word : {"open", "seltext_open", "saveas", "seltext_save", "getlabel"}) {
    SCOPED_TRACE(word);
    Editor().Select(0, 5);
    EXPECT_THROW(macros.commandExecuteMacro(0, {std::string(word) + " " + missing}), Error);
    EXPECT_EQ(Editor().Text(), "line1\r\nline2\r\nline3\r\nline4");
    EXPECT_EQ(host.FileName(), "");
    EXPECT_FALSE(app.Exists("missing"));
  }
}

}  // namespace
}  // namespace orv
