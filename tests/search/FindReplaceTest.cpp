// Find and replace: find next from the caret without wrap, the find dialog with its history
// and its field's undo history, and replacement once, everywhere and within the selection.

#include <gtest/gtest.h>

#include "search/frmFind.h"
#include "support/FakeHost.h"
#include "support/Text.h"

namespace orv {
namespace {

using test::Sj;

// A find/replace engine over a fake host; the commands run through the host's command table as
// from the menu.
class FindReplaceTest : public ::testing::Test {
 protected:
  TEditorEx& Editor() { return host.main; }
  // Clears the modified flag so a later Modified check sees only what a replacement did.
  void SetText(std::string_view utf8) {
    Editor().LoadText(Sj(utf8));
    Editor().SetModified(false);
  }
  // F3 with a key set up as the find dialog does.
  void FindNext(std::string_view utf8Key, bool caseOption = false) {
    finder.State().key = Sj(utf8Key);
    finder.State().caseOption = caseOption;
    ASSERT_TRUE(host.commands.Run("mnuFindNext"));
  }
  std::pair<int, int> Selection() { return {Editor().SelStart(), Editor().SelLength()}; }
  // Ctrl+R with the user's choice in the dialog.
  void Replace(std::string_view key, std::string_view with, bool all, bool selection = false,
               bool caseOption = true) {
    TfrmReplace& dialog = finder.Replace();
    dialog.ShowModal = [&, all, selection, caseOption] {
      dialog.cmbKey.text = Sj(key);
      dialog.cmbReplace.text = Sj(with);
      dialog.chkSelect = selection;
      dialog.chkCase = caseOption;
      all ? dialog.btnReplaceAllClick() : dialog.btnReplaceOneClick();
    };
    ASSERT_TRUE(host.commands.Run("mnuReplaceText"));
  }

