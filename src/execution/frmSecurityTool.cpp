/*
 * Backs the security tool window, whose list shows the sections of the INI file at filePath_, one
 * path each. FormShow opens that file and fills the list from it. A click on a list item loads
 * that path and its level into the path box and the level combo. Register and delete change the
 * file at once and then bring the list in line with it. The list, register and delete handlers do
 * nothing until FormShow has opened the file, and again after FormClose has released it.
 */
#include "execution/frmSecurityTool.h"

#include <algorithm>

#include "execution/SecurityRecord.h"
#include "foundation/cp932.h"
#include "foundation/error.h"
#include "foundation/sjis.h"
#include "platform/Ui.h"

namespace orv {

const std::string TfrmSecurityTool::kCaption = "Security Level Tool";
const std::string TfrmSecurityTool::kListLabel = Sjis("現在のセキュリティ一覧");
const std::string TfrmSecurityTool::kPathLabel = Sjis("パス");
const std::string TfrmSecurityTool::kLevelLabel = Sjis("セキュリティレベル");
const std::string TfrmSecurityTool::kRegCaption = Sjis("追加変更");
const std::string TfrmSecurityTool::kDelCaption = Sjis("削除");
const std::string TfrmSecurityTool::kOkCaption = Sjis("設定完了(&O)");

namespace {

// The level a fresh window shows, and the level read for a listed section that has no security
// key.
constexpr const char* kDefaultLevel = "MID";

// A section name is one line of the file: a path with a line break would cut it in two.
bool UsableSectionName(const std::string& name) {
  return !name.empty() && name.find_first_of("\r\n") == std::string::npos;
}

// The file compares section names without regard to case; so does the list.
bool SameSection(const std::string& a, const std::string& b) {
  return ToUpperMb(a) == ToUpperMb(b);
}

}  // namespace

TfrmSecurityTool::TfrmSecurityTool(Ui& ui, std::string filePath)
    : ui_(ui), filePath_(std::move(filePath)) {
  cmbLevel.items = {"HIGH", "MID", "LOW"};
  cmbLevel.text = kDefaultLevel;
}

TfrmSecurityTool::~TfrmSecurityTool() = default;

void TfrmSecurityTool::FormShow() {
  Visible = true;
  file_ = std::make_unique<TIniFileEx>(filePath_);
  lstSecurity.items = file_->ReadSections();
  // Nothing is selected after a reload, so a click before the user picks an item stops at the
  // bounds check below.
  lstSecurity.itemIndex = -1;
}

void TfrmSecurityTool::lstSecurityClick() {
  const int index = lstSecurity.itemIndex;
  // itemIndex is a public field, so -1 or a stale index past the end of the list is ignored here.
  if (!file_ || index < 0 || index >= static_cast<int>(lstSecurity.items.size())) return;
  edtPath = lstSecurity.items[static_cast<std::size_t>(index)];
  cmbLevel.text = file_->ReadString(edtPath, kSecurityKey, kDefaultLevel);
}

void TfrmSecurityTool::btnPathClick() {
  TFileDialogRequest request;
  // When the dialog gives no path, edtPath keeps its current text.
  if (const std::optional<std::string> path = ui_.OpenFileDialog(request)) edtPath = *path;
}

void TfrmSecurityTool::btnRegClick() {
  // An empty or multi-line path is ignored without a message.
  if (!file_ || !UsableSectionName(edtPath)) return;
  try {
    file_->WriteString(edtPath, kSecurityKey, cmbLevel.text);
  } catch (const Error& error) {
    ui_.ShowMessage(error.what());
    return;
  }
  std::vector<std::string>& items = lstSecurity.items;
  // The match ignores case: registering "C:\A.TXT" after "c:\a.txt" updates the level in the file
  // but adds no second list item.
  if (std::none_of(items.begin(), items.end(),
                   [&](const std::string& item) { return SameSection(item, edtPath); })) {
    items.push_back(edtPath);
  }
  // The beep is the only sign of a successful registration.
  ui_.Beep();
}

void TfrmSecurityTool::btnDelClick() {
  // A path the file lacks does nothing, even if the list still shows it.
  if (!file_ || !file_->SectionExists(edtPath)) return;
  try {
    file_->EraseSection(edtPath);
  } catch (const Error& error) {
    ui_.ShowMessage(error.what());
    return;
  }
  // Every list item equal to the path, ignoring case, goes. The selection is cleared because the
  // indexes after it have shifted.
  std::erase_if(lstSecurity.items,
                [&](const std::string& item) { return SameSection(item, edtPath); });
  lstSecurity.itemIndex = -1;
}

void TfrmSecurityTool::btnOkClick() { FormClose(); }

void TfrmSecurityTool::FormClose() {
  Visible = false;
  // Releasing file_ turns the list, register and delete handlers into no-ops until the next
  // FormShow.
  file_.reset();
}

}  // namespace orv
