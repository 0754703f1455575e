#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace orv {

QTranslator* InstallQtTranslations(QCoreApplication& app, const QLocale& locale) {
  // "qt_<lang>.qm" names the catalogues of each module (qtbase, qtmultimedia, ...) and loads
  // them with it.
  auto* translator = new QTranslator(&app);
  if (!translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return nullptr;
  }
  QCoreApplication::installTranslator(translator);
  return translator;
}

}  // namespace orv
