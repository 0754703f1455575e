#include "gui/EditorWidget.h"

#include <QDragEnterEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <chrono>

#include "foundation/cp932.h"
#include "gui/EditorPainter.h"
#include "gui/EditorScrollBar.h"
#include "gui/bindings/DesktopScheme.h"

namespace orv {

namespace {

// Japanese monospace faces found on Linux desktops, best first.
const char* const kFallbackFaces[] = {
    "IPAGothic", "IPAゴシック", "Noto Sans Mono CJK JP", "Noto Sans CJK JP",
    "VL Gothic", "TakaoGothic", "Source Han Code JP",    "Noto Sans Mono"};

int ToVirtualKey(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Left:
      return vkLeft;
    case Qt::Key_Right:
      return vkRight;
    case Qt::Key_Up:
      return vkUp;
    case Qt::Key_Down:
      return vkDown;
    case Qt::Key_Home:
      return vkHome;
    case Qt::Key_End:
      return vkEnd;
    case Qt::Key_PageUp:
      return vkPrior;
    case Qt::Key_PageDown:
      return vkNext;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return vkReturn;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return vkTab;
    case Qt::Key_Backspace:
      return vkBack;
    case Qt::Key_Delete:
      return vkDelete;
    case Qt::Key_Insert:
      return vkInsert;
    case Qt::Key_Escape:
      return vkEscape;
    case Qt::Key_Space:
      return vkSpace;
    case Qt::Key_Shift:
      return vkShift;
    case Qt::Key_Control:
      return vkControl;
    case Qt::Key_Alt:
      return vkMenu;
    default:
      break;
  }
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return vkF1 + (qtKey - Qt::Key_F1);
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
    return qtKey;  // the same codes as ASCII
  }
  return 0;
}

TShiftState ToShiftState(Qt::KeyboardModifiers modifiers) {
  TShiftState shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= ssShift;
  if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
  if (modifiers & Qt::AltModifier) shift |= ssAlt;
  return shift;
}

// How long the text has to rest before the highlighter's states are worked out ahead.
constexpr int kScanAheadDelay = 50;  // ms

// UTF-16 length of the decoded bytes (for input-method positions within a row).
int Utf16Length(std::string_view bytes) { return static_cast<int>(Cp932ToUtf16(bytes).size()); }

}  // namespace

EditorWidget::EditorWidget(TEditorEx& editor, QWidget* parent)
    : QAbstractScrollArea(parent), editor_(&editor) {
  Bind();
}

EditorWidget::EditorWidget(QWidget* parent)
    : QAbstractScrollArea(parent),
      ownEditor_(std::make_unique<TEditorEx>()),
      editor_(ownEditor_.get()) {
  Bind();
}

EditorWidget::~EditorWidget() { editor_->RemoveObserver(this); }

void EditorWidget::Bind() {
  setVerticalScrollBar(new EditorScrollBar(Qt::Vertical, this));
  setHorizontalScrollBar(new EditorScrollBar(Qt::Horizontal, this));
  setFrameStyle(QFrame::NoFrame);
  setAttribute(Qt::WA_InputMethodEnabled);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setAcceptDrops(true);
  // The painter covers every pixel it is asked for: no background fill before it.
  viewport()->setAutoFillBackground(false);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  editor_->AddObserver(this);
  lastModified_ = editor_->Modified();
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    if (!syncingScrollBars_) editor_->SetTopRow(value);
  });
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    if (!syncingScrollBars_) editor_->SetLeftCol(value);
  });
  scanAhead_.setSingleShot(true);
  connect(&scanAhead_, &QTimer::timeout, this, &EditorWidget::ScanAhead);
  ApplyFont();
  SyncScrollBars();
}

QFont EditorWidget::ResolveFont(const TEditorProps& props) {
  QString face = QString::fromStdU16String(Cp932ToUtf16(props.FontName));
  QStringList families = QFontDatabase::families();
  if (!families.contains(face, Qt::CaseInsensitive)) {
    for (const char* fallback : kFallbackFaces) {
      QString candidate = QString::fromUtf8(fallback);
      if (families.contains(candidate, Qt::CaseInsensitive)) {
        face = candidate;
        break;
      }
    }
  }
  QFont font(face);
  font.setPixelSize(props.FontHeight);
  font.setStyleHint(QFont::TypeWriter);
  font.setKerning(false);
  font.setBold(props.FontStyle & fsBold);
  font.setItalic(props.FontStyle & fsItalic);
  return font;
}

