#include "gui/bindings/ItemChoice.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <memory>

namespace orv {

namespace {

// Whether the press of the click under way made its entry current. A view sets the current
// entry before it signals the press, and signals the click only on a release over the same
// entry.
struct PressState {
  bool changedByButton = false;
  bool pressChanged = false;
};

}  // namespace

void OnItemChosen(QAbstractItemView& view, std::function<void(const QModelIndex&)> chosen) {
  auto state = std::make_shared<PressState>();
  QObject::connect(view.selectionModel(), &QItemSelectionModel::currentChanged, &view,
                   [state, chosen](const QModelIndex& current) {
                     if (!current.isValid()) return;
                     state->changedByButton = QApplication::mouseButtons() != Qt::NoButton;
                     chosen(current);
                   });
  QObject::connect(&view, &QAbstractItemView::pressed, &view, [state] {
    state->pressChanged = state->changedByButton;
    state->changedByButton = false;
  });
  QObject::connect(&view, &QAbstractItemView::clicked, &view,
                   [state, chosen](const QModelIndex& index) {
                     if (!state->pressChanged && index.isValid()) chosen(index);
                     state->pressChanged = false;
                   });
}

}  // namespace orv
