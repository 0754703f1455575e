/*
 * Drives the reference browser tab. An address typed in the combo is navigated to after a cue,
 * with the tool tab brought forward. Each shown page writes its address back into the combo.
 * Sample text, built from the shown local page or from a given file, is inserted at the active
 * editor's selection. Read failures are shown as messages instead of passing on.
 */
#include "reference/BrowserTab.h"

#include "editor/EditorEx.h"
#include "forms/CommandTable.h"
#include "foundation/error.h"
#include "foundation/files.h"
#include "foundation/sjis.h"
#include "platform/IniFile.h"
#include "platform/Ui.h"
#include "reference/Samples.h"
#include "reference/Texts.h"
#include "shell/host/Host.h"
#include "shell/host/HostRegistries.h"

namespace orv {

namespace texts = reference_texts;

namespace {
constexpr TCue kNavigateCue = TCue::Pi;
}  // namespace

TBrowserTab::TBrowserTab(const THost& host) : host_(host) {
  // Keeps the combo in step when the browser reaches a page by any path, not only from the combo.
  browser_.OnPageShown = [this] { cmbURLText = browser_.ShownAddress(); };
}

void TBrowserTab::cmbURLClick() {
  std::string address = Trim(cmbURLText);
  if (address.empty()) return;
  // History keeps the entry exactly as typed, before any part after "|" is cut away.
  browser_.AddToHistory(address);
  // When the address holds a "|", CutToken shortens it, and the rest is trimmed again before
  // navigating.
  if (PosFrom("|", address, 1) > 0) {
    CutToken("|", address);
    address = Trim(address);
  }
  host_.feedback.PlayCue(kNavigateCue);
  host_.window.ShowToolTab("tabBrowser");
  browser_.Navigate(address);
  browser_.TakeFocus();
}

void TBrowserTab::NavigateTo(const std::string& address) {
  cmbURLText = address;
  cmbURLClick();
}

void TBrowserTab::ShowPage(const std::string& address) { browser_.Navigate(address); }

void TBrowserTab::btnGetSourceClick() {
  if (!browser_.ShownIsLocalFile()) {
    host_.feedback.Services().ShowMessage(texts::kLocalSourceOnly);
    return;
  }
  std::string page;
  try {
    page = ReadFileBytes(browser_.ShownAddress());
  } catch (const Error& error) {
    host_.feedback.Services().ShowMessage(error.what());
    return;
  }
  // Replaces the editor's current selection, starting the sample on a new line with a CR LF.
  host_.documents.ActiveEditor().SetSelText("\r\n" + SampleForShownPage(page));
}

void TBrowserTab::InsertSampleOf(const std::string& path) {
  std::string page;
  try {
    page = ReadFileBytes(path);
  } catch (const Error& error) {
    host_.feedback.Services().ShowMessage(error.what());
    return;
  }
  host_.documents.ActiveEditor().SetSelText(texts::kSampleHeading + SampleForCommand(page));
}

}  // namespace orv