void EditorWidget::ApplyFont() {
  const TEditorProps& props = editor_->Props();
  std::string key = props.FontName + "/" + std::to_string(props.FontHeight) + "/" +
                    std::to_string(props.FontStyle) + "/" + std::to_string(props.RowSpacing);
  if (key != fontKey_) {
    fontKey_ = key;
    glyphCells_.Clear();
    font_ = ResolveFont(props);
    QFontMetrics metrics(font_);
    // Every character is drawn at its own cell, so the cell follows the wider of a digit and
    // half a full-width character.
    int cell = std::max(metrics.horizontalAdvance(QLatin1Char('0')),
                        (metrics.horizontalAdvance(QChar(0x3042)) + 1) / 2);
    editor_->SetMetrics(cell, metrics.height() + props.RowSpacing);
  }
  setVerticalScrollBarPolicy(props.ShowVScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(props.ShowHScrollBar && !props.WordWrap ? Qt::ScrollBarAlwaysOn
                                                                       : Qt::ScrollBarAlwaysOff);
  editor_->SetViewSize(viewport()->width(), viewport()->height());
}

void EditorWidget::SyncScrollBars() {
  syncingScrollBars_ = true;
  QScrollBar* v = verticalScrollBar();
  v->setRange(0, std::max(0, editor_->RowCount() - 1));
  v->setPageStep(editor_->VisibleRowCount());
  v->setValue(editor_->TopRow());
  int widest = 0;
  if (!editor_->WordWrap()) {
    for (const TDisplayRow& slice : editor_->VisibleDisplayRows(editor_->VisibleRowCount())) {
      widest = std::max(widest, editor_->DisplayColumn(slice.Row, slice.Length));
    }
  }
  QScrollBar* h = horizontalScrollBar();
  h->setRange(0, std::max(editor_->LeftCol(), widest - editor_->VisibleColCount() + 8));
  h->setPageStep(editor_->VisibleColCount());
  h->setValue(editor_->LeftCol());
  syncingScrollBars_ = false;
}

void EditorWidget::EditorChanged(TEditorEx&, unsigned changes) {
  if (changes & ecProps) ApplyFont();
  if (!isVisible()) {
    // A hidden view (the split view while unsplit) keeps no highlighter states warm: it is
    // brought up to date when shown.
    if (changes & ecText) editor_->TakeChangedRows(false);
    shown_ = TShownView{};
    EmitChanges(changes);
    return;
  }
  if ((changes & ecCaret) && hasFocus()) {
    QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle | Qt::ImSurroundingText |
                                           Qt::ImCursorPosition | Qt::ImAnchorPosition |
                                           Qt::ImCurrentSelection);
  }
  SyncScrollBars();
  UpdateChanged(changes);
  scanAhead_.start(kScanAheadDelay);  // any change: the user is at work, not idle
  EmitChanges(changes);
}

// The highlighter's states are worked out ahead of the screen once typing pauses, a slice at a
// time while the program has nothing else to do, so that a jump far down a long text finds
// them ready.
void EditorWidget::ScanAhead() {
  // A key pressed meanwhile waits for the slice: a millisecond at most.
  constexpr int kRowsPerStep = 1000;
  constexpr auto kSlice = std::chrono::milliseconds(1);
  if (!isVisible() || !editor_->Fountain()) return;
  const auto start = std::chrono::steady_clock::now();
  for (int known = editor_->HighlightedRows(); known < editor_->RowCount();) {
    editor_->RowEndState(std::min(known + kRowsPerStep, editor_->RowCount()) - 1);
    const int now = editor_->HighlightedRows();
    if (now <= known) return;
    known = now;
    if (std::chrono::steady_clock::now() - start >= kSlice) {
      scanAhead_.start(0);
      return;
    }
  }
}

void EditorWidget::EmitChanges(unsigned changes) {
  if (changes & ecText) emit textChanged();
  if (changes & ecCaret) emit caretMoved();
  if (editor_->Modified() != lastModified_) {
    lastModified_ = editor_->Modified();
    emit modificationChanged(lastModified_);
  }
}

