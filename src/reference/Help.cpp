/*
 * Turns the word information line in the status bar into a manual page. HelpRelativePath maps the
 * line's label and number to a path under the manual folder. The page is shown in the browser tab
 * or the desktop's browser, and a status bar click falls back to the web site when the file is
 * absent.
 */
#include "reference/Help.h"

#include "editor/EditorEx.h"
#include "forms/CommandTable.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "foundation/sjis.h"
#include "platform/Ui.h"
#include "reference/BrowserTab.h"
#include "reference/CommandTab.h"
#include "reference/Texts.h"
#include "reference/WordInfo.h"
#include "shell/host/Host.h"
#include "shell/host/HostRegistries.h"

namespace orv {

namespace texts = reference_texts;

namespace {
constexpr TCue kHelpCue = TCue::To;
}  // namespace

std::string HelpRelativePath(std::string_view label, int number, char delimiter) {
  const std::string d(1, delimiter);
  const std::string n = std::to_string(number);
  // Command 12 with '\' gives command\descript\12.htm; StatusClick passes '/' to build the web
  // address.
  if (label == CommandLabel()) return "command" + d + "descript" + d + n + ".htm";
  if (label == VariableLabel()) return "command" + d + "var" + d + n + ".htm";
  if (label == PropertyLabel()) return "command" + d + "gui" + d + "p" + n + ".htm";
  if (label == PartLabel()) return "command" + d + "gui" + d + "g" + n + ".htm";
  return {};
}

THelp::THelp(const THost& host, TCommandTab& commands, TBrowserTab& browser)
    : host_(host), commands_(commands), browser_(browser) {}

std::string THelp::HelpPagePath() {
  const std::string& line = host_.feedback.StatusText();
  if (line.empty()) return {};
  const TWordInfo info(line);
  std::string path = HelpRelativePath(info.Label(), info.Number(), PathDelim);
  // A label without a page of its own uses the text after field 4 as the path, as it stands.
  path = path.empty() ? info.After(4) : host_.settings.Options().docDir + path;
  // Only an existing file is returned; an empty status line returns empty without a message.
  if (FileExists(path)) return path;
  host_.feedback.Services().ShowMessage("\"" + info.Name() + texts::kNoHelp);
  return {};
}

void THelp::ShowHelp(bool external) {
  host_.feedback.PlayCue(kHelpCue);
  if (commands_.CommandListFocused) {
    const std::string path = HelpPagePath();
    if (path.empty()) return;
    if (external) {
      host_.feedback.Services().ShellOpen(path);
    } else {
      browser_.ShowPage(path);
      host_.window.ShowToolTab("tabBrowser");
    }
    return;
  }
  // Without the list's focus, the word at the caret is used: with no selection, the editor's
  // double-click command describes it first. The path is not checked, and NavigateTo enters it in
  // the address box and history.
  if (!commands_.Loaded()) return;
  TEditorEx& editor = host_.documents.ActiveEditor();
  if (!editor.HasSelection()) host_.window.Commands().Run("edtMainDblClick");
  const TWordInfo info(host_.feedback.StatusText());
  const int number = info.Number();
  if (number != -1) {
    std::string path = HelpRelativePath(info.Label(), number, PathDelim);
    path = path.empty() ? info.After(4) : host_.settings.Options().docDir + path;
    if (external) {
      host_.feedback.Services().ShellOpen(path);
    } else {
      host_.window.ShowToolTab("tabBrowser");
      browser_.NavigateTo(path);
    }
    return;
  }
  const std::string name = info.Name().empty() ? editor.SelText() : info.Name();
  // Without a number, a named word asks before the manual's index opens; with no name at all, the
  // index opens without asking.
  if (!name.empty() && !host_.feedback.Services().AskYesNo(name + texts::kNoHelpAsk)) return;
  host_.feedback.Services().ShellOpen(host_.settings.Options().docDir + "index.htm");
}

void THelp::StatusClick() {
  const TWordInfo info(host_.feedback.StatusText());
  const int number = info.Number();
  if (number < 0) return;
  host_.window.ShowToolTab("tabBrowser");
  host_.feedback.Services().ProcessMessages();
  const std::string local = HelpRelativePath(info.Label(), number, PathDelim);
  // A label without a page gives an empty local path, so the web address ends at /doc/.
  if (!local.empty() && FileExists(host_.settings.Options().docDir + local)) {
    browser_.NavigateTo(host_.settings.Options().docDir + local);
  } else {
    browser_.NavigateTo(host_.settings.WebAddresses().manualWeb + "/doc/" +
                        HelpRelativePath(info.Label(), number, '/'));
  }
}

}  // namespace orv
