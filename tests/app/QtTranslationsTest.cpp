// Qt's own texts follow the user's language: a question's buttons read Japanese under a
// Japanese locale and stay English under an English one.

#include "app/QtTranslations.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTranslator>

#include "gtest/gtest.h"
#include "support/qt/TestApp.h"

namespace orv {
namespace {

// The Yes button's text with Qt's translations for `locale` installed, which are taken away
// again (the test program's other tests expect Qt's English).
QString YesTextUnder(const QLocale& locale) {
  QTranslator* translator = InstallQtTranslations(test::TestApp(), locale);
  QMessageBox box(QMessageBox::Question, "orvedit", "?", QMessageBox::Yes | QMessageBox::No);
  const QString text = box.button(QMessageBox::Yes)->text();
  if (translator) {
    QCoreApplication::removeTranslator(translator);
    delete translator;
  }
  return text;
}

TEST(QtTranslations, QuestionButtonsFollowTheLocale) {
  EXPECT_EQ(YesTextUnder(QLocale(QLocale::English, QLocale::UnitedStates)), "&Yes");
  const QString japanese = YesTextUnder(QLocale(QLocale::Japanese, QLocale::Japan));
  EXPECT_TRUE(japanese.startsWith(QString::fromUtf8("はい"))) << japanese.toStdString();
}

}  // namespace
}  // namespace orv
