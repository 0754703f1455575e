/*
 * A Qt dialog over the headless TfrmMixFile form. BuildControls makes the widgets and layout,
 * Connect routes user changes into the form's fields and clicks into its handlers, and ShowModels
 * copies the form's state back into the widgets. showing_ is raised while ShowModels runs, so the
 * signals its setChecked calls emit change nothing in the form. Button handlers run through
 * RunFormHandler with ShowModels as the callback. Files dropped from the desktop go to
 * lstMixDropFiles, and any exception it throws is shown as a message.
 */
#include "gui/builder/MixFileDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>
#include <functional>
#include <optional>

#include "builder/BuilderTexts.h"
#include "builder/frmMixFile.h"
#include "gui/bindings/FormDialog.h"
#include "gui/bindings/QtUi.h"
#include "platform/Ui.h"

namespace orv {

namespace {

namespace t = builder_texts;

// The file list: it takes files dropped from the desktop.
class FileDropList : public QListWidget {
 public:
  // Item views receive drops on their viewport, so both the list and the viewport accept them.
  explicit FileDropList(std::function<void(std::vector<std::string>)> dropped)
      : dropped_(std::move(dropped)) {
    setDragDropMode(QAbstractItemView::DropOnly);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
  }

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override { AcceptFiles(event); }
  void dragMoveEvent(QDragMoveEvent* event) override { AcceptFiles(event); }
  // URLs that are not local files and paths without a CP932 form are skipped silently. The drop is
  // accepted even when nothing usable remains, but the callback runs only for at least one file.
  void dropEvent(QDropEvent* event) override {
    std::vector<std::string> files;
    for (const QUrl& url : event->mimeData()->urls()) {
      if (!url.isLocalFile()) continue;
      if (std::optional<std::string> path = PathFromQString(url.toLocalFile())) {
        files.push_back(std::move(*path));
      }
    }
    event->acceptProposedAction();
    if (!files.empty()) dropped_(std::move(files));
  }

 private:
  // Any drag carrying URLs is accepted while entering and moving; which of them are files is
  // sorted out only on the drop.
  static void AcceptFiles(QDropEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
  }

  std::function<void(std::vector<std::string>)> dropped_;
};

}  // namespace

struct MixFileDialog::Controls {
  QButtonGroup* radioExe = nullptr;
  QCheckBox* chkPackFile = nullptr;
  QListWidget* lstMix = nullptr;
  QCheckBox* chkUsePath = nullptr;
  QLineEdit* edtBasicPath = nullptr;
  QPushButton *btnHelpRuntime = nullptr, *btnClear = nullptr, *btnFileAdd = nullptr,
              *btnLoadList = nullptr, *btnSaveList = nullptr, *btnOK = nullptr, *btnHelp = nullptr,
              *btnClose = nullptr;
};

MixFileDialog::MixFileDialog(TfrmMixFile& form, Ui& ui, QWidget* parent)
    : QDialog(parent), form_(form), ui_(ui), c_(std::make_unique<Controls>()) {
  setObjectName(QStringLiteral("frmMixFile"));
  setWindowTitle(ToQString(t::kCaption));
  BuildControls();
  Connect();
  setFixedSize(643, 441);
  ShowModels();
}

MixFileDialog::~MixFileDialog() = default;

void MixFileDialog::BuildControls() {
  auto* kinds = new QGroupBox(ToQString(t::kKindsCaption));
  kinds->setObjectName(QStringLiteral("radioExe"));
  auto* kindsLayout = new QVBoxLayout(kinds);
  c_->radioExe = new QButtonGroup(this);
  // Each button's id is its index in radioExe.items, so a clicked id is stored directly as
  // itemIndex.
  for (std::size_t i = 0; i < form_.radioExe.items.size(); ++i) {
    auto* radio = new QRadioButton(ToQString(form_.radioExe.items[i]));
    radio->setObjectName(QStringLiteral("radioExe%1").arg(i));
    c_->radioExe->addButton(radio, static_cast<int>(i));
    kindsLayout->addWidget(radio);
  }
  c_->btnHelpRuntime = FormButton("?", "btnHelpRuntime");
  c_->btnHelpRuntime->setFixedWidth(28);
  c_->chkPackFile = new QCheckBox(ToQString(t::kPackFile));
  c_->chkPackFile->setObjectName(QStringLiteral("chkPackFile"));

  c_->lstMix = new FileDropList([this](std::vector<std::string> files) {
    try {
      form_.lstMixDropFiles(files);
    } catch (const std::exception& error) {
      ui_.ShowMessage(error.what());
    }
    // Runs whether or not the form threw, so the list always shows the form's own list afterwards.
    ShowModels();
  });
  c_->lstMix->setObjectName(QStringLiteral("lstMix"));
  c_->btnClear = FormButton(t::kClear, "btnClear");
  c_->btnFileAdd = FormButton(t::kFileAdd, "btnFileAdd");
  c_->chkUsePath = new QCheckBox(ToQString(t::kUsePath));
  c_->chkUsePath->setObjectName(QStringLiteral("chkUsePath"));
  c_->edtBasicPath = new QLineEdit;
  c_->edtBasicPath->setObjectName(QStringLiteral("edtBasicPath"));
  c_->btnLoadList = FormButton(t::kLoadList, "btnLoadList");
  c_->btnSaveList = FormButton(t::kSaveList, "btnSaveList");
  c_->btnOK = FormButton(t::kOk, "btnOK");
  c_->btnHelp = FormButton(t::kHelp, "btnHelp");
  c_->btnClose = FormButton(t::kClose, "btnClose");

  kinds->setMinimumWidth(290);
  auto* left = new QVBoxLayout;
  auto* kindRow = new QHBoxLayout;
  kindRow->addWidget(kinds, 1);
  kindRow->addWidget(c_->btnHelpRuntime, 0, Qt::AlignTop);
  left->addLayout(kindRow);
  left->addWidget(c_->chkPackFile);
  left->addStretch(1);
  auto* bottomButtons = new QHBoxLayout;
  bottomButtons->addWidget(c_->btnOK);
  bottomButtons->addWidget(c_->btnHelp);
  bottomButtons->addWidget(c_->btnClose);
  left->addLayout(bottomButtons);

  auto* right = new QVBoxLayout;
  auto* hint = new QLabel(ToQString(t::kDropHint));
  hint->setObjectName(QStringLiteral("Label2"));
  hint->setWordWrap(true);
  right->addWidget(hint);
  right->addWidget(c_->lstMix, 1);
  auto* listButtons = new QHBoxLayout;
  listButtons->addWidget(c_->btnClear);
  listButtons->addWidget(c_->btnFileAdd);
  listButtons->addStretch(1);
  right->addLayout(listButtons);
  right->addWidget(c_->chkUsePath);
  auto* pathRow = new QHBoxLayout;
  auto* pathLabel = new QLabel(ToQString(t::kBasicPath));
  pathLabel->setObjectName(QStringLiteral("Label1"));
  pathRow->addWidget(pathLabel);
  pathRow->addWidget(c_->edtBasicPath, 1);
  right->addLayout(pathRow);
  auto* listFileRow = new QHBoxLayout;
  listFileRow->addStretch(1);
  listFileRow->addWidget(c_->btnLoadList);
  listFileRow->addWidget(c_->btnSaveList);
  right->addLayout(listFileRow);

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 0);
  layout->addLayout(right, 1);
}

