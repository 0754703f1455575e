// The embedded browser: a local Shift-JIS page without a character set reads right, the shown
// page comes back to the model, and back and forward move through what was shown; the engine
// starts only once the view is shown, and where it cannot start the view says why.

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWebEngineView>

#include "gtest/gtest.h"
#include "gui/bindings/BrowserView.h"
#include "support/TempFolder.h"
#include "support/Text.h"
#include "support/qt/TestApp.h"

namespace orv {
namespace {

using test::Sj;

// Runs the loop until `done` or 20 seconds; false when the time ran out.
template <typename Done>
bool WaitUntil(Done done) {
  for (int i = 0; i < 2000 && !done(); ++i) QTest::qWait(10);
  return done();
}

// The text of the page a browser view's engine shows.
QString PlainText(QWidget* engineView) {
  QString text;
  bool got = false;
  qobject_cast<QWebEngineView*>(engineView)->page()->toPlainText([&](const QString& t) {
    text = t;
    got = true;
  });
  WaitUntil([&] { return got; });
  return text;
}

TEST(BrowserView, ShowsShiftJisPagesAndReportsWhatItShows) {
  test::TestApp();
  test::TempFolder dir;
  dir.Write("一.htm", Sj("<HTML><BODY>表示する</BODY></HTML>"));
  dir.Write("two.htm", Sj("<HTML><BODY>二番目</BODY></HTML>"));
  TBrowserModel model;
  model.Navigate(dir / Sj("一.htm"));  // asked before the view exists: carried out when it comes
  BrowserView view(model);
  EXPECT_EQ(view.WebView(), nullptr);  // the engine waits until the view is shown
  view.resize(400, 300);
  view.show();
  ASSERT_TRUE(WaitUntil([&] { return model.ShownAddress() == dir / Sj("一.htm"); }));
  EXPECT_TRUE(model.ShownIsLocalFile());
  ASSERT_TRUE(
      WaitUntil([&] { return PlainText(view.WebView()).contains(QStringLiteral("表示する")); }));

  model.Navigate(dir / "two.htm");
  ASSERT_TRUE(
      WaitUntil([&] { return PlainText(view.WebView()).contains(QStringLiteral("二番目")); }));
  model.Back();
  EXPECT_TRUE(WaitUntil([&] { return model.ShownAddress() == dir / Sj("一.htm"); }));
  model.Forward();
  EXPECT_TRUE(WaitUntil([&] { return model.ShownAddress() == dir / "two.htm"; }));

  model.Navigate("about:blank");
  EXPECT_TRUE(WaitUntil([&] { return model.ShownAddress() == "about:blank"; }));
  EXPECT_FALSE(model.ShownIsLocalFile());
}

// A machine without the engine's helper program: the view says so and the program goes on
// (the engine itself would end the process).
TEST(BrowserView, SaysSoWhereTheEngineCannotStart) {
  test::TestApp();
  const QByteArray before = qgetenv("QTWEBENGINEPROCESS_PATH");
  qputenv("QTWEBENGINEPROCESS_PATH", "/nonexistent/QtWebEngineProcess");
  TBrowserModel model;
  BrowserView view(model);
  model.Navigate("about:blank");
  view.show();
  model.Navigate("about:blank");
  QApplication::processEvents();
  if (before.isEmpty()) {
    qunsetenv("QTWEBENGINEPROCESS_PATH");
  } else {
    qputenv("QTWEBENGINEPROCESS_PATH", before);
  }
  EXPECT_EQ(view.WebView(), nullptr);
  auto* message = view.findChild<QLabel*>(QStringLiteral("browserMissing"));
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->text(), QString::fromUtf8(kBrowserEngineMissing));
  EXPECT_TRUE(message->isVisible());
  EXPECT_EQ(model.ShownAddress(), "");
}

TEST(BrowserModel, HistoryKeepsEachItemOnceNewestFirst) {
  TBrowserModel model;
  model.AddToHistory("a");
  model.AddToHistory("b");
  model.AddToHistory("a");
  EXPECT_EQ(model.History(), (std::vector<std::string>{"b", "a"}));
  model.Reload();
  ASSERT_EQ(model.Pending.size(), 1u);
  EXPECT_EQ(model.Pending[0].action, TBrowserModel::TAction::Reload);
}

}  // namespace
}  // namespace orv
