// Files in other encodings through the real window: every road that opens a document reads
// the file's encoding, the status bar shows it, Save writes the file's own bytes back, the
// 文字コード menu reopens and converts, and what a run or an insertion gets is Shift-JIS.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "app/OrveditProgram.h"
#include "app/RunFixture.h"
#include "encoding/EncodingTestSupport.h"
#include "encoding/SampleTexts.h"
#include "gtest/gtest.h"
#include "gui/EditorWidget.h"
#include "gui/shell/MainWindow.h"
#include "support/ScriptedUi.h"
#include "support/TempFolder.h"
#include "support/Text.h"
#include "support/qt/TestApp.h"
#include "support/runtime/ReferenceRuntime.h"

namespace orv {
namespace {

using encoding_test::Iconv;
using encoding_test::kProse;
using encoding_test::kScript;
using encoding_test::WithBreaks;
using test::Sj;

class ProgramEncodingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::TestApp();
    app.Write("orvanta.exe", "");
    StartProgram();
  }
  void StartProgram() {
    TOrveditEnvironment env;
    env.appPath = app.Path();
    program = std::make_unique<OrveditProgram>(ui, env);
    program->Start();
    window = &program->Window();
  }
  // The program ends and starts again without a document.
  void Restart() {
    window = nullptr;
    program.reset();
    StartProgram();
  }
  void TearDown() override {
    Form().edtMain.SetModified(false);
    window->close();
    program.reset();
  }
  TfrmOrvedit& Form() { return window->Form(); }
  void Trigger(const char* action) {
    QAction* item = window->Action(action);
    ASSERT_TRUE(item) << action;
    item->trigger();
  }
  void Open(const std::string& path) {
    ui.openFiles = {path};
    Trigger("mnuOpen");
  }
  std::string EncodingShown() const { return Sj(window->EncodingLabel()->text().toStdString()); }

  test::TempFolder app;
  test::ScriptedUi ui;
  std::unique_ptr<OrveditProgram> program;
  MainWindow* window = nullptr;
};

// The editor's text for a UTF-8 text with "\n" breaks.
std::string Held(std::string_view utf8) { return Sj(WithBreaks(utf8, "\r\n")); }

