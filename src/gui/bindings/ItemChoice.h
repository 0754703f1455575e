#pragma once

// A list or tree whose entry acts when it is chosen: when it becomes the current one (a click,
// the arrow keys) and also when the entry already current is clicked again, which changes
// nothing a view would signal. A click that made its entry current acts once, not twice.

#include <QModelIndex>
#include <functional>

class QAbstractItemView;

namespace orv {

void OnItemChosen(QAbstractItemView& view, std::function<void(const QModelIndex&)> chosen);

}  // namespace orv
