// The editor's settings from any settings file: section "TEditor", "font.size" and the window
// placement, applied to a view over a text that is then laid out, scrolled and hit at pixels.
// No value of any key overflows a computation or breaks the view. The input is the settings
// file, a zero byte, then the text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/EditorEx.h"
#include "platform/IniFile.h"

namespace {

void Check(const orv::TEditorEx& editor) {
  if (!editor.CheckInvariants().empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const orv::TIniFileEx ini = orv::TIniFileEx::FromText(input.substr(0, split));
  const std::string_view text = split == std::string_view::npos ? "" : input.substr(split + 1);

  orv::TEditorProps props;
  props.SetFontSizePoints(ini.ReadInteger("frmOrvedit", "font.size", props.FontSizePoints()));
  std::vector<std::pair<std::string, std::string>> values;
  for (const std::string& key : ini.ReadSection("TEditor")) {
    values.emplace_back(key, ini.ReadString("TEditor", key, ""));
  }
  props.FromKeyValues(values);
  (void)props.ToKeyValues();

  orv::TFormPlacement form{"frmOrvedit", 114, 197, 480, 664, 0};
  ini.LoadFormPos(form);

  orv::TEditorEx editor;
  editor.SetProps(props);
  // As the widget measures a font of that height: half of it a cell, the row spacing added.
  editor.SetMetrics(std::max(1, props.FontHeight / 2), props.FontHeight + props.RowSpacing);
  editor.SetViewSize(form.width, form.height);
  editor.LoadText(text);
  editor.SetWordWrap(props.WordWrap);
  Check(editor);
  (void)editor.VisibleDisplayRows(editor.VisibleRowCount());
  (void)editor.CaretPixel();
  editor.SetCaretAtPixel(form.left, form.top, false);
  Check(editor);
  editor.ScrollBy(form.state);
  editor.SetLeftCol(form.left);
  editor.SetCaretOffset(form.top);
  editor.ScrollToCaret();
  (void)editor.PositionAtPixel(form.width, form.height);
  (void)editor.GutterWidth();
  (void)editor.TextLeft();
  Check(editor);
  return 0;
}
