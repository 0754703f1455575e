#include "gui/EditorWidget.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "editor/RowText.h"
#include "foundation/cp932.h"

namespace orv {

namespace {

QColor ToQColor(TColor colour) {
  return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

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

// The character of a cell run as the screen shows it; nothing for a byte sequence CP932 does
// not define or a control character (a substitute box is drawn instead).
std::optional<QString> Glyph(std::string_view row, int i, int length) {
  unsigned code = static_cast<unsigned char>(row[static_cast<std::size_t>(i)]);
  if (length == 2)
    code = code * 256 + static_cast<unsigned char>(row[static_cast<std::size_t>(i) + 1]);
  char32_t cp = Cp932ToUnicode(code);
  if (cp == kNoCodePoint || cp < 0x20 || cp == 0x7F) return std::nullopt;
  return QString::fromUcs4(&cp, 1);
}

// Cells of a character typed through the input method: two for what CP932 holds in two
// bytes or cannot hold at all, one for the rest.
int PreeditCellsOf(const QString& text) {
  int cells = 0;
  for (char32_t cp : text.toUcs4()) {
    int code = UnicodeToCp932(cp);
    cells += code >= 0 && code <= 0xFF ? 1 : 2;
  }
  return cells;
}

// UTF-16 length of the decoded bytes (for input-method positions within a row).
int Utf16Length(std::string_view bytes) { return static_cast<int>(Cp932ToUtf16(bytes).size()); }

}  // namespace

// The desktop clipboard in Shift-JIS, refusing text CP932 cannot hold.
class EditorWidget::Clipboard : public TEditorClipboard {
 public:
  std::optional<std::string> Text() override {
    std::u16string text = QGuiApplication::clipboard()->text().toStdU16String();
    return Utf16ToCp932(text);
  }
  void SetText(std::string_view bytes) override {
    QGuiApplication::clipboard()->setText(QString::fromStdU16String(Cp932ToUtf16(bytes)));
  }
};

// Paints the display rows of a view; also the canvas of the paint overlay (OnDrawLine).
class EditorWidget::Painter : public TLineCanvas {
 public:
  Painter(EditorWidget& widget, QPainter& painter)
      : widget_(widget), editor_(*widget.editor_), props_(editor_.Props()), p_(painter) {
    metrics_ = std::make_unique<QFontMetrics>(widget.font_);
  }

  void PaintAll(const QRect& area) {
    int top = editor_.TextTop();
    int rowHeight = editor_.RowHeight();
    p_.fillRect(area, ToQColor(props_.BackColor));
    int gutter = editor_.GutterWidth();
    if (gutter > 0)
      p_.fillRect(0, 0, gutter, area.bottom() + 1, ToQColor(props_.LineNumberBkColor));
    int count = (widget_.viewport()->height() - top) / rowHeight + 2;
    caretSlice_ = editor_.DisplayRowOf(editor_.CaretRow(), editor_.CaretCol());
    int y = top;
    for (const TDisplayRow& slice : editor_.VisibleDisplayRows(count)) {
      if (y > area.bottom()) break;
      if (y + rowHeight >= area.top()) PaintRow(slice, y);
      y += rowHeight;
    }
    if (editor_.RulerHeight() > 0) PaintRuler();
    PaintCaretAndPreedit();
  }

  void DrawBytes(int col, std::string_view bytes, TColor color, std::uint8_t style) override {
    if (!overlayRow_) return;
    const TDisplayRow& slice = *overlayRow_;
    int end = slice.Start + slice.Length;
    int size = static_cast<int>(bytes.size());
    for (int i = 0; i < size;) {
      int length = CharLengthIn(bytes, i);
      int byteCol = col + i;
      if (byteCol >= slice.Start && byteCol < end) {
        int display = DisplayColumnIn(rowText_, slice.Start, byteCol, props_.TabWidth);
        int cells = bytes[static_cast<std::size_t>(i)] == '\t' ? 1 : length;
        DrawCell(XOf(display), overlayY_, cells, bytes, i, length,
                 color == clNone ? props_.TextColor : color, props_.BackColor, style);
      }
      i += length;
    }
  }

 private:
  int XOf(int display) const {
    int left = props_.WordWrap ? 0 : editor_.LeftCol();
    return editor_.TextLeft() + (display - left) * editor_.CharWidth();
  }

