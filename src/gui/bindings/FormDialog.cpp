/*
 * Small helpers the form dialogs share for buttons and lists.
 */
#include "gui/bindings/FormDialog.h"

#include <QListWidget>
#include <QPushButton>

#include "gui/bindings/QtUi.h"

namespace orv {

QPushButton* FormButton(const std::string& caption, const char* name) {
  auto* button = new QPushButton(ToQString(caption));
  button->setObjectName(QString::fromLatin1(name));
  // Enter then never presses whichever button last had focus.
  button->setAutoDefault(false);
  return button;
}

void ShowListItems(QListWidget* list, const QStringList& items) {
  QStringList shown;
  for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
  // Compares texts only, in order.
  if (shown == items) return;
  list->clear();
  list->addItems(items);
}

}  // namespace orv
