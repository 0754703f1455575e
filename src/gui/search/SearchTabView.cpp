/*
 * Shows the headless TSearchTab on the main window's "tabFind" page and sends the user's actions
 * back to it. Build creates the widgets once and wires each one to a tab handler through Handle,
 * which runs it inside MainWindow::Run. Show copies the tab's state into the widgets, and it runs
 * again after every refresh of the window. While Show runs, showing_ stops the widgets' change
 * signals from writing the shown values back into the tab. A list model and a delegate paint the
 * result rows straight from the tab's entries, whose bytes are converted only when a row is drawn.
 */
#include "gui/search/SearchTabView.h"

#include <QAbstractListModel>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "editor/Keys.h"
#include "forms/TextBoxModel.h"
#include "gui/bindings/DesktopScheme.h"
#include "gui/bindings/ItemChoice.h"
#include "gui/bindings/QtUi.h"
#include "gui/bindings/TextBoxBinding.h"
#include "gui/shell/MainWindow.h"
#include "search/SearchTab.h"
#include "search/SearchTexts.h"

namespace orv {

namespace texts = search_texts;

// The entries of the list as the view reads them; converted only when a row is painted.
class FindEntriesModel : public QAbstractListModel {
 public:
  // Holds a reference to the tab's list, so the list must outlive the model; the rows always
  // reflect the list's current items.
  explicit FindEntriesModel(const TListModel& list, QObject* parent)
      : QAbstractListModel(parent), list_(list) {}
  int rowCount(const QModelIndex& parent) const override {
    // A flat list: only the invisible root has children.
    return parent.isValid() ? 0 : static_cast<int>(list_.items.size());
  }
  static constexpr int kBytesRole = Qt::UserRole;  // the entry's Shift-JIS bytes

  QVariant data(const QModelIndex& index, int role) const override {
    // Guards against the list shrinking before the next Reset reaches the view.
    if (index.row() >= static_cast<int>(list_.items.size())) return {};
    const std::string& entry = list_.items[static_cast<std::size_t>(index.row())];
    if (role == kBytesRole) return QByteArray::fromStdString(entry);
    if (role == Qt::DisplayRole) return ToQString(entry);
    return {};
  }
  // The list is changed elsewhere without row signals, so a full reset is the only notice the view
  // gets; Show calls it when the tab's revision changes.
  void Reset() {
    beginResetModel();
    endResetModel();
  }

 private:
  const TListModel& list_;
};

namespace {

// Every row has the same height, which matches setUniformItemSizes on the list.
constexpr int kRowHeight = 20;

constexpr int kNumberLeft = 2;
constexpr int kExcerptLeft = 25;

}  // namespace

// A row: the line number in silver at 2 pixels, the excerpt after it at 25 pixels or, when a
// number shown is wider, just after the widest; selected rows blue with white text, the others
// light yellow and white by turns.
class FindEntryDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // Set by Show from the widest line number in the list, never lower than 25.
  int excerptLeft = kExcerptLeft;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const QByteArray entry = index.data(FindEntriesModel::kBytesRole).toByteArray();
    // The raw entry bytes are split into number and excerpt before either part is converted for
    // display.
    const TFindEntryParts parts =
        SplitFindEntry(std::string_view(entry.constData(), static_cast<std::size_t>(entry.size())));
    // The selected state and an odd-row flag pick the colours; light yellow (255, 255, 200) is the
    // stripe colour passed for odd rows.
    const TStripedRow colours =
        StripedRowColours(option.palette, option.state & QStyle::State_Selected,
                          index.row() % 2 == 1, QColor(255, 255, 200));
    painter->save();
    painter->fillRect(option.rect, colours.background);
    painter->setFont(option.font);
    // Both texts start 2 pixels below the row's top edge.
    const QPoint origin = option.rect.topLeft() + QPoint(0, 2);
    const QRect excerpt(origin + QPoint(excerptLeft, 0), option.rect.bottomRight());
    painter->setPen(colours.text);
    painter->drawText(excerpt, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      ToQString(parts.excerpt));
    painter->setPen(colours.faint);
    painter->drawText(QRect(origin + QPoint(kNumberLeft, 0), option.rect.bottomRight()),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, ToQString(parts.number));
    painter->restore();
  }
  // Keeps the style's width but forces the fixed 20-pixel height.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight};
  }
};