  test::FakeHost host;
  TFinder finder{host};
};

// From the caret at 0 the match there is skipped, so "abcabc" selects 3..6. A second search finds
// nothing, shows the message and keeps the selection. In "aaaa", "aa" is found at 1 and then 2, so
// matches may overlap.
TEST_F(FindReplaceTest, FindNextStepsThroughOverlappingMatchesAndStopsWithoutWrapping) {
  SetText("abcabc");
  FindNext("abc");
  EXPECT_EQ(Selection(), std::make_pair(3, 3)) << "a match at the caret itself is skipped";
  FindNext("abc");
  EXPECT_EQ(host.ui.Texts("ShowMessage"),
            std::vector<std::string>{Sj("abcが、以下に見当たりません。")});
  EXPECT_EQ(Selection(), std::make_pair(3, 3)) << "the caret stays where it was";

  SetText("aaaa");
  for (int expected : {1, 2}) {
    FindNext("aa");
    EXPECT_EQ(Selection(), std::make_pair(expected, 2));
  }
  EXPECT_EQ(host.focused, "edtMain");
}

// Without the case option both ASCII and full-width letters match either case; with it only the
// exact bytes match.
TEST_F(FindReplaceTest, CaseOptionAndFullWidthLetters) {
  const struct {
    const char *text, *key;
    bool caseOption;
    int found;  // selection start, -1 for the message
  } cases[] = {
      {"x abc", "ABC", false, 2},       {"x abc", "ABC", true, -1},
      {"x ＡＢＣ", "ａｂｃ", false, 2}, {"x ＡＢＣ", "ａｂｃ", true, -1},
      {"x ABC", "ABC", true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.key);
    SetText(c.text);
    host.ui.prompts.clear();
    FindNext(c.key, c.caseOption);
    EXPECT_EQ(host.ui.prompts.empty() ? Editor().SelStart() : -1, c.found);
  }
}

// Offsets are bytes: ア fills 0 and 1, so the first A found is at 2, not its second byte at 1, and
// the next search moves on to 3.
TEST_F(FindReplaceTest, TheSecondByteOfTheCharacterAtTheCaretIsNeverAMatch) {
  // "ア" is 0x83 0x41: its second byte is "A".
  SetText("アAA");
  FindNext("A", true);
  EXPECT_EQ(Selection(), std::make_pair(2, 1));
  FindNext("A", true);
  EXPECT_EQ(Selection(), std::make_pair(3, 1));
}

// With the split view focused, its editor is searched ("one" again at 8) and keeps the focus.
TEST_F(FindReplaceTest, TheSplitViewSearchesWhenItHasTheFocus) {
  SetText("one two one");
  host.focused = "edtSub";
  FindNext("one");
  EXPECT_EQ(host.sub.SelStart(), 8);
  EXPECT_EQ(host.focused, "edtSub");
}

// F3 with an empty key opens the dialog. Enter searches without the case option, so "KEY" skips
// the "key" at the caret and selects 4..7. Escape hides the dialog and clears the key, so the next
// F3 opens it again.
TEST_F(FindReplaceTest, FindDialogSearchesStaysOpenAndCancelClearsTheKey) {
  SetText("key key");
  int shown = 0;
  TfrmFind& dialog = finder.Find();
  dialog.OnShow = [&] { ++shown; };
  ASSERT_TRUE(host.commands.Run("mnuFindNext")) << "no key yet: F3 opens the dialog";
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(dialog.Visible);

  dialog.edtKey.SetText(Sj("KEY"));
  dialog.edtKeyChange();
  std::string enter = "\r";
  dialog.edtKeyKeyPress(enter);
  EXPECT_EQ(enter, "") << "Enter is swallowed";
  EXPECT_EQ(Selection(), std::make_pair(4, 3));
  EXPECT_TRUE(dialog.Visible);
  dialog.Button1Click();  // the same key again joins the history again
  EXPECT_EQ(dialog.edtKeyItems, (std::vector<std::string>{"KEY", "KEY"}));
  EXPECT_EQ(finder.State().key, "KEY");

  std::string escape = "\x1b";
  dialog.edtKeyKeyPress(escape);
  EXPECT_FALSE(dialog.Visible);
  EXPECT_EQ(finder.State().key, "");
  host.commands.Run("mnuFindNext");
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(dialog.edtKey.text, "") << "the dialog shows the search key";
}

// Each change of the field joins its undo history; undoing past the first text leaves "a". Cut
// empties the field into the clipboard, paste takes only the first line, and one undo takes the
// paste back.
TEST_F(FindReplaceTest, TheFieldsPopupUndoesTheUsersChangesAndUsesTheClipboard) {
  TfrmFind& dialog = finder.Find();
  dialog.Show();
  for (const char* typed : {"a", "ab", "abc"}) {
    dialog.edtKey.SetText(typed);
    dialog.edtKeyChange();
  }
  ASSERT_TRUE(dialog.popFind.Click("popUndo"));
  EXPECT_EQ(dialog.edtKey.text, "ab");
  dialog.popFind.Click("popUndo");
  dialog.popFind.Click("popUndo");
  EXPECT_EQ(dialog.edtKey.text, "a") << "the first text stays";

  dialog.popFind.Click("popAll");
  dialog.popFind.Click("popCut");
  EXPECT_EQ(host.ui.clipboard, "a");
  EXPECT_EQ(dialog.edtKey.text, "");
  host.ui.clipboard = Sj("貼る\r\n二行目");
  dialog.popFind.Click("popPaste");
  EXPECT_EQ(dialog.edtKey.text, Sj("貼る"));
  dialog.popFind.Click("popUndo");
  EXPECT_EQ(dialog.edtKey.text, "") << "cut and paste are changes of the user's";
}

// A single replacement starts from the text's start, not the caret at 3. Replacing "a" by "aa"
// goes on after each inserted text, so "aa" ends as "aaaa". The selection 2..7 of "a a a a a"
// covers the middle three "a". Two-byte characters are replaced whole.
TEST_F(FindReplaceTest, ReplaceOnceAllAndWithinTheSelection) {
  const struct {
    const char* name;
    const char *text, *key, *with;
    bool all, selection, caseOption;
    int selStart, selLength;
    const char* expected;
  } cases[] = {
      {"once: the first from the start, not the caret", "xaya", "a", "b", false, false, true, 3, 0,
       "xbya"},
      {"all", "xaya", "a", "b", true, false, true, 3, 0, "xbyb"},
      {"a by aa terminates", "aa", "a", "aa", true, false, true, 0, 0, "aaaa"},
      {"within the selection only", "a a a a a", "a", "b", true, true, true, 2, 5, "a b b b a"},
      {"once within the selection", "a a a a", "a", "b", false, true, true, 2, 3, "a b a a"},
      {"without case", "Data data DATA", "data", "x", true, false, false, 0, 0, "x x x"},
      {"with case", "Data data DATA", "data", "x", true, false, true, 0, 0, "Data x DATA"},
      {"two-byte characters", "表表x表", "表", "ab", true, false, true, 0, 0, "ababxab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetText(c.text);
    Editor().Select(c.selStart, c.selLength);
    Replace(c.key, c.with, c.all, c.selection, c.caseOption);
    EXPECT_EQ(Editor().Text(), Sj(c.expected));
    EXPECT_TRUE(Editor().Modified());
  }
}

// The caret offset 12 stays as a number even though the text before it grew. One Undo brings back
// the whole text and leaves nothing to undo, so all replacements form one step.
TEST_F(FindReplaceTest, ReplaceAllIsOneUndoStepAndKeepsTheCaretOffset) {
  SetText("data\r\ndata data\r\nend");
  Editor().SetCaretOffset(12);
  Replace("data", "DATA-", true);
  EXPECT_EQ(Editor().Text(), "DATA-\r\nDATA- DATA-\r\nend");
  EXPECT_EQ(Editor().SelStart(), 12);
  EXPECT_EQ(Editor().SelLength(), 0);
  Editor().Undo();
  EXPECT_EQ(Editor().Text(), "data\r\ndata data\r\nend");
  EXPECT_FALSE(Editor().CanUndo());
}

// Replace All with no match still marks the text modified and fires OnChange once. After a cancel
// nothing is replaced and the key is cleared. The replace field still held "y", which joins its
// history again, since repeats are kept.
TEST_F(FindReplaceTest, CancelClearsTheKeyAndANoMatchStillMarksTheTextModified) {
  SetText("abc");
  int changes = 0;
  Editor().OnChange = [&](TEditorEx&) { ++changes; };
  Replace("zz", "y", true);
  EXPECT_EQ(Editor().Text(), "abc");
  EXPECT_TRUE(Editor().Modified());
  EXPECT_EQ(changes, 1);

  TfrmReplace& dialog = finder.Replace();
  dialog.ShowModal = [&] { dialog.btnCancelClick(); };
  Editor().SetModified(false);
  host.commands.Run("mnuReplaceText");
  EXPECT_FALSE(Editor().Modified()) << "nothing is replaced after a cancel";
  EXPECT_EQ(finder.State().key, "");
  EXPECT_EQ(dialog.cmbKey.items, std::vector<std::string>{"zz"}) << "empty texts are not kept";
  EXPECT_EQ(dialog.cmbReplace.items, (std::vector<std::string>{"y", "y"}));
}

// The option is read when the dialog shows: off with no selection, on once 1..3 is selected.
TEST_F(FindReplaceTest, TheSelectionOptionFollowsTheMainEditorWhenTheDialogOpens) {
  SetText("text");
  TfrmReplace& dialog = finder.Replace();
  bool checked = true;
  dialog.ShowModal = [&] {
    checked = dialog.chkSelect;
    dialog.btnCancelClick();
  };
  host.commands.Run("mnuReplaceText");
  EXPECT_FALSE(checked);
  Editor().Select(1, 2);
  host.commands.Run("mnuReplaceText");
  EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace orv
