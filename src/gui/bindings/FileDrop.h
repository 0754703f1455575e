#pragma once

// Files dropped from the desktop onto one widget: a drag that carries local files only is
// accepted there, and the paths are handed on with the names Shift-JIS cannot hold refused. Any
// other drag passes on to the widget as before.

#include <QObject>
#include <functional>

#include "gui/bindings/QtUi.h"

class QWidget;

namespace orv {

class FileDrop : public QObject {
 public:
  FileDrop(QWidget& target, std::function<void(const TDroppedFiles&)> dropped);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(const TDroppedFiles&)> dropped_;
};

}  // namespace orv
