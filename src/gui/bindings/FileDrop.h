#pragma once

// Files dropped from the desktop onto one widget: a drag that carries local files only is
// accepted there, and the paths that Shift-JIS can hold are handed on. Any other drag passes
// on to the widget as before.

#include <QObject>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace orv {

class FileDrop : public QObject {
 public:
  FileDrop(QWidget& target, std::function<void(std::vector<std::string>)> dropped);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(std::vector<std::string>)> dropped_;
};

}  // namespace orv
