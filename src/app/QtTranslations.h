#pragma once

// Qt's own texts (message-box buttons, the file and font dialogs, the text fields' context
// menu) in the user's language: the translations Qt ships (Debian's qt6-translations-l10n).

#include <QLocale>

class QCoreApplication;
class QTranslator;

namespace orv {

// Installs Qt's translations for `locale` on the application and gives the translator (owned
// by the application); nothing when there are none for that language (English needs none),
// which leaves Qt's English texts.
QTranslator* InstallQtTranslations(QCoreApplication& app,
                                   const QLocale& locale = QLocale::system());

}  // namespace orv
