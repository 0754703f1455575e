/*
 * Paints an editor view for one paint event. PaintRows fills the area and, for each visible
 * display row, PaintRow first gives every byte its colours and style (syntax colours, then the
 * selection over them), then fills background runs, then gathers glyphs into run_ and flushes each
 * run of equal attributes, then draws marks and the gutter; PaintOverlay then lets OnDrawLine add
 * text through DrawBytes. FlushGlyphs either copies cached character pictures from GlyphCells,
 * when a background is known, or sends the glyphs the raw font has as one QGlyphRun and draws the
 * rest one at a time. run_, glyphs_ and positions_ are scratch buffers reused by each flush, and
 * rowText_, set by PaintRow, is read by the overlay of the same row.
 */
#include "gui/EditorPainter.h"

#include <QGlyphRun>
#include <QPainter>
#include <algorithm>
#include <optional>
#include <vector>

#include "editor/RowText.h"
#include "foundation/cp932.h"
#include "gui/GlyphCells.h"

namespace orv {

namespace {

// TColor holds red in its low byte, then green, then blue: 0x0000FF gives QColor(255, 0, 0).
QColor ToQColor(TColor colour) {
  return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// The character of a cell run as the screen shows it (every CP932 character lies in the basic
// plane: one UTF-16 unit); nothing for a byte sequence CP932 does not define or a control
// character (a substitute box is drawn instead).
std::optional<char16_t> Glyph(std::string_view row, int i, int length) {
  // A two-byte character is looked up as lead * 256 + trail, so bytes 0x81 0x40 give code 0x8140.
  unsigned code = static_cast<unsigned char>(row[static_cast<std::size_t>(i)]);
  if (length == 2)
    code = code * 256 + static_cast<unsigned char>(row[static_cast<std::size_t>(i) + 1]);
  char32_t cp = Cp932ToUnicode(code);
  // Control characters and DEL are refused so that they show as a box; code points above 0xFFFF
  // would not fit in one UTF-16 unit.
  if (cp == kNoCodePoint || cp < 0x20 || cp == 0x7F || cp > 0xFFFF) return std::nullopt;
  return static_cast<char16_t>(cp);
}

}  // namespace

int PreeditCells(const QString& text) {
  int cells = 0;
  // UnicodeToCp932 gives a code from 0 to 0xFF for a one-byte character and a negative value for
  // one it cannot encode. Example: one ASCII letter followed by a character it cannot encode
  // counts 1 + 2 = 3 cells.
  for (char32_t cp : text.toUcs4()) {
    int code = UnicodeToCp932(cp);
    cells += code >= 0 && code <= 0xFF ? 1 : 2;
  }
  return cells;
}

EditorPainter::EditorPainter(TEditorEx& editor, QPainter& painter, const QFont& font,
                             QSize viewport, GlyphCells* cells, TColourScheme scheme)
    : editor_(editor),
      cells_(cells),
      scheme_(scheme),
      props_(editor.Props()),
      p_(painter),
      font_(font),
      metrics_(font),
      viewport_(viewport) {}

void EditorPainter::PaintRows(const QRect& area) { PaintRows(QRegion(area)); }

void EditorPainter::PaintRows(const QRegion& area) {
  int top = editor_.TextTop();
  int rowHeight = editor_.RowHeight();
  const QRect bounds = area.boundingRect();
  // Each rectangle of the region is filled on its own, so parts of the widget outside the region
  // are not painted over.
  for (const QRect& rect : area) p_.fillRect(rect, ToQColor(Shown(props_.BackColor)));
  int gutter = editor_.GutterWidth();
  if (gutter > 0) {
    // The gutter strip is filled from the top down to the bottom of the area, whatever the area's
    // left edge.
    p_.fillRect(0, 0, gutter, bounds.bottom() + 1, ToQColor(Shown(props_.LineNumberBkColor)));
  }
  // Rows that fit below the text top, plus two for partly shown rows. Example: height 400, top 20,
  // row height 18 gives 380 / 18 = 21, plus 2 = 23.
  int count = (viewport_.height() - top) / rowHeight + 2;
  // Kept for the current-row underline in PaintRow.
  caretSlice_ = editor_.DisplayRowOf(editor_.CaretRow(), editor_.CaretCol());
  int y = top;
  for (const TDisplayRow& slice : editor_.VisibleDisplayRows(count)) {
    // Rows that start below the area end the loop; rows above it are only stepped over, because y
    // must still advance.
    if (y > bounds.bottom()) break;
    if (area.intersects(QRect(0, y, viewport_.width(), rowHeight))) {
      PaintRow(slice, y);
      PaintOverlay(slice, y);
    }
    y += rowHeight;
  }
  const int ruler = editor_.RulerHeight();
  const QRect rulerRect(0, 0, viewport_.width(), ruler);
  // The ruler is passed only the part of the area that meets its strip.
  if (ruler > 0 && area.intersects(rulerRect)) PaintRuler((area & rulerRect).boundingRect());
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
    // Each character is measured on its own, so the composition takes as many cells as its text
    // will once it is entered.
    int cells = PreeditCells(character);
    FillCells(x, caret.Y, cells, props_.BackColor);
    p_.setPen(ToQColor(Shown(props_.TextColor)));
    // The baseline lies half the row spacing below the cell top, as in FlushGlyphs.
    p_.drawText(QPointF(x, caret.Y + metrics_.ascent() + props_.RowSpacing / 2), character);
    x += cells * cw;
  }
}

void EditorPainter::PaintCaret(const QRect& caret) {
  p_.fillRect(caret, ToQColor(Shown(props_.TextColor)));
}

void EditorPainter::DrawBytes(int col, std::string_view bytes, TColor color, std::uint8_t style) {
  // Only valid while PaintOverlay is calling OnDrawLine; a call at any other time draws nothing.
  if (!overlayRow_) return;
  const TDisplayRow& slice = *overlayRow_;
  int end = slice.Start + slice.Length;
  int size = static_cast<int>(bytes.size());
  for (int i = 0; i < size;) {
    int length = CharLengthIn(bytes, i);
    // col is a byte offset into the whole row, so bytes outside the current display row are
    // skipped and wrapped overlay text is drawn one slice at a time.
    int byteCol = col + i;
    // A tab has no glyph to draw.
    if (byteCol >= slice.Start && byteCol < end && bytes[static_cast<std::size_t>(i)] != '\t') {
      // The display column comes from the row's own text, so tabs before col count with their real
      // width.
      int display = DisplayColumnIn(rowText_, slice.Start, byteCol, props_.TabWidth);
      if (!AddGlyph(XOf(display), length, bytes, i, length)) {
        DrawSubstitute(XOf(display), overlayY_, length);
      }
    }
    i += length;
  }
  // clNone means the view's text colour. No background is passed, so cached pictures, which would
  // paint over the row's background, are never used.
  FlushGlyphs(overlayY_, color == clNone ? props_.TextColor : color, style);
}

int EditorPainter::XOf(int display) const {
  // A wrapped view does not scroll sideways, so its left column is 0. Example: TextLeft 40,
  // LeftCol 10, CharWidth 8 and display column 12 give 40 + 2 * 8 = 56.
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
    bool operator==(const TAttr&) const = default;
  };
  // Indexed by byte offset in the whole row; only the bytes of this slice are set or read.
  std::vector<TAttr> attrs(rowText_.size(),
                           TAttr{props_.TextColor, props_.BackColor, props_.FontStyle});
  // Where a token colour is clNone the default stays, but the token's style always replaces the
  // default.
  editor_.TokenizeRow(slice.Row, [&](int start, int length, int, const TFountainColor* colour) {
    if (!colour) return;
    for (int i = std::max(start, slice.Start); i < std::min(start + length, end); ++i) {
      TAttr& a = attrs[static_cast<std::size_t>(i)];
      if (colour->Color != clNone) a.fg = colour->Color;
      if (colour->BkColor != clNone) a.bg = colour->BkColor;
      a.style = colour->Style;
    }
  });
  // Row-relative byte offsets; they may be negative or lie past the row, and the loop bounds clamp
  // them to the slice.
  int selStart = editor_.SelStart() - rowStart;
  int selEnd = selStart + editor_.SelLength();
  for (int i = std::max(selStart, slice.Start); i < std::min(selEnd, end); ++i) {
    attrs[static_cast<std::size_t>(i)] = {props_.SelectionColor, props_.SelectionBkColor,
                                          attrs[static_cast<std::size_t>(i)].style};
  }

