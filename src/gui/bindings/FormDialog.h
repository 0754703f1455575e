#pragma once

// What the dialogs over headless forms share: their buttons, a list shown again only when
// its items changed, and a form handler run as a user action (an error is shown, then the
// dialog shows the models again and closes when the form asked to).

#include <QDialog>
#include <QStringList>
#include <exception>
#include <string>

#include "platform/Ui.h"

class QListWidget;
class QPushButton;

namespace orv {

QPushButton* FormButton(const std::string& caption, const char* name);
// Replaces the list's items when they differ from `items` (a list rebuilt while the user
// points at it would lose its selection).
void ShowListItems(QListWidget* list, const QStringList& items);

// Runs form.*handler, shows an error it throws, then `show()`; accepts the dialog when the
// form's CloseRequested is set.
template <typename Form, typename Show>
void RunFormHandler(QDialog& dialog, Form& form, void (Form::*handler)(), Ui& ui, Show show) {
  try {
    (form.*handler)();
  } catch (const std::exception& error) {
    ui.ShowMessage(error.what());
  }
  show();
  if (form.CloseRequested) dialog.accept();
}

}  // namespace orv
