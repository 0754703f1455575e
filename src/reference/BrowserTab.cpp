#include "reference/BrowserTab.h"

#include "editor/EditorEx.h"
#include "foundation/error.h"
#include "foundation/files.h"
#include "foundation/sjis.h"
#include "platform/IniFile.h"
#include "platform/Ui.h"
#include "reference/Samples.h"
#include "reference/Texts.h"
#include "shell/EditorHost.h"

namespace orv {

namespace texts = reference_texts;

namespace {
constexpr int kNavigateCue = 2;
}  // namespace

TBrowserTab::TBrowserTab(TEditorHost& host) : host_(host) {
  browser_.OnPageShown = [this] { cmbURLText = browser_.ShownAddress(); };
}

void TBrowserTab::cmbURLClick() {
  std::string address = Trim(cmbURLText);
  if (address.empty()) return;
  browser_.AddToHistory(address);
  if (PosFrom("|", address, 1) > 0) {
    CutToken("|", address);
    address = Trim(address);
  }
  host_.PlayCue(kNavigateCue);
  host_.ShowToolTab("tabBrowser");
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
    host_.Services().ShowMessage(texts::kLocalSourceOnly);
    return;
  }
  std::string page;
  try {
    page = ReadFileBytes(browser_.ShownAddress());
  } catch (const Error& error) {
    host_.Services().ShowMessage(error.what());
    return;
  }
  host_.ActiveEditor().SetSelText("\r\n" + SampleForShownPage(page));
}

void TBrowserTab::InsertSampleOf(const std::string& path) {
  std::string page;
  try {
    page = ReadFileBytes(path);
  } catch (const Error& error) {
    host_.Services().ShowMessage(error.what());
    return;
  }
  host_.ActiveEditor().SetSelText(texts::kSampleHeading + SampleForCommand(page));
}

}  // namespace orv
