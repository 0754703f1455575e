#include "editor/DocWatcher.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "editor/EditorEx.h"

namespace orv {
namespace {

// Keeps its own copy of the text from what it hears, as a journal replaying the edits would.
class MirrorWatcher : public TDocWatcher {
 public:
  void TextEdited(const TTextChange& change, const TextBuffer& text) override {
    const std::string before = mirror.substr(0, static_cast<std::size_t>(change.Offset));
    const auto breaks = [](std::string_view s) {
      return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
    };
    EXPECT_EQ(change.Row, breaks(before)) << "at offset " << change.Offset;
    EXPECT_EQ(change.Col, change.Offset - (before.rfind('\n') == std::string::npos
                                               ? 0
                                               : static_cast<int>(before.rfind('\n')) + 1));
    EXPECT_EQ(change.RemovedRows, breaks(std::string_view(mirror).substr(
                                      static_cast<std::size_t>(change.Offset),
                                      static_cast<std::size_t>(change.RemovedLength))));
    EXPECT_EQ(change.InsertedRows, breaks(change.Inserted));
    EXPECT_EQ(change.InsertedLength, static_cast<int>(change.Inserted.size()));
    mirror.replace(static_cast<std::size_t>(change.Offset),
                   static_cast<std::size_t>(change.RemovedLength), change.Inserted);
    EXPECT_EQ(text.Length(), static_cast<int>(mirror.size()));
    ++edits;
  }
  void TextReplaced(const TextBuffer& text) override {
    mirror = text.Text();
    events.push_back("replaced");
  }
  void SavePointChanged(bool atSavePoint) override {
    events.push_back(atSavePoint ? "saved" : "unsaved");
  }

  std::string mirror;
  std::vector<std::string> events;
  int edits = 0;
};

// Every way the text changes, through both views of a split window, heard as edits that
// rebuild the text exactly.
TEST(DocWatcherTest, ReplayingWhatAWatcherHeardGivesTheText) {
  TEditorEx main;
  TEditorEx sub;
  sub.AttachTo(main);
  MirrorWatcher watcher;
  main.AddDocWatcher(&watcher);
  main.LoadText("first\r\n\x82\xa0\x82\xa2 second\r\nthird");
  ASSERT_EQ(watcher.mirror, main.Text());

  std::mt19937 random(7);
  const char* typed[] = {"a", "\x82\xa4", "\t", "x\r\ny", "\r\n\r\n", ""};
  for (int i = 0; i < 2000; ++i) {
    TEditorEx& view = random() % 3 == 0 ? sub : main;
    const int length = view.TextLength();
    view.SetSelection(static_cast<int>(random() % (length + 1)),
                      static_cast<int>(random() % (length + 1)));
    switch (random() % 9) {
      case 0:
        view.KeyPress(typed[random() % 6]);
        break;
      case 1:
        view.DeleteBack();
        break;
      case 2:
        view.DeleteForward();
        break;
      case 3:
        view.InsertNewLine();
        break;
      case 4:
        view.SetSelText(typed[random() % 6]);
        break;
      case 5:
        view.Undo();
        break;
      case 6:
        view.Redo();
        break;
      case 7:
        view.ReplaceEach({0, 1}, 1, "zz");
        break;
      default:
        view.DeleteRow(view.CaretRow());
        break;
    }
    ASSERT_EQ(watcher.mirror, main.Text()) << "after step " << i;
  }
  EXPECT_GT(watcher.edits, 1000);
}

TEST(DocWatcherTest, HearsTheSavePointMoveWithSavesEditsAndUndo) {
  TEditorEx editor;
  MirrorWatcher watcher;
  editor.AddDocWatcher(&watcher);
  editor.LoadText("abc");  // a loaded text is not saved until the owner says so
  editor.SetModified(false);
  editor.KeyPress("x");
  editor.KeyPress("y");  // the same typing step: no news
  editor.Undo();
  editor.Redo();
  editor.SetModified(false);
  editor.SetModified(false);  // already there
  editor.Clear();
  EXPECT_EQ(watcher.events, (std::vector<std::string>{"replaced", "saved", "unsaved", "saved",
                                                      "unsaved", "saved", "replaced", "unsaved"}));
}

// A watcher that stops watching while it is told of an edit (a journal closed by an error)
// leaves the others to hear it.
TEST(DocWatcherTest, AWatcherMayStopWatchingWhileItIsTold) {
  struct Leaving : MirrorWatcher {
    TEditorEx* editor = nullptr;
    void TextEdited(const TTextChange& change, const TextBuffer& text) override {
      MirrorWatcher::TextEdited(change, text);
      editor->RemoveDocWatcher(this);
    }
  };
  TEditorEx editor;
  Leaving leaving;
  leaving.editor = &editor;
  MirrorWatcher staying;
  editor.AddDocWatcher(&leaving);
  editor.AddDocWatcher(&staying);
  editor.KeyPress("a");
  editor.KeyPress("b");
  EXPECT_EQ(leaving.edits, 1);
  EXPECT_EQ(staying.edits, 2);
  EXPECT_EQ(staying.mirror, "ab");
}

}  // namespace
}  // namespace orv
