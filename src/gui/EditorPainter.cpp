#include "gui/EditorPainter.h"

#include <QPainter>
#include <algorithm>
#include <optional>
#include <vector>

#include "editor/RowText.h"
#include "foundation/cp932.h"

namespace orv {

namespace {

QColor ToQColor(TColor colour) {
  return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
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

}  // namespace

int PreeditCells(const QString& text) {
  int cells = 0;
  for (char32_t cp : text.toUcs4()) {
    int code = UnicodeToCp932(cp);
    cells += code >= 0 && code <= 0xFF ? 1 : 2;
  }
  return cells;
}

EditorPainter::EditorPainter(TEditorEx& editor, QPainter& painter, const QFont& font,
                             QSize viewport)
    : editor_(editor),
      props_(editor.Props()),
      p_(painter),
      font_(font),
      metrics_(font),
      viewport_(viewport) {}

void EditorPainter::PaintRows(const QRect& area) {
  int top = editor_.TextTop();
  int rowHeight = editor_.RowHeight();
  p_.fillRect(area, ToQColor(props_.BackColor));
  int gutter = editor_.GutterWidth();
  if (gutter > 0) p_.fillRect(0, 0, gutter, area.bottom() + 1, ToQColor(props_.LineNumberBkColor));
  int count = (viewport_.height() - top) / rowHeight + 2;
  caretSlice_ = editor_.DisplayRowOf(editor_.CaretRow(), editor_.CaretCol());
  int y = top;
  for (const TDisplayRow& slice : editor_.VisibleDisplayRows(count)) {
    if (y > area.bottom()) break;
    if (y + rowHeight >= area.top()) {
      PaintRow(slice, y);
      PaintOverlay(slice, y);
    }
    y += rowHeight;
  }
  if (editor_.RulerHeight() > 0) PaintRuler();
}

void EditorPainter::PaintPreedit(const QString& preedit) {
  if (preedit.isEmpty()) return;
  TPoint caret = editor_.CaretPixel();
  int cw = editor_.CharWidth();
  int x = caret.X;
  QFont font = font_;
  font.setUnderline(true);
  p_.setFont(font);
  for (char32_t cp : preedit.toUcs4()) {
    QString character = QString::fromUcs4(&cp, 1);
    int cells = PreeditCells(character);
    FillCells(x, caret.Y, cells, props_.BackColor);
    p_.setPen(ToQColor(props_.TextColor));
    p_.drawText(QPointF(x, caret.Y + metrics_.ascent() + props_.RowSpacing / 2), character);
    x += cells * cw;
  }
}

void EditorPainter::PaintCaret(const QRect& caret) {
  p_.fillRect(caret, ToQColor(props_.TextColor));
}

void EditorPainter::DrawBytes(int col, std::string_view bytes, TColor color, std::uint8_t style) {
  if (!overlayRow_) return;
  const TDisplayRow& slice = *overlayRow_;
  int end = slice.Start + slice.Length;
  int size = static_cast<int>(bytes.size());
  for (int i = 0; i < size;) {
    int length = CharLengthIn(bytes, i);
    int byteCol = col + i;
    // A tab has no glyph to draw.
    if (byteCol >= slice.Start && byteCol < end && bytes[static_cast<std::size_t>(i)] != '\t') {
      int display = DisplayColumnIn(rowText_, slice.Start, byteCol, props_.TabWidth);
      DrawGlyph(XOf(display), overlayY_, length, bytes, i, length,
                color == clNone ? props_.TextColor : color, style);
    }
    i += length;
  }
}

int EditorPainter::XOf(int display) const {
  int left = props_.WordWrap ? 0 : editor_.LeftCol();
  return editor_.TextLeft() + (display - left) * editor_.CharWidth();
}

void EditorPainter::PaintRow(const TDisplayRow& slice, int y) {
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
      if (a.bg != props_.BackColor) FillCells(x, y, cells, a.bg);
      if (props_.ShowTabMark) DrawTabMark(x, y);
    } else {
      FillCells(x, y, cells, a.bg);  // also clips a wide fallback glyph of the cell before
      DrawGlyph(x, y, cells, rowText_, i, length, a.fg, a.style);
    }
    display += cells;
    i += length;
  }
  int x = XOf(display);
  bool lastRow = slice.Row == editor_.RowCount() - 1;
  if (slice.Last && !lastRow && selStart <= end && selEnd > end) {
    FillCells(x, y, 1, props_.SelectionBkColor);  // the selected line break
  }
  if (!slice.Last && props_.ShowWrapMark) DrawWrapMark(x, y);
  if (slice.Last && !lastRow && props_.ShowRetMark) DrawRetMark(x, y);
  if (slice.Last && lastRow && props_.ShowEofMark) {
    p_.setFont(font_);
    p_.setPen(ToQColor(props_.MarkColor));
    p_.drawText(QPointF(x + cw / 2, y + metrics_.ascent()), QStringLiteral("[EOF]"));
  }
  if (props_.ShowUnderline && slice.Row == caretSlice_.Row && slice.Start == caretSlice_.Start) {
    p_.setPen(ToQColor(props_.UnderlineColor));
    p_.drawLine(editor_.GutterWidth(), y + rowHeight - 1, viewport_.width(), y + rowHeight - 1);
  }
  PaintGutter(slice, y);
}

