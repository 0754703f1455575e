/*
 * Runs the manual search window. It either searches every manual page under the application's
 * "doc" folder and writes a two-frame result page for the window's browser, or opens a web search
 * in the user's browser. btnFindClick drives a run: SearchRunning disables the button for its
 * length, and SetStatus bumps revision_ and pumps messages so the view can show progress. The
 * window's placement is loaded from the settings file when it is shown and saved there when it is
 * closed.
 */
#include "search/frmFindHelpF.h"

#include <vector>

#include "editor/Keys.h"
#include "forms/CommandTable.h"
#include "foundation/error.h"
#include "foundation/files.h"
#include "foundation/glob.h"
#include "foundation/paths.h"
#include "platform/FileOps.h"
#include "platform/Installation.h"
#include "platform/Ui.h"
#include "search/ManualPages.h"
#include "search/SearchTexts.h"
#include "shell/host/Host.h"
#include "shell/host/HostRegistries.h"

namespace orv {

namespace texts = search_texts;

namespace {

// Enables the search button again however the search ends.
class SearchRunning {
 public:
  // The button is disabled on construction and enabled again in the destructor, also when an
  // exception leaves btnFindClick.
  explicit SearchRunning(bool& enabled) : enabled_(enabled) { enabled_ = false; }
  ~SearchRunning() { enabled_ = true; }
  SearchRunning(const SearchRunning&) = delete;
  SearchRunning& operator=(const SearchRunning&) = delete;

 private:
  bool& enabled_;
};

}  // namespace

TfrmFindHelpF::TfrmFindHelpF(const THost& host) : host_(host) {
  cmbRange.items = {texts::kRangeManual, texts::kRangeOrvanta, texts::kRangeLumira};
  // Manual search is the default range.
  cmbRange.itemIndex = kManual;
  host.window.Commands().Register("mnuFindManual", [this] { mnuFindManualClick(); });
}

void TfrmFindHelpF::mnuFindManualClick() {
  Visible = true;
  FormShow();
  if (OnShow) OnShow();
}

void TfrmFindHelpF::FormShow() {
  // Without a settings file, the placement keeps its built-in values.
  if (TIniFileEx* ini = host_.settings.SettingsFile()) ini->LoadFormPos(Placement);
}

void TfrmFindHelpF::FormClose() {
  Visible = false;
  TIniFileEx* ini = host_.settings.SettingsFile();
  if (!ini) return;
  try {
    ini->SaveFormPos(Placement, &host_.feedback.Services());
  } catch (const Error& error) {
    host_.feedback.Services().ShowMessage(error.what());
  }
}

std::string TfrmFindHelpF::ResultFolder() const {
  const std::string tools = host_.settings.AppPath() + "tools" + PathDelim;
  // Prefers the application's tools folder; otherwise the data folder's tools folder is created if
  // needed.
  if (FolderForProgramFiles(tools)) return tools;
  const std::string data = host_.settings.DataPath() + "tools" + PathDelim;
  ForceDirectories(data);
  return data;
}

void TfrmFindHelpF::SetStatus(std::string text) {
  // The text is stored before OnStatus, so the view reads the new value.
  bar = std::move(text);
  ++revision_;
  if (OnStatus) OnStatus();
  host_.feedback.Services().ProcessMessages();
}

void TfrmFindHelpF::btnFindClick() {
  // Enter in the key field reaches here too while a search runs.
  if (edtKey.text.empty() || !btnFindEnabled) return;
  const std::string typed = edtKey.text;
  SearchRunning running(btnFindEnabled);
  SetStatus("\"" + typed + "\"" + texts::kSearching);
  // Any index other than the two web ranges runs the manual search.
  switch (cmbRange.itemIndex) {
    case kOrvantaWeb:
      WebSearch(host_.settings.WebAddresses().orvantaSite, typed);
      break;
    case kLumiraWeb:
      WebSearch(host_.settings.WebAddresses().lumiraSite, typed);
      break;
    default:
      ManualSearch(typed);
      break;
  }
  ++revision_;
}

void TfrmFindHelpF::WebSearch(const std::string& site, const std::string& typed) {
  host_.feedback.Services().ShellOpen(
      WebSearchAddress(host_.settings.WebAddresses().searchEngine, site, typed));
  SetStatus(texts::kBrowserStarted);
}

void TfrmFindHelpF::ManualSearch(const std::string& typed) {
  const TManualQuery query = ManualQueryOf(typed, chkUpper);
  // A failed listing becomes an empty page list, which yields the no-result page.
  std::vector<std::string> pages = FindFiles(host_.settings.AppPath() + "doc" + PathDelim + "*")
                                       .value_or(std::vector<std::string>{});
  std::erase_if(pages, [](const std::string& page) { return !IsManualPage(page); });
  const std::string total = std::to_string(pages.size());
  std::string rows;
  int hits = 0;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    // The page number is 0-based, so the first status reads "0/N".
    SetStatus(std::to_string(i) + "/" + total + texts::kPageProgress);
    std::string text;
    // A page that cannot be loaded is searched as empty text.
    if (!LoadText(pages[i], text)) text.clear();
    const std::optional<TManualHit> hit = MatchManualPage(std::move(text), query, chkUpper);
    if (!hit) continue;
    rows += ResultRow(pages[i], *hit);
    ++hits;
  }
  // A page that cannot be written is reported: the browser would show the results of an
  // earlier search as those of this one.
  const std::string folder = ResultFolder();
  SaveFileSafely(folder + "menu.htm",
                 TextAsLines(hits > 0 ? ResultPage(query.key, rows) : NoResultPage(query.key)));
  SaveFileSafely(folder + "frame.htm", TextAsLines(FramePage()));
  // frame.htm is written after menu.htm, then loaded.
  browser.Navigate(folder + "frame.htm");
  SetStatus(std::to_string(hits) + texts::kFound);
}

void TfrmFindHelpF::btnBackClick() { browser.Back(); }

void TfrmFindHelpF::edtKeyKeyDown(int& key) {
  if (key != vkReturn) return;
  // Zeroing the key keeps the field from handling Enter itself.
  key = 0;
  btnFindClick();
}

void TfrmFindHelpF::mnuCopyClick() { CopySelection(edtKey, host_.feedback.Services()); }

void TfrmFindHelpF::mnuCutClick() {
  // Only a cut that took text changes the model.
  if (CutSelection(edtKey, host_.feedback.Services())) ++revision_;
}

void TfrmFindHelpF::mnuPasteClick() {
  PasteClipboard(edtKey, host_.feedback.Services(),
                 [this](std::string_view message) { bar = message; });
  ++revision_;
}

}  // namespace orv