// The view scrolls through the editor, which says what to repaint: the scroll area's own
// repaint of everything is not wanted.
void EditorWidget::scrollContentsBy(int, int) {}

void EditorWidget::showEvent(QShowEvent* event) {
  QAbstractScrollArea::showEvent(event);
  scanAhead_.start(kScanAheadDelay);
  editor_->SetViewSize(viewport()->width(), viewport()->height());
  SyncScrollBars();
  viewport()->update();
}

void EditorWidget::UpdateChanged(unsigned changes) {
  const TEditorEx& e = *editor_;
  const TShownView now{e.TopRow(),
                       e.TopSubRow(),
                       e.LeftCol(),
                       e.GutterWidth(),
                       e.CaretRow(),
                       e.DisplayColumn(e.CaretRow(), e.CaretCol()),
                       e.PositionOf(e.SelAnchor()).Row,
                       e.HasSelection()};
  const TChangedRows rows = changes & ecText ? editor_->TakeChangedRows() : TChangedRows{};
  const TShownView before = shown_;
  shown_ = now;
  // A region of one rectangle paints fastest: the ruler joins only when its mark moved.
  const QRegion rulerMarks =
      now.caretColumn == before.caretColumn
          ? QRegion()
          : QRegion(RulerMarkRect(before.caretColumn)) + RulerMarkRect(now.caretColumn);
  if (changes & (ecProps | ecFountain | ecMarks) || now.leftCol != before.leftCol ||
      now.gutter != before.gutter || before.topRow < 0 || (rows.Any() && e.WordWrap())) {
    viewport()->update();
    return;
  }
  if (now.topRow != before.topRow || now.topSub != before.topSub) {
    // Scrolled up or down: every row, and of the ruler only where the caret's mark was and is.
    viewport()->update(rulerMarks + RowsRect(e.TopRow(), TChangedRows::RowsToEnd));
    return;
  }
  QRegion dirty;
  if (rows.Any()) dirty += RowsRect(rows.First, rows.Last);
  if (changes & ecCaret) {
    if (before.selection || now.selection) {
      dirty += RowsRect(std::min({before.caretRow, before.anchorRow, now.caretRow, now.anchorRow}),
                        std::max({before.caretRow, before.anchorRow, now.caretRow, now.anchorRow}));
    } else {
      dirty += RowsRect(before.caretRow, before.caretRow);
      dirty += RowsRect(now.caretRow, now.caretRow);
    }
    dirty += rulerMarks;
  }
  if (!dirty.isEmpty()) viewport()->update(dirty);
}

// The ruler's mark of a caret standing at that display column.
QRect EditorWidget::RulerMarkRect(int displayColumn) const {
  const TEditorEx& e = *editor_;
  if (e.RulerHeight() <= 0) return {};
  const int left = e.WordWrap() ? 0 : e.LeftCol();
  const int x = e.TextLeft() + (displayColumn - left) * e.CharWidth();
  return QRect(x - 1, 0, e.CharWidth() + 2, e.RulerHeight());
}

// The band of the viewport that shows rows first..last (to its bottom for RowsToEnd), without
// word wrap.
QRect EditorWidget::RowsRect(int first, int last) const {
  const TEditorEx& e = *editor_;
  if (e.WordWrap()) return viewport()->rect();
  const int top = e.TextTop();
  const int height = viewport()->height();
  const auto yOf = [&](long long row) {
    return static_cast<int>(std::clamp<long long>(
        top + (row - e.TopRow()) * static_cast<long long>(e.RowHeight()), top, height));
  };
  const int y0 = yOf(first);
  const int y1 = last == TChangedRows::RowsToEnd ? height : yOf(static_cast<long long>(last) + 1);
  if (y1 <= y0) return {};
  return QRect(0, y0, viewport()->width(), y1 - y0);
}

void EditorWidget::EditorStatus(TEditorEx&, std::string_view message) {
  emit statusMessage(QString::fromStdU16String(Cp932ToUtf16(message)));
}

// ------------------------------------------------------------------------ operations

void EditorWidget::cut() { editor_->CutToClipboard(); }
void EditorWidget::copy() { editor_->CopyToClipboard(); }
void EditorWidget::paste() { editor_->PasteFromClipboard(); }
void EditorWidget::undo() { editor_->Undo(); }
void EditorWidget::redo() { editor_->Redo(); }
void EditorWidget::selectAll() { editor_->SelectAll(); }