  // Backgrounds first, a run of one colour at a time (the row was filled with the view's own).
  int display = 0;
  int runX = 0;
  std::optional<TColor> runBg;
  // Only a run with a background of its own is filled; the view's background was already painted
  // by PaintRows.
  auto fillRun = [&](int x) {
    if (runBg) p_.fillRect(runX, y, x - runX, rowHeight, ToQColor(Shown(*runBg)));
  };
  for (int i = slice.Start; i < end;) {
    int cells = CellsAt(rowText_, i, display, props_.TabWidth);
    TColor bg = attrs[static_cast<std::size_t>(i)].bg;
    // A background equal to the view's own becomes nullopt, so it never starts a run to fill.
    std::optional<TColor> wanted = bg != props_.BackColor ? std::optional(bg) : std::nullopt;
    if (wanted != runBg) {
      fillRun(XOf(display));
      runBg = wanted;
      runX = XOf(display);
    }
    display += cells;
    // A character's attributes are those of its first byte; CellsAt is given the display column so
    // a tab reaches its next stop.
    i += CharLengthIn(rowText_, i);
  }
  fillRun(XOf(display));

  // Then the glyphs, a run of one colour and style at a time; blanks and tabs draw nothing and
  // do not break a run.
  display = 0;
  const TAttr* runAttr = nullptr;
  for (int i = slice.Start; i < end;) {
    int length = CharLengthIn(rowText_, i);
    int cells = CellsAt(rowText_, i, display, props_.TabWidth);
    const TAttr& a = attrs[static_cast<std::size_t>(i)];
    int x = XOf(display);
    char c = rowText_[static_cast<std::size_t>(i)];
    if (c == '\t') {
      if (props_.ShowTabMark) DrawTabMark(x, y);
    } else if (c != ' ') {
      // The comparison includes the background because a flush with a background uses pictures
      // chosen by that colour.
      if (runAttr && !(a == *runAttr)) FlushGlyphs(y, runAttr->fg, runAttr->style, runAttr->bg);
      // The pointer into attrs stays valid because attrs is not resized in this loop.
      runAttr = &a;
      if (!AddGlyph(x, cells, rowText_, i, length)) DrawSubstitute(x, y, cells);
    }
    display += cells;
    i += length;
  }
  if (runAttr) FlushGlyphs(y, runAttr->fg, runAttr->style, runAttr->bg);

