// Loads the first part of the input as a file and replays the rest as editing operations on
// two views of the text, checking the structure after each one and, at the end, that the
// cached highlighter states equal a fresh pass. Invalid Shift-JIS, lone CR and LF, byte 26
// and edits at every kind of boundary come from the fuzzer.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "editor/EditorEx.h"
#include "highlight/OrvantaFountain.h"

namespace {

void Check(const orv::TEditorEx& editor) {
  if (!editor.CheckInvariants().empty()) std::abort();
}

// One clipboard per input, so that no run inherits text from the runs before it.
class TRunClipboard : public orv::TEditorClipboard {
 public:
  std::optional<std::string> Text() override { return text_; }
  void SetText(std::string_view bytes) override { text_ = bytes; }

 private:
  std::string text_;
};

// Pasting twice doubles the text; past this size a paste is skipped so each input stays fast.
constexpr int kMaxText = 1 << 16;

// One operation on a view: `op` picks it, `a` and `b` are its two argument bytes, `bytes`
// the same two as text.
void Apply(orv::TEditorEx& view, char op, int a, int b, std::string_view bytes) {
  const int length = view.TextLength();
  const int offset = length ? (a * 257 + b) % (length + 1) : 0;
  switch (op & 0x1F) {
    case 0:
      view.SetCaretOffset(offset);
      break;
    case 1:
      view.Select(offset, b % 9);
      break;
    case 2:
      view.TypeText(std::string(bytes));
      break;
    case 3:
      view.KeyDown(orv::vkReturn, 0);
      break;
    case 4:
      view.KeyDown(orv::vkBack, 0);
      break;
    case 5:
      view.KeyDown(orv::vkDelete, 0);
      break;
    case 6:
      view.KeyDown(orv::vkTab, 0);
      break;
    case 7:
      view.Undo();
      break;
    case 8:
      view.Redo();
      break;
    case 9:
      view.MoveCaret(static_cast<orv::TCaretMove>(a % 12), b & 1);
      break;
    case 10:
      view.SelectWordAtCaret();
      break;
    case 11:
      view.SetWordWrap(a & 1);
      break;
    case 12:
      view.SetCaretAtPixel(a * 3, b * 2, false);
      break;
    case 13:
      view.InsertRow(a % (view.RowCount() + 1), std::string(bytes.substr(1, 1)));
      break;
    case 14:
      view.DeleteRow(a % view.RowCount());
      break;
    case 15:
      view.SetRowText(a % view.RowCount(), std::string(bytes));
      break;
    case 16:
      view.PutRowMark(a % view.RowCount(), b % 10);
      break;
    case 17:
      view.RowEndState(a % view.RowCount());
      break;
    case 18:
      view.ScrollBy(static_cast<signed char>(a));
      break;
    case 19:
      view.SetText(std::string(bytes));
      break;
    case 20:
      if (length < kMaxText) view.PasteFromClipboard();
      break;
    case 21:
      view.CutToClipboard();
      break;
    default:
      view.SetSelLength(b);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t split = input.find('\0');
  std::string_view file = input.substr(0, split);
  std::string_view ops =
      split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

  static orv::TOrvantaFountain fountain;
  orv::TEditorEx main;
  orv::TEditorEx sub;
  sub.AttachTo(main);
  TRunClipboard clipboard;
  main.SetClipboard(&clipboard);
  sub.SetClipboard(&clipboard);
  main.SetFountain(&fountain);
  main.SetViewSize(300, 200);
  sub.SetViewSize(200, 120);
  main.LoadText(file);
  Check(main);

  for (std::size_t i = 0; i + 2 < ops.size(); i += 3) {
    orv::TEditorEx& view = (ops[i] & 0x80) ? sub : main;
    Apply(view, ops[i], static_cast<unsigned char>(ops[i + 1]),
          static_cast<unsigned char>(ops[i + 2]), ops.substr(i + 1, 2));
    Check(view);
    (void)view.CaretPixel();
    (void)view.VisibleDisplayRows(view.VisibleRowCount());
  }

  auto parser = fountain.CreateTokenizer();
  int state = -1;
  for (int row = 0; row < main.RowCount(); ++row) {
    std::string text = main.RowText(row);
    parser->BeginLine(text, state);
    while (parser->NextToken() != orv::tkEnd) {
    }
    state = parser->LineEndState();
    if (main.RowEndState(row) != state) std::abort();
  }
  return 0;
}