void EditorWidget::TypeUnicode(const QString& text) {
  std::optional<std::string> bytes = Utf16ToCp932(text.toStdU16String());
  if (!bytes) {
    editor_->ShowStatus(TEditorEx::MsgCannotType);
    return;
  }
  editor_->KeyPress(*bytes);
}

void EditorWidget::CommitPreedit() {
  if (preedit_.isEmpty()) return;
  QGuiApplication::inputMethod()->commit();
  if (preedit_.isEmpty()) return;  // the input method committed it through inputMethodEvent
  // The input method did not answer at once: take the composition as it stands and make the
  // input method forget it, so it is never inserted twice.
  QString text = preedit_;
  preedit_.clear();
  QGuiApplication::inputMethod()->reset();
  TypeUnicode(text);
  viewport()->update();
}

// ---------------------------------------------------------------------------- events

bool EditorWidget::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    // Typing and caret keys belong to the editor; Ctrl shortcuts and function keys are left to
    // the window's actions (they add sound cues and the clipboard history).
    auto* key = static_cast<QKeyEvent*>(event);
    int vk = ToVirtualKey(key->key());
    bool ctrlOrAlt = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    bool navigation =
        vk == vkLeft || vk == vkRight || vk == vkUp || vk == vkDown || vk == vkHome || vk == vkEnd;
    bool function = key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35;
    if ((!ctrlOrAlt && !function && key->key() != Qt::Key_Escape) ||
        (navigation && !(key->modifiers() & Qt::AltModifier))) {
      event->accept();
      return true;
    }
  }
  return QAbstractScrollArea::event(event);
}

bool EditorWidget::focusNextPrevChild(bool) { return false; }  // Tab types a tab

void EditorWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  EditorPainter paint(*editor_, painter, font_, viewport()->size(), &glyphCells_,
                      SchemeOf(palette()));
  paint.PaintRows(event->region());
  paint.PaintPreedit(preedit_);
  if (hasFocus()) paint.PaintCaret(CaretRect());
}

void EditorWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  editor_->SetViewSize(viewport()->width(), viewport()->height());
}

void EditorWidget::keyPressEvent(QKeyEvent* event) {
  int vk = ToVirtualKey(event->key());
  TShiftState shift = ToShiftState(event->modifiers());
  if (vk != 0 && !event->isAutoRepeat()) pressedKeys_.insert(vk);
  bool handled = vk != 0 && editor_->KeyDown(vk, shift);
  if (!handled && !event->text().isEmpty() && !(shift & (ssCtrl | ssAlt))) {
    // Enter's "\r" went to KeyPress through KeyDown, unless OnKeyDown swallowed the key.
    if (vk != vkReturn) TypeUnicode(event->text());
    handled = true;
  }
  event->setAccepted(handled);
}

void EditorWidget::keyReleaseEvent(QKeyEvent* event) {
  if (event->isAutoRepeat()) return;
  int vk = ToVirtualKey(event->key());
  // A release whose press went elsewhere (the Enter that closed a dialog) is not ours.
  if (vk != 0 && pressedKeys_.erase(vk)) editor_->KeyUp(vk, ToShiftState(event->modifiers()));
}

void EditorWidget::inputMethodEvent(QInputMethodEvent* event) {
  preedit_ = event->preeditString();
  if (!event->commitString().isEmpty()) TypeUnicode(event->commitString());
  viewport()->update();
  event->accept();
}

QRect EditorWidget::CaretRect() const {
  TPoint caret = editor_->CaretPixel();
  return QRect(caret.X + PreeditCells(preedit_) * editor_->CharWidth(), caret.Y, 2,
               editor_->RowHeight());
}