  int x = XOf(display);
  bool lastRow = slice.Row == editor_.RowCount() - 1;
  // The line break counts as selected when the selection starts at or before the row's end and
  // goes past it; one cell after the last character is filled.
  if (slice.Last && !lastRow && selStart <= end && selEnd > end) {
    FillCells(x, y, 1, props_.SelectionBkColor);  // the selected line break
  }
  if (!slice.Last && props_.ShowWrapMark) DrawWrapMark(x, y);
  if (slice.Last && !lastRow && props_.ShowRetMark) DrawRetMark(x, y);
  if (slice.Last && lastRow && props_.ShowEofMark) {
    p_.setFont(font_);
    p_.setPen(ToQColor(Shown(props_.MarkColor)));
    p_.drawText(QPointF(x + cw / 2, y + metrics_.ascent()), QStringLiteral("[EOF]"));
  }
  // The underline goes only under the display row that holds the caret, found by its row and its
  // start.
  if (props_.ShowUnderline && slice.Row == caretSlice_.Row && slice.Start == caretSlice_.Start) {
    p_.setPen(ToQColor(Shown(props_.UnderlineColor)));
    p_.drawLine(editor_.GutterWidth(), y + rowHeight - 1, viewport_.width(), y + rowHeight - 1);
  }
  // Called after the last flush, so the line number starts a run of its own.
  PaintGutter(slice, y);
}

