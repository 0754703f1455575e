/*
 * Builds a Qt dialog over the headless TfrmSetting form: a skin list with two strip previews and a
 * read-only description on one page, the tab-bar style checkbox on another. User actions write
 * into the form's fields and run its handlers through Handle, after which ShowModels copies every
 * form field back into the widgets. While ShowModels runs, showing_ is set, so the signals its own
 * setCurrentRow and setChecked raise neither write back into the form nor run lstSkinClick again.
 */
#include "gui/appearance/SkinSettingsDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "appearance/AppearanceTexts.h"
#include "appearance/frmSetting.h"
#include "gui/appearance/SkinImages.h"
#include "gui/bindings/FormDialog.h"
#include "gui/bindings/ItemChoice.h"
#include "gui/bindings/QtUi.h"
#include "platform/Ui.h"

namespace orv {

namespace {

namespace t = appearance_texts;

// A framed, left-aligned label at least 40 pixels high, named so it can be found by object name.
QLabel* Preview(const char* name) {
  auto* preview = new QLabel;
  preview->setObjectName(QString::fromLatin1(name));
  preview->setMinimumHeight(40);
  preview->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  preview->setFrameShape(QFrame::StyledPanel);
  return preview;
}

// An empty path clears the label with a null pixmap without reading any file; StripPreview also
// gives a null pixmap for an unreadable strip, so both cases show nothing.
void ShowPreview(QLabel* preview, const std::string& bitmap) {
  preview->setPixmap(bitmap.empty() ? QPixmap() : StripPreview(PathToQString(bitmap)));
}

}  // namespace

// Raw pointers only: once laid out, the widgets belong to the dialog through Qt's parent chain, so
// destroying c_ frees just this struct.
struct SkinSettingsDialog::Controls {
  QListWidget* lstSkin = nullptr;
  QLabel* imgPrev = nullptr;
  QLabel* imgPrev2 = nullptr;
  QPlainTextEdit* memSkin = nullptr;
  QCheckBox* chkXP = nullptr;
  QPushButton *btnSkinEnum = nullptr, *btnOk = nullptr, *btnCancel = nullptr;
};

// BuildControls must come first, since ShowModels dereferences every pointer in c_.
SkinSettingsDialog::SkinSettingsDialog(TfrmSetting& form, Ui& ui, QWidget* parent)
    : QDialog(parent), form_(form), ui_(ui), c_(std::make_unique<Controls>()) {
  setObjectName(QStringLiteral("frmSetting"));
  setWindowTitle(ToQString(t::kCaption));
  BuildControls();
  resize(560, 400);
  ShowModels();
}

SkinSettingsDialog::~SkinSettingsDialog() = default;

void SkinSettingsDialog::BuildControls() {
  c_->lstSkin = new QListWidget;
  c_->lstSkin->setObjectName(QStringLiteral("lstSkin"));
  c_->lstSkin->setStyleSheet(QStringLiteral("QListWidget::item { height: 24px; }"));
  c_->lstSkin->setMaximumWidth(160);
  c_->btnSkinEnum = FormButton(t::kEnumerate, "btnSkinEnum");
  c_->imgPrev = Preview("imgPrev");
  c_->imgPrev2 = Preview("imgPrev2");
  c_->memSkin = new QPlainTextEdit;
  c_->memSkin->setObjectName(QStringLiteral("memSkin"));
  c_->memSkin->setReadOnly(true);
  c_->chkXP = new QCheckBox(ToQString(t::kXP));
  c_->chkXP->setObjectName(QStringLiteral("chkXP"));
  c_->btnOk = FormButton(t::kOk, "btnOk");
  c_->btnCancel = FormButton(t::kCancel, "btnCancel");

  auto* skinPage = new QWidget;
  auto* list = new QVBoxLayout;
  list->addWidget(c_->lstSkin, 1);
  list->addWidget(c_->btnSkinEnum);
  auto* shown = new QVBoxLayout;
  shown->addWidget(c_->imgPrev);
  shown->addWidget(c_->imgPrev2);
  shown->addWidget(c_->memSkin, 1);
  auto* skinLayout = new QHBoxLayout(skinPage);
  skinLayout->addLayout(list);
  skinLayout->addLayout(shown, 1);

  auto* detailsPage = new QWidget;
  auto* detailsLayout = new QVBoxLayout(detailsPage);
  detailsLayout->addWidget(c_->chkXP);
  detailsLayout->addStretch(1);

  auto* pages = new QTabWidget;
  pages->setObjectName(QStringLiteral("pages"));
  pages->addTab(skinPage, ToQString(t::kSkinPage));
  pages->addTab(detailsPage, ToQString(t::kDetailsPage));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(c_->btnOk);
  buttons->addWidget(c_->btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages, 1);
  layout->addLayout(buttons);

  // OnItemChosen also fires when the current row is clicked again; the row is stored in
  // lstSkinIndex before the handler runs.
  OnItemChosen(*c_->lstSkin, [this](const QModelIndex& chosen) {
    if (showing_) return;
    form_.lstSkinIndex = chosen.row();
    Handle(&TfrmSetting::lstSkinClick);
  });
  // Only records the value; no form handler runs for the checkbox.
  connect(c_->chkXP, &QCheckBox::toggled, this, [this](bool on) {
    if (!showing_) form_.chkXP = on;
  });
  connect(c_->btnSkinEnum, &QPushButton::clicked, this,
          [this] { Handle(&TfrmSetting::btnSkinEnumClick); });
  connect(c_->btnOk, &QPushButton::clicked, this, [this] { Handle(&TfrmSetting::btnOkClick); });
  connect(c_->btnCancel, &QPushButton::clicked, this,
          [this] { Handle(&TfrmSetting::btnCancelClick); });
}

// An exception from the handler is shown through ui_, the widgets are refreshed, and the dialog is
// accepted if the form set CloseRequested.
void SkinSettingsDialog::Handle(void (TfrmSetting::*handler)()) {
  RunFormHandler(*this, form_, handler, ui_, [this] { ShowModels(); });
}

void SkinSettingsDialog::ShowModels() {
  showing_ = true;
  QStringList items;
  for (const std::string& skin : form_.lstSkin) items << PathToQString(skin);
  // Left alone when the names match, so a refresh after a click keeps the user's selection.
  ShowListItems(c_->lstSkin, items);
  c_->lstSkin->setCurrentRow(form_.lstSkinIndex);
  ShowPreview(c_->imgPrev, form_.imgPrev);
  ShowPreview(c_->imgPrev2, form_.imgPrev2);
  QStringList lines;
  for (const std::string& line : form_.memSkin) lines << ToQString(line);
  c_->memSkin->setPlainText(lines.join(QLatin1Char('\n')));
  c_->chkXP->setChecked(form_.chkXP);
  c_->btnOk->setEnabled(form_.btnOkEnabled);
  // Cleared only after every widget is set, so no signal above reaches the form.
  showing_ = false;
}

}  // namespace orv
