#pragma once

// The tabs of the tool panel in as many rows as the panel's width needs, so that no tab hides
// behind scroll arrows at the panel's narrow default width. It stands above a tab widget whose
// own bar it hides: one button per page, the current page's pressed, the one under the mouse
// raised; a click makes its page current.

#include <QWidget>
#include <vector>

class QTabWidget;
class QToolButton;

namespace orv {

class TabRows : public QWidget {
 public:
  explicit TabRows(QTabWidget& pages, QWidget* parent = nullptr);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Lays the buttons out in rows at the width (only measuring unless `place`); the height used.
  int Arrange(int width, bool place) const;
  int WidestButton() const;

  QTabWidget& pages_;
  std::vector<QToolButton*> buttons_;
};

}  // namespace orv
