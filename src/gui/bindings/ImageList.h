#pragma once

// An image list as the windows share it: numbered pictures of one size, which a skin may
// replace while the program runs. Views that show its pictures listen to `changed`.

#include <QIcon>
#include <QObject>
#include <QSize>
#include <functional>
#include <vector>

namespace orv {

class ImageList : public QObject {
  Q_OBJECT

 public:
  // `draw` gives the built-in picture of an index (any size; the icon scales).
  ImageList(int count, const std::function<QIcon(int)>& draw, QObject* parent = nullptr);

  int Count() const { return static_cast<int>(icons_.size()); }
  QIcon Icon(int index) const;  // an empty icon outside the list
  QSize IconSize() const { return size_; }
  // Replaces the pictures (a skin): as many as the list holds, missing ones blank.
  void Replace(std::vector<QIcon> icons, QSize size);

 signals:
  void changed();

 private:
  std::vector<QIcon> icons_;
  QSize size_{16, 16};
};

// The pictures of the tool tabs' trees, lists and tabs (imgsTab): 0 a group, 1 an open
// group, 2 a subgroup (and a macro group), 3 an open subgroup, 4 a command, 5 a variable, 6 a
// GUI part (and a tool), 7 a selected one, 8 a property that can be read and written, 9 one
// that can only be read, 10 one that can only be written, 11 a clipboard entry.
inline constexpr int kToolTabImageCount = 12;
QIcon BuiltInToolTabImage(int index);

// The pictures of the clipboard tab's toolbar (imgsTools): 0 load, 1 save, 2 clear, 3 insert.
inline constexpr int kToolsImageCount = 4;
QIcon BuiltInToolsImage(int index);

}  // namespace orv