  void PaintRow(const TDisplayRow& slice, int y) {
    int rowHeight = editor_.RowHeight();
    int cw = editor_.CharWidth();
    rowText_ = editor_.RowText(slice.Row);
    int rowStart = editor_.RowStart(slice.Row);
    int end = slice.Start + slice.Length;

    struct TAttr {
      TColor fg, bg;
      std::uint8_t style;
    };
    std::vector<TAttr> attrs(rowText_.size(),
                             TAttr{props_.TextColor, props_.BackColor, props_.FontStyle});
    editor_.TokenizeRow(slice.Row, [&](int start, int length, int, const TFountainColor* colour) {
      if (!colour) return;
      for (int i = std::max(start, slice.Start); i < std::min(start + length, end); ++i) {
        TAttr& a = attrs[static_cast<std::size_t>(i)];
        if (colour->Color != clNone) a.fg = colour->Color;
        if (colour->BkColor != clNone) a.bg = colour->BkColor;
        a.style = colour->Style;
      }
    });
    int selStart = editor_.SelStart() - rowStart;
    int selEnd = selStart + editor_.SelLength();
    for (int i = std::max(selStart, slice.Start); i < std::min(selEnd, end); ++i) {
      attrs[static_cast<std::size_t>(i)] = {props_.SelectionColor, props_.SelectionBkColor,
                                            attrs[static_cast<std::size_t>(i)].style};
    }

    int display = 0;
    for (int i = slice.Start; i < end;) {
      int length = CharLengthIn(rowText_, i);
      int cells = CellsAt(rowText_, i, display, props_.TabWidth);
      const TAttr& a = attrs[static_cast<std::size_t>(i)];
      int x = XOf(display);
      if (rowText_[static_cast<std::size_t>(i)] == '\t') {
        if (a.bg != props_.BackColor) p_.fillRect(x, y, cells * cw, rowHeight, ToQColor(a.bg));
        if (props_.ShowTabMark) DrawTabMark(x, y);
      } else {
        DrawCell(x, y, cells, rowText_, i, length, a.fg, a.bg, a.style);
      }
      display += cells;
      i += length;
    }
    int x = XOf(display);
    bool lastRow = slice.Row == editor_.RowCount() - 1;
    if (slice.Last && !lastRow && selStart <= end && selEnd > end) {
      p_.fillRect(x, y, cw, rowHeight, ToQColor(props_.SelectionBkColor));  // the selected break
    }
    if (!slice.Last && props_.ShowWrapMark) DrawWrapMark(x, y);
    if (slice.Last && !lastRow && props_.ShowRetMark) DrawRetMark(x, y);
    if (slice.Last && lastRow && props_.ShowEofMark) {
      p_.setFont(widget_.font_);
      p_.setPen(ToQColor(props_.MarkColor));
      p_.drawText(QPointF(x + cw / 2, y + metrics_->ascent()), QStringLiteral("[EOF]"));
    }
    if (props_.ShowUnderline && slice.Row == caretSlice_.Row && slice.Start == caretSlice_.Start) {
      p_.setPen(ToQColor(props_.UnderlineColor));
      p_.drawLine(editor_.GutterWidth(), y + rowHeight - 1, widget_.viewport()->width(),
                  y + rowHeight - 1);
    }
    PaintGutter(slice, y);

    if (editor_.OnDrawLine && !editor_.MouseSelecting()) {
      TDrawLineInfo info;
      info.Row = slice.Row;
      info.Text = rowText_;
      info.SegmentStart = slice.Start;
      info.SegmentLength = slice.Length;
      info.TextLeft = XOf(0);
      info.Top = y;
      info.Height = rowHeight;
      info.CharWidth = cw;
      overlayRow_ = &slice;
      overlayY_ = y;
      editor_.OnDrawLine(editor_, info, *this);
      overlayRow_ = nullptr;
    }
  }

  void DrawCell(int x, int y, int cells, std::string_view text, int i, int length, TColor fg,
                TColor bg, std::uint8_t style) {
    int cw = editor_.CharWidth();
    int rowHeight = editor_.RowHeight();
    p_.fillRect(x, y, cells * cw, rowHeight, ToQColor(bg));
    std::optional<QString> glyph = Glyph(text, i, length);
    if (!glyph) {
      // Bytes that are not a CP932 character stay in the text; the screen shows a box.
      p_.setPen(ToQColor(props_.MarkColor));
      p_.drawRect(x + 1, y + 2, cells * cw - 3, rowHeight - 5);
      return;
    }
    p_.setFont(StyledFont(style));
    p_.setPen(ToQColor(fg));
    p_.drawText(QPointF(x, y + metrics_->ascent() + props_.RowSpacing / 2), *glyph);
  }

