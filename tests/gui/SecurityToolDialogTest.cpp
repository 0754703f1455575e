// The security tool as a dialog: its controls drive the headless tool.

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "execution/frmSecurityTool.h"
#include "gtest/gtest.h"
#include "gui/execution/SecurityToolDialog.h"
#include "platform/IniFile.h"
#include "support/ScriptedUi.h"
#include "support/TempFolder.h"
#include "support/qt/TestApp.h"

namespace orv {
namespace {

// The tool and the dialog share one scripted UI, and the tool is given security.ini in a temporary
// folder, so the test can read that file back to see that a registration reached it.
TEST(SecurityToolDialog, ControlsDriveTheTool) {
  test::TestApp();
  test::TempFolder dir;
  test::ScriptedUi ui;
  TfrmSecurityTool tool(ui, dir / "security.ini");
  SecurityToolDialog dialog(tool, ui);
  dialog.show();
  // Showing the dialog must also make the tool visible.
  ASSERT_TRUE(tool.Visible);
  auto* path = dialog.findChild<QLineEdit*>("edtPath");
  auto* level = dialog.findChild<QComboBox*>("cmbLevel");
  auto* list = dialog.findChild<QListWidget*>("lstSecurity");
  QTest::keyClicks(path, QStringLiteral("/home/u/prog.ovt"));
  // findText picks the level by its text, so the test does not depend on the order of the combo's
  // items.
  level->setCurrentIndex(level->findText(QStringLiteral("HIGH")));
  QTest::mouseClick(dialog.findChild<QPushButton*>("btnReg"), Qt::LeftButton);
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("/home/u/prog.ovt"));
  EXPECT_EQ(TIniFileEx(dir / "security.ini").ReadString("/home/u/prog.ovt", "security", ""),
            "HIGH");

  // The path is cleared first, so only selecting the row can refill the path and the level checked
  // below.
  path->clear();
  list->setCurrentRow(0);
  EXPECT_EQ(path->text(), QStringLiteral("/home/u/prog.ovt"));
  EXPECT_EQ(level->currentText(), QStringLiteral("HIGH"));
  QTest::mouseClick(dialog.findChild<QPushButton*>("btnDel"), Qt::LeftButton);
  EXPECT_EQ(list->count(), 0);
  // OK hides the tool again.
  QTest::mouseClick(dialog.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
  EXPECT_FALSE(tool.Visible);
}

}  // namespace
}  // namespace orv
