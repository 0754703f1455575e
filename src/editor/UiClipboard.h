#pragma once

// A view's clipboard through the Ui services (platform/Ui.h): the desktop's clipboard in the
// program, the scripted one in tests. The forms install it on their editors.

#include <optional>
#include <string>
#include <string_view>

#include "editor/EditorEx.h"
#include "platform/Ui.h"

namespace orv {

class UiClipboard : public TEditorClipboard {
 public:
  explicit UiClipboard(Ui& ui) : ui_(ui) {}
  // "" for an empty clipboard (a paste then does nothing), nothing for text that CP932
  // cannot hold (a paste is then refused with MsgCannotPaste).
  std::optional<std::string> Text() override;
  void SetText(std::string_view bytes) override;

 private:
  Ui& ui_;
};

}  // namespace orv