  QFont StyledFont(std::uint8_t style) const {
    QFont font = widget_.font_;
    font.setBold(style & fsBold);
    font.setItalic(style & fsItalic);
    font.setUnderline(style & fsUnderline);
    font.setStrikeOut(style & fsStrikeOut);
    return font;
  }

  void DrawTabMark(int x, int y) {
    int cw = editor_.CharWidth();
    int mid = y + editor_.RowHeight() / 2;
    p_.setPen(ToQColor(props_.MarkColor));
    p_.drawLine(x + 1, mid - 3, x + cw - 3, mid);
    p_.drawLine(x + cw - 3, mid, x + 1, mid + 3);
  }

  void DrawRetMark(int x, int y) {
    int cw = editor_.CharWidth();
    int h = editor_.RowHeight();
    int cx = x + cw / 2;
    p_.setPen(ToQColor(props_.MarkColor));
    p_.drawLine(cx, y + 4, cx, y + h - 4);
    p_.drawLine(cx, y + h - 4, cx - 3, y + h - 7);
    p_.drawLine(cx, y + h - 4, cx + 3, y + h - 7);
  }

  void DrawWrapMark(int x, int y) {
    int cw = editor_.CharWidth();
    int mid = y + editor_.RowHeight() / 2;
    p_.setPen(ToQColor(props_.MarkColor));
    p_.drawLine(x + cw - 2, mid - 3, x + 2, mid);
    p_.drawLine(x + 2, mid, x + cw - 2, mid + 3);
  }

  void PaintGutter(const TDisplayRow& slice, int y) {
    if (slice.Start != 0) return;
    int cw = editor_.CharWidth();
    int gutter = editor_.GutterWidth();
    p_.setFont(widget_.font_);
    if (props_.ShowLineNumbers) {
      p_.setPen(ToQColor(props_.LineNumberColor));
      QRect box(cw + 4, y, gutter - cw - 4 - cw / 2, editor_.RowHeight());
      p_.drawText(box, Qt::AlignRight | Qt::AlignVCenter, QString::number(slice.Row + 1));
    }
    std::uint16_t marks = editor_.RowMarks(slice.Row);
    if (marks) {
      int mark = 0;
      while (!(marks & (1u << mark))) ++mark;
      QFont bold = widget_.font_;
      bold.setBold(true);
      p_.setFont(bold);
      p_.setPen(ToQColor(props_.RowMarkColor));
      p_.drawText(QRect(1, y, cw + 2, editor_.RowHeight()), Qt::AlignCenter, QString::number(mark));
    }
  }

  void PaintRuler() {
    int height = editor_.RulerHeight();
    int width = widget_.viewport()->width();
    int cw = editor_.CharWidth();
    p_.fillRect(0, 0, width, height, ToQColor(props_.RulerBkColor));
    p_.setPen(ToQColor(props_.RulerColor));
    p_.drawLine(0, height - 1, width, height - 1);
    QFont small = widget_.font_;
    small.setPixelSize(std::max(8, height * 2 / 3 - 2));
    p_.setFont(small);
    int left = props_.WordWrap ? 0 : editor_.LeftCol();
    for (int c = left; XOf(c) < width; ++c) {
      int x = XOf(c);
      int tick = c % 10 == 0 ? height / 2 : (c % 5 == 0 ? height / 3 : height / 6);
      p_.drawLine(x, height - 1 - tick, x, height - 1);
      if (c % 10 == 0 && c > 0) p_.drawText(QPointF(x + 2, height / 2), QString::number(c));
    }
    int caretCol = editor_.DisplayColumn(editor_.CaretRow(), editor_.CaretCol());
    p_.fillRect(XOf(caretCol), height / 2, cw, height / 2 - 1, ToQColor(props_.RulerColor));
    p_.fillRect(0, 0, editor_.GutterWidth(), height, ToQColor(props_.RulerBkColor));
  }