void EditorPainter::PaintOverlay(const TDisplayRow& slice, int y) {
  // No overlay is drawn while the mouse is selecting.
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
  // Points into the rows vector of PaintRows, which outlives this call; it is cleared again once
  // the callback returns.
  overlayRow_ = &slice;
  overlayY_ = y;
  editor_.OnDrawLine(editor_, info, *this);
  overlayRow_ = nullptr;
}

void EditorPainter::FillCells(int x, int y, int cells, TColor color) {
  p_.fillRect(x, y, cells * editor_.CharWidth(), editor_.RowHeight(), ToQColor(Shown(color)));
}

// Bytes that are not a CP932 character stay in the text; the screen shows a box.
void EditorPainter::DrawSubstitute(int x, int y, int cells) {
  p_.setPen(ToQColor(Shown(props_.MarkColor)));
  p_.drawRect(x + 1, y + 2, cells * editor_.CharWidth() - 3, editor_.RowHeight() - 5);
}

bool EditorPainter::AddGlyph(int x, int cells, std::string_view text, int i, int length) {
  std::optional<char16_t> unit = Glyph(text, i, length);
  if (!unit) return false;
  run_.push_back({*unit, x, cells});
  return true;
}

const QRawFont& EditorPainter::RawFont(std::uint8_t style) {
  // Only the bold and italic bits pick a slot, so at most four raw fonts are made; underline and
  // strike-out are set on each glyph run instead.
  std::optional<QRawFont>& font = rawFonts_[style & (fsBold | fsItalic)];
  if (!font) font = QRawFont::fromFont(StyledFont(style & (fsBold | fsItalic)));
  return *font;
}

void EditorPainter::FlushGlyphs(int y, TColor color, std::uint8_t style,
                                std::optional<TColor> background) {
  if (run_.empty()) return;
  // The colours as shown, also in the key of the kept pictures.
  color = Shown(color);
  // The colours are converted before they go into the picture key, so the same design colour in
  // both schemes gets a separate picture.
  if (background) background = Shown(*background);
  const QRawFont& raw = RawFont(style);
  const qreal ascent = metrics_.ascent() + props_.RowSpacing / 2;
  const qreal baseline = y + ascent;
  const QColor pen = ToQColor(color);
  p_.setPen(pen);
  // A character is copied as a picture of its cells only when GlyphCells was given and the
  // background is known; the lambda draws it once, on that background, the first time its key is
  // needed.
  if (cells_ && background) {
    const QColor fill = ToQColor(*background);
    const int cw = editor_.CharWidth();
    const int rowHeight = editor_.RowHeight();
    for (const TGlyphCell& cell : run_) {
      const GlyphCells::Key key{cell.unit, style, static_cast<std::uint8_t>(cell.cells), color,
                                *background};
      const QImage& picture =
          cells_->Get(key, QSize(cell.cells * cw, rowHeight), fill, [&](QPainter& painter) {
            painter.setPen(pen);
            DrawGlyph(painter, raw, cell.unit, QPointF(0, ascent), style);
          });
      p_.drawImage(QPoint(cell.x, y), picture);
    }
    run_.clear();
    return;
  }
  std::u16string units;
  units.reserve(run_.size());
  for (const TGlyphCell& cell : run_) units.push_back(cell.unit);
  // If the lookup fails or returns a different count, every index is set to 0, so each character
  // goes through the one-at-a-time path.
  glyphs_.resize(run_.size());
  int count = static_cast<int>(glyphs_.size());
  if (!raw.isValid() ||
      !raw.glyphIndexesForChars(reinterpret_cast<const QChar*>(units.data()),
                                static_cast<int>(units.size()), glyphs_.data(), &count) ||
      count != static_cast<int>(run_.size())) {
    std::fill(glyphs_.begin(), glyphs_.end(), 0);  // every one by the fallback path
  }
  positions_.clear();
  std::size_t kept = 0;
  const int originX = run_.front().x;
  // Found glyphs are moved to the front with positions relative to the run's first cell. Example:
  // indexes [5, 0, 7] keep [5, 7], and the middle character is drawn alone by DrawGlyph.
  for (std::size_t k = 0; k < run_.size(); ++k) {
    const TGlyphCell& cell = run_[k];
    if (glyphs_[k] != 0) {
      glyphs_[kept++] = glyphs_[k];
      positions_.emplace_back(cell.x - originX, 0);
      continue;
    }
    // A character of another font: drawn alone, and kept within its cells so that a wider
    // glyph never covers its neighbours.
    p_.save();
    p_.setClipRect(QRect(cell.x, y, cell.cells * editor_.CharWidth(), editor_.RowHeight()),
                   Qt::IntersectClip);
    DrawGlyph(p_, raw, cell.unit, QPointF(cell.x, baseline), style);
    p_.restore();
  }
  // The kept glyphs are drawn in one call, after the characters drawn alone.
  if (kept > 0) {
    glyphs_.resize(kept);
    QGlyphRun glyphRun;
    glyphRun.setRawFont(raw);
    glyphRun.setGlyphIndexes(QList<quint32>(glyphs_.begin(), glyphs_.end()));
    glyphRun.setPositions(QList<QPointF>(positions_.begin(), positions_.end()));
    glyphRun.setUnderline(style & fsUnderline);
    glyphRun.setStrikeOut(style & fsStrikeOut);
    p_.drawGlyphRun(QPointF(originX, baseline), glyphRun);
  }
  run_.clear();
}