namespace {

// Where the excerpts begin so that no line number shown reaches into them.
int ExcerptLeft(const std::vector<std::string>& entries, const QFontMetrics& metrics) {
  // Counts only the number part of each entry, for example 4 for "1234".
  std::size_t longest = 0;
  for (const std::string& entry : entries) {
    longest = std::max(longest, SplitFindEntry(entry).number.size());
  }
  const int widest = metrics.horizontalAdvance(QString(static_cast<qsizetype>(longest), u'0'));
  // Worked example: 5 digits with '0' 7 pixels wide and an average character width of 7 give 2 +
  // 35 + 7 = 44, so excerpts start at 44; 2 digits give 23, so the 25-pixel default stays.
  return std::max(kExcerptLeft, kNumberLeft + widest + metrics.averageCharWidth());
}

QPushButton* SmallButton(const std::string& caption, const char* name) {
  auto* button = new QPushButton(ToQString(caption));
  button->setObjectName(QString::fromLatin1(name));
  // Tab focus only, so a click on a button does not take the focus from the key box or the list.
  button->setFocusPolicy(Qt::TabFocus);
  button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  button->setMinimumWidth(20);
  return button;
}

}  // namespace

// Parented to the main window, so it lives as long as the window; the first Show fills the widgets
// before any refresh has happened.
SearchTabView::SearchTabView(TSearchTab& tab, MainWindow& window)
    : QObject(&window), tab_(tab), window_(window) {
  Build(*window.ToolTabPage("tabFind"));
  connect(&window_, &MainWindow::refreshed, this, &SearchTabView::Show);
  Show();
}

void SearchTabView::Build(QWidget& page) {
  edtFindKey_ = new QComboBox;
  edtFindKey_->setObjectName(QStringLiteral("edtFindKey"));
  edtFindKey_->setEditable(true);
  // Typed keys are never added as items; the history comes only from tab_.edtFindKeyItems in Show.
  edtFindKey_->setInsertPolicy(QComboBox::NoInsert);
  chkFindLine_ = new QCheckBox(ToQString(texts::kFromRowStart));
  chkFindLine_->setObjectName(QStringLiteral("chkFindLine"));
  chkFindKubetu_ = new QCheckBox(ToQString(texts::kDistinguish));
  chkFindKubetu_->setObjectName(QStringLiteral("chkFindKubetu"));
  lstFind_ = new QListView;
  lstFind_->setObjectName(QStringLiteral("lstFind"));
  lstFind_->setUniformItemSizes(true);
  lstFind_->setSelectionMode(QAbstractItemView::SingleSelection);
  lstFind_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  model_ = new FindEntriesModel(tab_.lstFind, this);
  lstFind_->setModel(model_);
  delegate_ = new FindEntryDelegate(lstFind_);
  lstFind_->setItemDelegate(delegate_);
  // Lets eventFilter catch Return and Enter before the list view handles them.
  lstFind_->installEventFilter(this);

  // Each button is paired with the tab handler its click runs.
  const std::pair<QPushButton*, void (TSearchTab::*)()> buttons[] = {
      {SmallButton(texts::kFindTabButton, "btnFind"), &TSearchTab::btnFindClick},
      {SmallButton(texts::kSortButton, "btnFindSort"), &TSearchTab::btnFindSortClick},
      {SmallButton(texts::kNewButton, "btnNewFind"), &TSearchTab::btnNewFindClick},
      {SmallButton(texts::kLabelButton, "btnEnumLabel"), &TSearchTab::btnEnumLabelClick},
  };
  auto* row = new QHBoxLayout;
  row->setSpacing(2);
  for (const auto& [button, handler] : buttons) {
    row->addWidget(button);
    // The init-capture copies the member pointer into the lambda, so each button keeps its own
    // handler after the loop ends.
    connect(button, &QPushButton::clicked, this, [this, handler = handler] { Handle(handler); });
  }
  auto* layout = new QVBoxLayout(&page);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  layout->addWidget(edtFindKey_);
  layout->addLayout(row);
  layout->addWidget(chkFindLine_);
  layout->addWidget(chkFindKubetu_);
  layout->addWidget(lstFind_, 1);

  // Binds the combo box's line edit to the tab's text box model.
  binding_ = new TextBoxBinding(*edtFindKey_->lineEdit(), tab_.edtFindKey, edtFindKey_, this);
  binding_->refused = [this] {
    window_.Form().SetStatusText(TEditorEx::MsgCannotType);
    // Called outside Run, so the window is refreshed here to show the status text.
    window_.Refresh();
  };
  // The frame's edit commands act on the key box while it has the focus.
  auto command = [this](const char* name) {
    return [this, name] { window_.Run([this, name] { window_.Form().RunCommand(name); }); };
  };
  binding_->cut = command("mnuCut");
  binding_->copy = command("mnuCopy");
  binding_->paste = command("mnuPaste");
  binding_->enter = [this] {
    window_.Run([this] {
      // Enter is passed on as a carriage-return key press, as the tab's own key handler expects.
      std::string key = "\r";
      tab_.edtFindKeyKeyPress(key);
    });
  };
  connect(edtFindKey_, &QComboBox::activated, this, [this](int index) {
    // Picking a history item replaces the key text; a text that cannot be converted becomes an
    // empty string.
    tab_.edtFindKey.SetText(FromQString(edtFindKey_->itemText(index)).value_or(std::string()));
  });
  connect(chkFindLine_, &QCheckBox::toggled, this, [this](bool on) {
    // Ignored while Show sets the box, so only the user's toggles reach the tab.
    if (!showing_) tab_.chkFindLine = on;
  });
  connect(chkFindKubetu_, &QCheckBox::toggled, this, [this](bool on) {
    if (!showing_) tab_.chkFindKubetu = on;
  });
  OnItemChosen(*lstFind_, [this](const QModelIndex& chosen) {
    // Selection changes made by Show itself must not count as a click.
    if (showing_) return;
    // The tab reads the chosen row from itemIndex, so it is set before the click handler runs.
    tab_.lstFind.itemIndex = chosen.row();
    Handle(&TSearchTab::lstFindClick);
  });
  connect(lstFind_, &QListView::doubleClicked, this,
          [this] { Handle(&TSearchTab::lstFindDblClick); });
}