  void PaintCaretAndPreedit() {
    QPoint caret(editor_.CaretPixel().X, editor_.CaretPixel().Y);
    int cw = editor_.CharWidth();
    int h = editor_.RowHeight();
    if (!widget_.preedit_.isEmpty()) {
      int x = caret.x();
      QFont font = widget_.font_;
      font.setUnderline(true);
      p_.setFont(font);
      for (char32_t cp : widget_.preedit_.toUcs4()) {
        int cells = PreeditCellsOf(QString::fromUcs4(&cp, 1));
        p_.fillRect(x, caret.y(), cells * cw, h, ToQColor(props_.BackColor));
        p_.setPen(ToQColor(props_.TextColor));
        p_.drawText(QPointF(x, caret.y() + metrics_->ascent() + props_.RowSpacing / 2),
                    QString::fromUcs4(&cp, 1));
        x += cells * cw;
      }
    }
    if (widget_.hasFocus()) p_.fillRect(widget_.CaretRect(), ToQColor(props_.TextColor));
  }

  EditorWidget& widget_;
  TEditorEx& editor_;
  const TEditorProps& props_;
  QPainter& p_;
  std::unique_ptr<QFontMetrics> metrics_;
  std::string rowText_;
  TDisplayRow caretSlice_;
  const TDisplayRow* overlayRow_ = nullptr;
  int overlayY_ = 0;
};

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

EditorWidget::~EditorWidget() {
  editor_->RemoveObserver(this);
  editor_->SetClipboard(nullptr);
}

void EditorWidget::Bind() {
  clipboard_ = std::make_unique<Clipboard>();
  setFrameStyle(QFrame::NoFrame);
  setAttribute(Qt::WA_InputMethodEnabled);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setAcceptDrops(true);
  editor_->SetClipboard(clipboard_.get());
  editor_->AddObserver(this);
  lastModified_ = editor_->Modified();
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    if (!syncingScrollBars_) editor_->SetTopRow(value);
  });
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    if (!syncingScrollBars_) editor_->SetLeftCol(value);
  });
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
  if ((changes & ecCaret) && hasFocus()) {
    QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle | Qt::ImSurroundingText |
                                           Qt::ImCursorPosition | Qt::ImAnchorPosition |
                                           Qt::ImCurrentSelection);
  }
  SyncScrollBars();
  viewport()->update();
  if (changes & ecText) emit textChanged();
  if (changes & ecCaret) emit caretMoved();
  if (editor_->Modified() != lastModified_) {
    lastModified_ = editor_->Modified();
    emit modificationChanged(lastModified_);
  }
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
  Painter(*this, painter).PaintAll(event->rect());
}

void EditorWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  editor_->SetViewSize(viewport()->width(), viewport()->height());
}

void EditorWidget::keyPressEvent(QKeyEvent* event) {
  int vk = ToVirtualKey(event->key());
  TShiftState shift = ToShiftState(event->modifiers());
  bool handled = vk != 0 && editor_->KeyDown(vk, shift);
  if (!handled && !event->text().isEmpty() && !(shift & (ssCtrl | ssAlt))) {
    TypeUnicode(event->text());
    handled = true;
  }
  event->setAccepted(handled);
}

void EditorWidget::keyReleaseEvent(QKeyEvent* event) {
  if (event->isAutoRepeat()) return;
  int vk = ToVirtualKey(event->key());
  if (vk != 0) editor_->KeyUp(vk, ToShiftState(event->modifiers()));
}

void EditorWidget::inputMethodEvent(QInputMethodEvent* event) {
  preedit_ = event->preeditString();
  if (!event->commitString().isEmpty()) TypeUnicode(event->commitString());
  viewport()->update();
  event->accept();
}

int EditorWidget::PreeditCells() const { return PreeditCellsOf(preedit_); }

QRect EditorWidget::CaretRect() const {
  TPoint caret = editor_->CaretPixel();
  return QRect(caret.X + PreeditCells() * editor_->CharWidth(), caret.Y, 2, editor_->RowHeight());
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

void EditorWidget::dragMoveEvent(QDragMoveEvent* event) {
  bool accept = false;
  if (event->source() && editor_->OnDragOver) {
    QPoint pos = event->position().toPoint();
    std::string name = event->source()->objectName().toStdString();
    editor_->OnDragOver(*editor_, pos.x(), pos.y(), name, accept);
  }
  event->setAccepted(accept);
}

void EditorWidget::dropEvent(QDropEvent* event) {
  if (!event->source() || !editor_->OnDragDrop) {
    event->ignore();
    return;
  }
  QPoint pos = event->position().toPoint();
  std::string name = event->source()->objectName().toStdString();
  editor_->OnDragDrop(*editor_, pos.x(), pos.y(), name);
  event->acceptProposedAction();
}

void EditorWidget::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update();
}

void EditorWidget::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

}  // namespace orv