// One character at a baseline point, in the painter's pen: from the font's glyphs, or by the
// font's fallback when it has none.
void EditorPainter::DrawGlyph(QPainter& painter, const QRawFont& raw, char16_t unit,
                              QPointF baseline, std::uint8_t style) {
  quint32 glyph = 0;
  int count = 1;
  const QChar character(unit);
  // Index 0 means the raw font has no glyph; drawText through a QFont then lets Qt choose another
  // font for the character.
  if (raw.isValid() && raw.glyphIndexesForChars(&character, 1, &glyph, &count) && glyph != 0) {
    QGlyphRun glyphRun;
    glyphRun.setRawFont(raw);
    glyphRun.setGlyphIndexes({glyph});
    glyphRun.setPositions({QPointF(0, 0)});
    glyphRun.setUnderline(style & fsUnderline);
    glyphRun.setStrikeOut(style & fsStrikeOut);
    painter.drawGlyphRun(baseline, glyphRun);
    return;
  }
  painter.setFont(StyledFont(style));
  painter.drawText(baseline, QString(character));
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
  p_.setPen(ToQColor(Shown(props_.MarkColor)));
  // Two lines forming an arrowhead pointing right, centred on the row.
  p_.drawLine(x + 1, mid - 3, x + cw - 3, mid);
  p_.drawLine(x + cw - 3, mid, x + 1, mid + 3);
}

void EditorPainter::DrawRetMark(int x, int y) {
  int cw = editor_.CharWidth();
  int h = editor_.RowHeight();
  int cx = x + cw / 2;
  p_.setPen(ToQColor(Shown(props_.MarkColor)));
  // A vertical stroke with an arrowhead at its foot.
  const QLine lines[] = {QLine(cx, y + 4, cx, y + h - 4), QLine(cx, y + h - 4, cx - 3, y + h - 7),
                         QLine(cx, y + h - 4, cx + 3, y + h - 7)};
  p_.drawLines(lines, 3);
}

void EditorPainter::DrawWrapMark(int x, int y) {
  int cw = editor_.CharWidth();
  int mid = y + editor_.RowHeight() / 2;
  p_.setPen(ToQColor(Shown(props_.MarkColor)));
  // An arrowhead pointing left, the reverse of the tab mark.
  p_.drawLine(x + cw - 2, mid - 3, x + 2, mid);
  p_.drawLine(x + 2, mid, x + cw - 2, mid + 3);
}