void EditorPainter::PaintOverlay(const TDisplayRow& slice, int y) {
  if (!editor_.OnDrawLine || editor_.MouseSelecting()) return;
  TDrawLineInfo info;
  info.Row = slice.Row;
  info.Text = rowText_;
  info.SegmentStart = slice.Start;
  info.SegmentLength = slice.Length;
  info.TextLeft = XOf(0);
  info.Top = y;
  info.Height = editor_.RowHeight();
  info.CharWidth = editor_.CharWidth();
  overlayRow_ = &slice;
  overlayY_ = y;
  editor_.OnDrawLine(editor_, info, *this);
  overlayRow_ = nullptr;
}

void EditorPainter::FillCells(int x, int y, int cells, TColor color) {
  p_.fillRect(x, y, cells * editor_.CharWidth(), editor_.RowHeight(), ToQColor(color));
}

void EditorPainter::DrawGlyph(int x, int y, int cells, std::string_view text, int i, int length,
                              TColor color, std::uint8_t style) {
  std::optional<QString> glyph = Glyph(text, i, length);
  if (!glyph) {
    // Bytes that are not a CP932 character stay in the text; the screen shows a box.
    p_.setPen(ToQColor(props_.MarkColor));
    p_.drawRect(x + 1, y + 2, cells * editor_.CharWidth() - 3, editor_.RowHeight() - 5);
    return;
  }
  p_.setFont(StyledFont(style));
  p_.setPen(ToQColor(color));
  p_.drawText(QPointF(x, y + metrics_.ascent() + props_.RowSpacing / 2), *glyph);
}

QFont EditorPainter::StyledFont(std::uint8_t style) const {
  QFont font = font_;
  font.setBold(style & fsBold);
  font.setItalic(style & fsItalic);
  font.setUnderline(style & fsUnderline);
  font.setStrikeOut(style & fsStrikeOut);
  return font;
}

void EditorPainter::DrawTabMark(int x, int y) {
  int cw = editor_.CharWidth();
  int mid = y + editor_.RowHeight() / 2;
  p_.setPen(ToQColor(props_.MarkColor));
  p_.drawLine(x + 1, mid - 3, x + cw - 3, mid);
  p_.drawLine(x + cw - 3, mid, x + 1, mid + 3);
}

void EditorPainter::DrawRetMark(int x, int y) {
  int cw = editor_.CharWidth();
  int h = editor_.RowHeight();
  int cx = x + cw / 2;
  p_.setPen(ToQColor(props_.MarkColor));
  p_.drawLine(cx, y + 4, cx, y + h - 4);
  p_.drawLine(cx, y + h - 4, cx - 3, y + h - 7);
  p_.drawLine(cx, y + h - 4, cx + 3, y + h - 7);
}

void EditorPainter::DrawWrapMark(int x, int y) {
  int cw = editor_.CharWidth();
  int mid = y + editor_.RowHeight() / 2;
  p_.setPen(ToQColor(props_.MarkColor));
  p_.drawLine(x + cw - 2, mid - 3, x + 2, mid);
  p_.drawLine(x + 2, mid, x + cw - 2, mid + 3);
}

void EditorPainter::PaintGutter(const TDisplayRow& slice, int y) {
  if (slice.Start != 0) return;
  int cw = editor_.CharWidth();
  int gutter = editor_.GutterWidth();
  p_.setFont(font_);
  if (props_.ShowLineNumbers) {
    p_.setPen(ToQColor(props_.LineNumberColor));
    QRect box(cw + 4, y, gutter - cw - 4 - cw / 2, editor_.RowHeight());
    p_.drawText(box, Qt::AlignRight | Qt::AlignVCenter, QString::number(slice.Row + 1));
  }
  std::uint16_t marks = editor_.RowMarks(slice.Row);
  if (marks) {
    int mark = 0;
    while (!(marks & (1u << mark))) ++mark;
    QFont bold = font_;
    bold.setBold(true);
    p_.setFont(bold);
    p_.setPen(ToQColor(props_.RowMarkColor));
    p_.drawText(QRect(1, y, cw + 2, editor_.RowHeight()), Qt::AlignCenter, QString::number(mark));
  }
}

void EditorPainter::PaintRuler() {
  int height = editor_.RulerHeight();
  int width = viewport_.width();
  int cw = editor_.CharWidth();
  p_.fillRect(0, 0, width, height, ToQColor(props_.RulerBkColor));
  p_.setPen(ToQColor(props_.RulerColor));
  p_.drawLine(0, height - 1, width, height - 1);
  QFont small = font_;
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

}  // namespace orv