void MixFileDialog::Connect() {
  connect(c_->radioExe, &QButtonGroup::idClicked, this, [this](int id) {
    if (!showing_) form_.radioExe.itemIndex = id;
  });
  connect(c_->chkPackFile, &QCheckBox::toggled, this, [this](bool on) {
    if (!showing_) form_.chkPackFile = on;
  });
  connect(c_->chkUsePath, &QCheckBox::toggled, this, [this](bool on) {
    if (!showing_) form_.chkUsePath = on;
  });
  // textEdited fires for user edits only. A refused text is replaced by the form's unchanged value
  // through ShowModels.
  connect(c_->edtBasicPath, &QLineEdit::textEdited, this, [this](const QString& text) {
    // A character Shift-JIS cannot hold is refused, as the editor refuses it.
    if (std::optional<std::string> bytes = FromQString(text)) {
      form_.edtBasicPath = *bytes;
    } else {
      ShowModels();
    }
  });
  // Pairs each button with the form's click handler, so all eight are wired by the one loop below.
  const std::pair<QPushButton*, void (TfrmMixFile::*)()> buttons[] = {
      {c_->btnHelpRuntime, &TfrmMixFile::btnHelpRuntimeClick},
      {c_->btnClear, &TfrmMixFile::btnClearClick},
      {c_->btnFileAdd, &TfrmMixFile::btnFileAddClick},
      {c_->btnLoadList, &TfrmMixFile::btnLoadListClick},
      {c_->btnSaveList, &TfrmMixFile::btnSaveListClick},
      {c_->btnOK, &TfrmMixFile::btnOKClick},
      {c_->btnHelp, &TfrmMixFile::btnHelpClick},
      {c_->btnClose, &TfrmMixFile::btnCloseClick},
  };
  for (const auto& [button, handler] : buttons) {
    connect(button, &QPushButton::clicked, this, [this, handler] { Handle(handler); });
  }
}

void MixFileDialog::Handle(void (TfrmMixFile::*handler)()) {
  RunFormHandler(*this, form_, handler, ui_, [this] { ShowModels(); });
}

void MixFileDialog::ShowModels() {
  showing_ = true;
  // An itemIndex with no matching button leaves the radio checks as they are.
  if (QAbstractButton* radio = c_->radioExe->button(form_.radioExe.itemIndex)) {
    radio->setChecked(true);
  }
  c_->chkPackFile->setChecked(form_.chkPackFile);
  c_->chkUsePath->setChecked(form_.chkUsePath);
  QStringList items;
  for (const std::string& item : form_.lstMix) items << PathToQString(item);
  ShowListItems(c_->lstMix, items);
  // An equal text is left alone, so the field's cursor is not reset while the user types.
  const QString basicPath = PathToQString(form_.edtBasicPath);
  if (c_->edtBasicPath->text() != basicPath) c_->edtBasicPath->setText(basicPath);
  showing_ = false;
}

}  // namespace orv