void SearchTabView::Handle(void (TSearchTab::*handler)()) {
  // Run catches the handler's exceptions and refreshes the window afterwards.
  window_.Run([this, handler] { std::invoke(handler, tab_); });
}

bool SearchTabView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lstFind_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      // Only Return and Enter on the list are taken over; they become vkReturn for lstFindKeyDown.
      window_.Run([this] {
        int code = vkReturn;
        tab_.lstFindKeyDown(code);
      });
      // Consumed, so the list view does not act on the key as well.
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void SearchTabView::Show() {
  showing_ = true;
  // shown_ starts at the largest 64-bit value, so the first Show always fills the widgets; later
  // calls rebuild only after the tab's revision has changed.
  if (tab_.Revision() != shown_) {
    shown_ = tab_.Revision();
    QStringList items;
    for (const std::string& item : tab_.edtFindKeyItems) items << ToQString(item);
    QStringList current;
    for (int i = 0; i < edtFindKey_->count(); ++i) current << edtFindKey_->itemText(i);
    // The items are replaced only when they differ, and the typed text is restored afterwards,
    // because clear() would also empty the edit text.
    if (items != current) {
      const QString text = edtFindKey_->currentText();
      edtFindKey_->clear();
      edtFindKey_->addItems(items);
      edtFindKey_->setEditText(text);
    }
    chkFindLine_->setChecked(tab_.chkFindLine);
    chkFindKubetu_->setChecked(tab_.chkFindKubetu);
    // Recomputed before the reset so the repainted rows use the new column position.
    delegate_->excerptLeft = ExcerptLeft(tab_.lstFind.items, lstFind_->fontMetrics());
    model_->Reset();
  }
  // The key text is shown on every call, even when the revision is unchanged.
  binding_->Show();
  const int index = tab_.lstFind.itemIndex;
  // An index outside the rows, such as -1 on an empty list, clears the selection instead.
  if (index >= 0 && index < model_->rowCount({})) {
    lstFind_->setCurrentIndex(model_->index(index));
  } else {
    lstFind_->clearSelection();
  }
  showing_ = false;
}

}  // namespace orv