TEST_F(ProgramEncodingTest, EveryFileOpensReadableAndSavesItsOwnBytes) {
  const std::string prose(kProse), script(kScript);
  const std::string twins = "\xE3\x80\x9C\xEF\xBD\x9E\xE2\x80\x96\xE2\x88\xA5\n";  // 〜～‖∥
  struct Case {
    const char* name;
    std::string bytes, text, shown;
  } cases[] = {
      {"sjis_crlf.ovt", Sj(WithBreaks(script, "\r\n")), Held(script), "Shift-JIS CRLF"},
      {"sjis_lf.ovt", Sj(script), Held(script), "Shift-JIS LF"},
      {"utf8_lf.ovt", script + twins, Held(script + twins), "UTF-8 LF"},
      {"utf8_bom.txt", "\xEF\xBB\xBF" + WithBreaks(prose, "\r\n"), Held(prose), "UTF-8 BOM CRLF"},
      {"utf16le.txt", Iconv("\xEF\xBB\xBF" + WithBreaks(prose, "\r\n"), "UTF-16LE"), Held(prose),
       "UTF-16LE CRLF"},
      {"utf16be.txt", Iconv("\xEF\xBB\xBF" + prose, "UTF-16BE"), Held(prose), "UTF-16BE LF"},
      {"eucjp.ovt", Iconv(script, "EUC-JP"), Held(script), "EUC-JP LF"},
      {"iso2022jp.txt", Iconv(WithBreaks(prose, "\r\n"), "ISO-2022-JP"), Held(prose),
       "ISO-2022-JP CRLF"},
      {"mixed.ovt", "a\nb\r\nc\rd\n", "a\r\nb\r\nc\r\nd\r\n", "Shift-JIS LF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app.Write(c.name, c.bytes);
    Open(app / c.name);
    EXPECT_EQ(Form().edtMain.Text(), c.text);
    EXPECT_EQ(EncodingShown(), c.shown);
    Trigger("mnuSave");
    EXPECT_EQ(app.Read(c.name), c.bytes);
  }
  EXPECT_TRUE(ui.Texts("ShowMessage").empty());
}

TEST_F(ProgramEncodingTest, AFileThatCannotBeKeptIsRefusedAndNothingChanges) {
  app.Write("kept.ovt", Sj("残る\r\n"));
  Open(app / "kept.ovt");
  app.Write("emoji.txt", "ab\nc\xF0\x9F\x98\x80\n");
  Open(app / "emoji.txt");
  EXPECT_EQ(ui.Texts("ShowMessage"),
            std::vector<std::string>{"\"" + app / "emoji.txt" +
                                     Sj("\"はUTF-8のファイルですが、2行目2文字目の文字 U+1F600 が "
                                        "Shift-JIS にないため開けません。")});
  EXPECT_EQ(Form().edtMain.Text(), Sj("残る\r\n"));
  EXPECT_EQ(Form().FileName(), app / "kept.ovt");
  EXPECT_EQ(EncodingShown(), "Shift-JIS CRLF");
}

// Typed in the real editor: only the edited line's bytes differ, the twins and the LF breaks
// of the others stay.
TEST_F(ProgramEncodingTest, AnEditedLineIsTheOnlyOneThatChanges) {
  const std::string file = "\xE3\x80\x9C\n\xE2\x88\x92\n\xE2\x80\x96\n";  // 〜 − ‖
  app.Write("twins.ovt", file);
  Open(app / "twins.ovt");
  Form().edtMain.SetCaret(1, 2);
  QTest::keyClicks(window->MainEditor(), QStringLiteral("x"));
  Trigger("mnuSave");
  EXPECT_EQ(app.Read("twins.ovt"), "\xE3\x80\x9C\n\xE2\x88\x92x\n\xE2\x80\x96\n");
}

TEST_F(ProgramEncodingTest, TheEncodingMenuReopensAndConverts) {
  const std::string script(kScript);
  app.Write("a.ovt", script);
  Open(app / "a.ovt");

  // Converting asks first; the file is then the new encoding's.
  Trigger("mnuSaveEncoding3");  // EUC-JP
  EXPECT_EQ(EncodingShown(), Sj("UTF-8 LF → EUC-JP"));
  ui.yesNo = {false};
  Trigger("mnuSave");
  EXPECT_EQ(app.Read("a.ovt"), script);
  ui.yesNo = {true};
  Trigger("mnuSave");
  EXPECT_EQ(app.Read("a.ovt"), Iconv(script, "EUC-JP"));
  EXPECT_EQ(EncodingShown(), "EUC-JP LF");

  // Reopened as an encoding the bytes are not: refused, the text stays.
  Trigger("mnuReopenEncoding1");  // UTF-8
  ASSERT_EQ(ui.Texts("ShowMessage").size(), 1u);
  EXPECT_EQ(Form().edtMain.Text(), Held(script));
  EXPECT_EQ(EncodingShown(), "EUC-JP LF");
  Trigger("mnuReopenEncoding0");  // Shift-JIS: the EUC-JP bytes as they are
  EXPECT_EQ(Form().edtMain.Text(), WithBreaks(Iconv(script, "EUC-JP"), "\r\n"));
  EXPECT_EQ(EncodingShown(), "Shift-JIS LF");

  Trigger("mnuLineBreak0");  // CRLF
  Trigger("mnuSave");
  EXPECT_EQ(app.Read("a.ovt"), WithBreaks(Iconv(script, "EUC-JP"), "\r\n"));

  // A click on the status bar's encoding opens the menu.
  QTest::mouseClick(window->EncodingLabel(), Qt::LeftButton);
  QWidget* popup = QApplication::activePopupWidget();
  EXPECT_EQ(popup, window->Action("mnuEncoding")->menu());
  if (popup) popup->close();
}

// 書きかけ終了 keeps the text as Shift-JIS; the next start brings it back as the file it
// belongs to, and Save writes the file's own bytes.
TEST_F(ProgramEncodingTest, AWorkInProgressTextComesBackInItsFilesEncoding) {
  app.Write("wip.ovt", "\xE3\x80\x9C\n\xE2\x88\x92\n");  // 〜 −, twins
  Open(app / "wip.ovt");
  Form().edtMain.SetCaret(1, 2);
  QTest::keyClicks(window->MainEditor(), QStringLiteral("x"));
  Trigger("mnuKakikakeClose");
  Restart();
  EXPECT_EQ(Form().FileName(), app / "wip.ovt");
  EXPECT_EQ(Form().edtMain.Text(), Sj("～\r\n－x\r\n"));
  EXPECT_EQ(EncodingShown(), "UTF-8 LF");
  Trigger("mnuSave");
  EXPECT_EQ(app.Read("wip.ovt"), "\xE3\x80\x9C\n\xE2\x88\x92x\n");

  // A work-in-progress file written before the format was kept beside it: Shift-JIS.
  Trigger("mnuKakikakeClose");
  std::filesystem::remove(app / "おるばんた書きかけ.txt.format");
  Restart();
  EXPECT_EQ(Form().FileName(), app / "wip.ovt");
  EXPECT_EQ(EncodingShown(), "Shift-JIS CRLF");
  EXPECT_TRUE(ui.Texts("ShowMessage").empty());
}

// New, the dropped and inserted files, and the macros' roads.
TEST_F(ProgramEncodingTest, OtherRoadsReadTheEncodingAndInsertShiftJis) {
  const std::string script(kScript);
  app.Write("u.ovt", script);
  Form().EditorFileDrop({app / "u.ovt"}, true);
  EXPECT_EQ(Form().edtMain.Text(), Held(script));
  EXPECT_EQ(EncodingShown(), "UTF-8 LF");

  Trigger("mnuNew");
  EXPECT_EQ(EncodingShown(), "Shift-JIS CRLF");
  Form().Options().insertDroppedFiles = true;
  Form().EditorFileDrop({app / "u.ovt"}, true);
  EXPECT_EQ(Form().edtMain.Text(), Held(script));
  EXPECT_EQ(EncodingShown(), "Shift-JIS CRLF");

  Form().LoadFile(app / "u.ovt");  // the macro "open"
  EXPECT_EQ(EncodingShown(), "UTF-8 LF");
  Form().WriteDocumentCopy(app / "copy.ovt");  // the macro "saveas"
  EXPECT_EQ(app.Read("copy.ovt"), script);
  Form().WriteCopy(app / "run.bak", SaveTarget::FixedName);  // a run copy
  EXPECT_EQ(app.Read("run.bak"), Held(script));
}

// The runtime reads Shift-JIS: a UTF-8 script reaches it as a Shift-JIS run copy.
class EncodedRunTest : public test::RunFixture {
 protected:
  void SetUp() override { StartWithReferenceRuntimes(); }
};

TEST_F(EncodedRunTest, AUtf8ScriptRunsFromAShiftJisRunCopy) {
  app.Write("prog.ovt", "!note \xE3\x80\x9C日本語\n");  // U+301C, a twin
  form->LoadFile(app / "prog.ovt");
  Runner().mnuRunClick();
  const std::string note = "note " + Sj("～日本語");
  ASSERT_TRUE(test::WaitForRuntimeRecord(app.Path(), note, std::chrono::seconds(20)));
  EXPECT_EQ(app.Read("orvedit.bak"), Sj("!note ～日本語\r\n"));
}

}  // namespace
}  // namespace orv
