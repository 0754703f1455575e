#pragma once

// The editing widget over a headless view (editor/EditorEx.h). It paints the view on a fixed
// cell grid (one column per byte, each character drawn at its own column whatever the font's
// fallback metrics), turns keys, mouse, wheel and input-method text into view operations, and
// converts text at its edge through the project's CP932 table.
//
// Cut, copy, paste, undo and redo are operations of the widget; in the main window the menu
// actions own the shortcuts and call them. They use the view's clipboard, which the widget
// leaves as it is: the forms give their editors one through the Ui services (UiClipboard). A
// character that CP932 cannot hold is refused with statusMessage(), never changed.

#include <QAbstractScrollArea>
#include <QFont>
#include <QString>
#include <QTimer>
#include <memory>
#include <set>

#include "editor/EditorEx.h"
#include "gui/GlyphCells.h"

class QInputMethodEvent;

namespace orv {

class EditorWidget : public QAbstractScrollArea, private TEditorObserver {
  Q_OBJECT

 public:
  // A widget over a view that somebody else owns (the main window's edtMain, edtSub); the
  // view must outlive the widget.
  explicit EditorWidget(TEditorEx& editor, QWidget* parent = nullptr);
  // A widget with a view of its own.
  explicit EditorWidget(QWidget* parent = nullptr);
  ~EditorWidget() override;

  TEditorEx& Editor() { return *editor_; }

  // The font of the view properties, or an installed Japanese monospace font when that face
  // is missing ("ＭＳ ゴシック" is not found on Linux).
  static QFont ResolveFont(const TEditorProps& props);
  const QFont& TextFont() const { return font_; }

  // Finishes a pending input-method composition (before a click, a save or a run).
  void CommitPreedit();
  const QString& Preedit() const { return preedit_; }

  // Cursor rectangle, font, surrounding text (the caret's row), positions and selection.
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 public slots:
  void cut();
  void copy();
  void paste();
  void undo();
  void redo();
  void selectAll();

 signals:
  void statusMessage(const QString& message);
  void textChanged();
  void caretMoved();
  void modificationChanged(bool modified);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  // The widget of this program a drag comes from (QDropEvent::source()); nothing for a drag
  // from another program. Drops from it are taken as copies.
  virtual QObject* DragSource(const QDropEvent& event) const;

 private:
  void Bind();
  void EditorChanged(TEditorEx& editor, unsigned changes) override;
  void EditorStatus(TEditorEx& editor, std::string_view message) override;
  void ApplyFont();
  void SyncScrollBars();
  void TypeUnicode(const QString& text);
  QObject* CopySource(const QDropEvent& event) const;
  QRect CaretRect() const;

  // What the screen shows once the updates asked for are painted: a change of the view is
  // repainted on the rows it touched, unless the view moved.
  struct TShownView {
    int topRow = -1;
    int topSub = 0;
    int leftCol = 0;
    int gutter = 0;
    int caretRow = 0;
    int caretColumn = 0;  // display column, marked on the ruler
    int anchorRow = 0;
    bool selection = false;
  };
  void UpdateChanged(unsigned changes);
  QRect RulerMarkRect(int displayColumn) const;
  void EmitChanges(unsigned changes);
  void ScanAhead();
  QRect RowsRect(int first, int last) const;

  TShownView shown_;
  GlyphCells glyphCells_;
  QTimer scanAhead_;
  std::unique_ptr<TEditorEx> ownEditor_;
  TEditorEx* editor_;
  QFont font_;
  std::string fontKey_;
  QString preedit_;
  bool syncingScrollBars_ = false;
  bool dragging_ = false;
  bool rowDragging_ = false;
  int rowDragAnchor_ = 0;
  int wheelRemainder_ = 0;
  bool lastModified_ = false;
  std::set<int> pressedKeys_;  // virtual keys pressed here and not yet released
};

}  // namespace orv
