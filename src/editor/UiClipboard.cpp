/*
 * Relays clipboard text to and from the Ui services.
 */
#include "editor/UiClipboard.h"

namespace orv {

std::optional<std::string> UiClipboard::Text() {
  std::optional<std::string> text = ui_.ClipboardText();
  // No text and none held means an empty clipboard, so "" rather than nothing.
  if (!text && !ui_.ClipboardHasText()) return std::string();
  return text;
}

void UiClipboard::SetText(std::string_view bytes) { ui_.SetClipboardText(bytes); }

}  // namespace orv
