#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "editor/EditorEx.h"
#include "editor/Fountain.h"
#include "support/Text.h"

namespace orv {
namespace {

using test::Sj;

// Two regions that run across lines; everything else is the framework's plain scanning.
class TRegionFountain : public TFountain {
 public:
  TRegionFountain() {
    AddBracket({"{", "}", {clMaroon, clNone, 0}});
    AddBracket({Sj("「"), Sj("」"), {clNavy, clNone, 0}});
  }
  std::unique_ptr<TFountainParser> CreateTokenizer() const override {
    return std::make_unique<TFountainParser>(*this);
  }
};

// The end state of every row from a pass over the whole text with a fresh tokenizer.
std::vector<int> FreshPass(const TEditorEx& editor, const TFountain& fountain) {
  auto parser = fountain.CreateTokenizer();
  std::vector<int> states;
  int state = -1;
  for (int row = 0; row < editor.RowCount(); ++row) {
    std::string text = editor.RowText(row);
    parser->BeginLine(text, state);
    while (parser->NextToken() != tkEnd) {
    }
    state = parser->LineEndState();
    states.push_back(state);
  }
  return states;
}

std::vector<int> CachedStates(TEditorEx& editor) {
  std::vector<int> states;
  for (int row = 0; row < editor.RowCount(); ++row) states.push_back(editor.RowEndState(row));
  return states;
}

std::string ManyRows(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "x = " + std::to_string(i) + "\r\n";
  return text;
}

TEST(HighlightCacheTest, AnOpenedRegionIsTokenizedOnlyAsFarAsAsked) {
  TRegionFountain fountain;
  TEditorEx editor;
  editor.SetFountain(&fountain);
  editor.LoadText(ManyRows(10000));
  editor.RowEndState(editor.RowCount() - 1);  // the user scrolled through once
  long long work = editor.HighlightWork();

  editor.KeyPress(Sj("「"));  // at the top: every row below is now inside the region
  EXPECT_EQ(editor.HighlightedRows(), 0);
  EXPECT_EQ(editor.RowEndState(40), 1);  // the visible rows
  EXPECT_EQ(editor.HighlightedRows(), 41);
  EXPECT_EQ(editor.HighlightWork() - work, 41);

  editor.KeyPress(Sj("」"));  // closed again: the old states below are right once more
  work = editor.HighlightWork();
  EXPECT_EQ(editor.RowEndState(40), -1);
  EXPECT_EQ(editor.RowEndState(editor.RowCount() - 1), -1);
  EXPECT_EQ(editor.HighlightWork() - work, 41);  // rows 41.. were not tokenized again
}

TEST(HighlightCacheTest, ATypedCharacterRetokenizesOnlyItsRow) {
  TRegionFountain fountain;
  TEditorEx editor;
  editor.SetFountain(&fountain);
  editor.LoadText(ManyRows(1000));
  editor.RowEndState(999);
  long long work = editor.HighlightWork();
  editor.SetCaret(500, 2);
  editor.KeyPress("y");
  editor.RowEndState(999);
  EXPECT_EQ(editor.HighlightWork() - work, 1);
}

TEST(HighlightCacheTest, AFountainChangeDropsTheStates) {
  TRegionFountain fountain;
  TEditorEx editor;
  editor.SetFountain(&fountain);
  editor.LoadText("a <\r\nb\r\nc > d\r\ne");
  EXPECT_EQ(CachedStates(editor), (std::vector<int>{-1, -1, -1, -1}));
  fountain.AddBracket({"<", ">", {}});
  EXPECT_EQ(CachedStates(editor), (std::vector<int>{2, 2, -1, -1}));
  editor.SetFountain(nullptr);
  EXPECT_EQ(editor.RowEndState(0), -1);
}

// What an edit tells the widget to repaint: its own row, unless rows moved or the rows below
// change colour.
TEST(HighlightCacheTest, ChangedRowsSayWhatToRepaint) {
  constexpr int kToEnd = TChangedRows::RowsToEnd;
  struct Case {
    const char* name;
    std::function<void(TEditorEx&)> edit;
    int first, last;
  } cases[] = {
      {"a typed character", [](TEditorEx& e) { e.KeyPress("y"); }, 5, 5},
      {"two characters before a repaint", [](TEditorEx& e) { e.TypeText("yz"); }, 5, 5},
      {"an opened region colours the rows below", [](TEditorEx& e) { e.KeyPress("{"); }, 5, kToEnd},
      {"a line break moves the rows below", [](TEditorEx& e) { e.KeyDown(vkReturn, 0); }, 5,
       kToEnd},
      {"two rows",
       [](TEditorEx& e) {
         e.SetRowText(7, "w");
         e.SetRowText(5, "v");
       },
       5, kToEnd},
      {"a load", [](TEditorEx& e) { e.LoadText(ManyRows(3)); }, 0, kToEnd},
  };
  TRegionFountain fountain;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEditorEx editor;
    editor.SetFountain(&fountain);
    editor.LoadText(ManyRows(20));
    editor.RowEndState(19);  // painted
    editor.SetCaret(5, 1);
    editor.TakeChangedRows();
    c.edit(editor);
    const TChangedRows rows = editor.TakeChangedRows();
    EXPECT_EQ(rows.First, c.first);
    EXPECT_EQ(rows.Last, c.last);
    EXPECT_FALSE(editor.TakeChangedRows().Any()) << "taken once";
  }
}

// After any sequence of edits, undos and redos, through two views and with states asked for
// only here and there, the cached states equal those of a fresh pass.
TEST(HighlightCacheTest, RandomEditsAndUndosKeepTheStatesOfAFreshPass) {
  TRegionFountain fountain;
  TEditorEx main;
  TEditorEx sub;
  sub.AttachTo(main);
  main.SetFountain(&fountain);
  sub.SetFountain(&fountain);
  main.LoadText("{ a\r\nb }\r\n" + Sj("「x") + "\r\ny\r\n" + Sj("」") + "\r\nz\r\n");
  const std::string pieces[] = {"{",    "}", Sj("「"), Sj("」"),
                                "\r\n", "w", "}\r\n{", Sj("」\r\n「")};
  std::mt19937 random(2024);
  for (int step = 0; step < 3000; ++step) {
    TEditorEx& view = random() % 2 ? main : sub;
    int length = view.TextLength();
    switch (random() % 6) {
      case 0:
      case 1:
        view.SetCaretOffset(static_cast<int>(random() % (length + 1)));
        view.TypeText(pieces[random() % std::size(pieces)]);
        break;
      case 2:
        view.Select(static_cast<int>(random() % (length + 1)), static_cast<int>(random() % 6));
        view.KeyDown(vkDelete, 0);
        break;
      case 3:
        view.Undo();
        break;
      case 4:
        view.Redo();
        break;
      case 5:
        view.RowEndState(static_cast<int>(random() % view.RowCount()));  // a partial paint
        break;
    }
    ASSERT_EQ(view.CheckInvariants(), "") << "step " << step;
    if (step % 100 == 99) {
      ASSERT_EQ(CachedStates(main), FreshPass(main, fountain)) << "step " << step;
    }
  }
  EXPECT_EQ(CachedStates(main), FreshPass(main, fountain));
  EXPECT_EQ(CachedStates(sub), FreshPass(sub, fountain));
}

}  // namespace
}  // namespace orv