void EditorPainter::PaintGutter(const TDisplayRow& slice, int y) {
  // Only the first display row of a line gets its number and marks.
  if (slice.Start != 0) return;
  int cw = editor_.CharWidth();
  int gutter = editor_.GutterWidth();
  if (props_.ShowLineNumbers) {
    // Right-aligned, a digit per cell, in the glyph run of the row's text.
    const std::string number = std::to_string(slice.Row + 1);
    // Example: gutter 48, CharWidth 8 and row 123 give 48 - 4 - 24 = 20 for the first digit.
    int x = gutter - cw / 2 - static_cast<int>(number.size()) * cw;
    for (char digit : number) {
      run_.push_back({static_cast<char16_t>(digit), x, 1});
      x += cw;
    }
    // Style 0 with a known background, so with GlyphCells the digits come from cached pictures.
    FlushGlyphs(y, props_.LineNumberColor, 0, props_.LineNumberBkColor);
  }
  // marks is non-zero here, so the search below stops within 16 bits; the lowest set bit is shown,
  // e.g. 0b0110 shows 1.
  std::uint16_t marks = editor_.RowMarks(slice.Row);
  if (marks) {
    p_.setFont(font_);
    int mark = 0;
    while (!(marks & (1u << mark))) ++mark;
    QFont bold = font_;
    bold.setBold(true);
    p_.setFont(bold);
    p_.setPen(ToQColor(Shown(props_.RowMarkColor)));
    p_.drawText(QRect(1, y, cw + 2, editor_.RowHeight()), Qt::AlignCenter, QString::number(mark));
  }
}

// Only the columns within `bounds` are drawn: a caret that moved repaints two cells of it.
void EditorPainter::PaintRuler(const QRect& bounds) {
  int height = editor_.RulerHeight();
  int width = viewport_.width();
  int cw = editor_.CharWidth();
  p_.fillRect(0, 0, width, height, ToQColor(Shown(props_.RulerBkColor)));
  p_.setPen(ToQColor(Shown(props_.RulerColor)));
  std::vector<QLine> lines{QLine(0, height - 1, width, height - 1)};
  QFont small = font_;
  // Example: a ruler 18 pixels high gives 18 * 2 / 3 - 2 = 10; the size never drops below 8.
  small.setPixelSize(std::max(8, height * 2 / 3 - 2));
  int left = props_.WordWrap ? 0 : editor_.LeftCol();
  // A number reaches about four cells to the right of its tick.
  int first = std::max(left, left + (bounds.left() - XOf(left)) / cw - 4);
  for (int c = first; XOf(c) < width && XOf(c) <= bounds.right(); ++c) {
    int x = XOf(c);
    // Ticks are half the height every 10 columns, a third every 5 columns, and a sixth everywhere
    // else.
    int tick = c % 10 == 0 ? height / 2 : (c % 5 == 0 ? height / 3 : height / 6);
    lines.emplace_back(x, height - 1 - tick, x, height - 1);
    if (c % 10 == 0 && c > 0) {
      p_.setFont(small);
      p_.drawText(QPointF(x + 2, height / 2), QString::number(c));
    }
  }
  p_.drawLines(lines.data(), static_cast<int>(lines.size()));
  int caretCol = editor_.DisplayColumn(editor_.CaretRow(), editor_.CaretCol());
  // The caret's column is marked by a block in the ruler's lower half.
  p_.fillRect(XOf(caretCol), height / 2, cw, height / 2 - 1, ToQColor(Shown(props_.RulerColor)));
  // Painted last so the gutter part of the ruler covers anything drawn into it, such as the caret
  // block when the caret column is scrolled out to the left.
  p_.fillRect(0, 0, editor_.GutterWidth(), height, ToQColor(Shown(props_.RulerBkColor)));
}

}  // namespace orv