QVariant EditorWidget::inputMethodQuery(Qt::InputMethodQuery query) const {
  TRowCol caret = editor_->PositionOf(editor_->CaretOffset());
  std::string row = editor_->RowText(caret.Row);
  switch (query) {
    case Qt::ImEnabled:
      return true;
    case Qt::ImCursorRectangle: {
      QRect rect = CaretRect();
      rect.setWidth(1);
      return QRect(viewport()->mapTo(this, rect.topLeft()), rect.size());
    }
    case Qt::ImFont:
      return font_;
    case Qt::ImSurroundingText:
      return QString::fromStdU16String(Cp932ToUtf16(row));
    case Qt::ImCursorPosition:
      return Utf16Length(std::string_view(row).substr(0, static_cast<std::size_t>(caret.Col)));
    case Qt::ImAnchorPosition: {
      TRowCol anchor = editor_->PositionOf(editor_->SelAnchor());
      int col = anchor.Row == caret.Row
                    ? anchor.Col
                    : (anchor.Row < caret.Row ? 0 : static_cast<int>(row.size()));
      return Utf16Length(std::string_view(row).substr(0, static_cast<std::size_t>(col)));
    }
    case Qt::ImCurrentSelection:
      return QString::fromStdU16String(Cp932ToUtf16(editor_->SelText()));
    case Qt::ImHints:
      return static_cast<int>(Qt::ImhMultiLine);
    default:
      return QAbstractScrollArea::inputMethodQuery(query);
  }
}

void EditorWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  CommitPreedit();
  QPoint pos = event->position().toPoint();
  bool extend = event->modifiers() & Qt::ShiftModifier;
  if (editor_->Props().RowSelect && pos.x() < editor_->GutterWidth()) {
    int row = editor_->PositionAtPixel(pos.x(), pos.y()).Row;
    rowDragAnchor_ = extend ? editor_->PositionOf(editor_->SelAnchor()).Row : row;
    editor_->SelectRows(rowDragAnchor_, row);
    rowDragging_ = true;
  } else {
    editor_->SetCaretAtPixel(pos.x(), pos.y(), extend);
    dragging_ = true;
  }
  editor_->SetMouseSelecting(true);
}

void EditorWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  QPoint pos = event->position().toPoint();
  if (rowDragging_) {
    editor_->SelectRows(rowDragAnchor_, editor_->PositionAtPixel(pos.x(), pos.y()).Row);
  } else if (dragging_) {
    editor_->SetCaretAtPixel(pos.x(), pos.y(), true);
  }
}

void EditorWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = rowDragging_ = false;
  editor_->SetMouseSelecting(false);
  viewport()->update();
}

void EditorWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  QPoint pos = event->position().toPoint();
  editor_->SetCaretAtPixel(pos.x(), pos.y(), false);
  editor_->DblClick();
}

void EditorWidget::wheelEvent(QWheelEvent* event) {
  // One row per notch, up when the wheel turns away from the user.
  wheelRemainder_ += event->angleDelta().y();
  int rows = wheelRemainder_ / 120;
  wheelRemainder_ -= rows * 120;
  if (rows != 0) editor_->ScrollBy(-rows);
  if (event->angleDelta().x() != 0 && !editor_->WordWrap()) {
    editor_->SetLeftCol(editor_->LeftCol() - event->angleDelta().x() / 40);
  }
  event->accept();
}

void EditorWidget::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

QObject* EditorWidget::DragSource(const QDropEvent& event) const { return event.source(); }

// Whatever the source proposes, a drop here is a copy: the source keeps what was dragged.
QObject* EditorWidget::CopySource(const QDropEvent& event) const {
  return event.possibleActions() & Qt::CopyAction ? DragSource(event) : nullptr;
}

void EditorWidget::dragMoveEvent(QDragMoveEvent* event) {
  bool accept = false;
  QObject* source = CopySource(*event);
  if (source && editor_->OnDragOver) {
    QPoint pos = event->position().toPoint();
    std::string name = source->objectName().toStdString();
    editor_->OnDragOver(*editor_, pos.x(), pos.y(), name, accept);
  }
  if (accept) event->setDropAction(Qt::CopyAction);
  event->setAccepted(accept);
}

void EditorWidget::dropEvent(QDropEvent* event) {
  QObject* source = CopySource(*event);
  if (!source || !editor_->OnDragDrop) {
    event->ignore();
    return;
  }
  QPoint pos = event->position().toPoint();
  std::string name = source->objectName().toStdString();
  editor_->OnDragDrop(*editor_, pos.x(), pos.y(), name);
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void EditorWidget::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update();
}

void EditorWidget::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  pressedKeys_.clear();
  viewport()->update();
}

}  // namespace orv
