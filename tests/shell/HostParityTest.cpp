// The test double of the host (tests/support/FakeHost.h) and the real window answer the host's
// operations alike: one table of operations runs against both, and each gives the same
// observation, so the double cannot drift from the window the subsystems meet.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "forms/ClipHistory.h"
#include "shell/frmOrvedit.h"
#include "support/FakeHost.h"
#include "support/ScriptedUi.h"
#include "support/TempFolder.h"
#include "support/Text.h"

namespace orv {
namespace {

using test::Sj;

// Wraps the fake host around a temporary folder used as the application path; HostOf turns it into
// the same THost interface the window hands out.
struct FakeSubject {
  FakeSubject() { host.appPath = folder.Path(); }
  THost Host() { return HostOf(host); }
  test::TempFolder folder;
  test::FakeHost host;
};

// The empty orvanta.exe matters at start. Without it the window starts in Lumira mode with the
// Orvanta item disabled, and the options operation expects Orvanta.
struct WindowSubject {
  WindowSubject() {
    folder.Write("orvanta.exe", "");
    TOrveditEnvironment env;
    env.appPath = folder.Path();
    form = std::make_unique<TfrmOrvedit>(ui, env);
    form->FormCreate();
    form->FormShow();
  }
  ~WindowSubject() {
    // The modified flag is cleared so that Close finds no unsaved text to ask about.
    form->edtMain.SetModified(false);
    form->Close();
  }
  THost Host() { return form->Host(); }
  test::TempFolder folder;
  test::ScriptedUi ui;
  // Declared after folder and ui, form is destroyed first, while the ui it was built on and its
  // folder still exist.
  std::unique_ptr<TfrmOrvedit> form;
};

// Produces count lines "row 0" to "row <count-1>", each ending in CRLF.
std::string Rows(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "row " + std::to_string(i) + "\r\n";
  return text;
}

// Formats as "caretRow,caretCol top topRow"; for example, "149,0 top 149".
std::string CaretAndTop(const TEditorEx& editor) {
  return std::to_string(editor.CaretRow()) + "," + std::to_string(editor.CaretCol()) + " top " +
         std::to_string(editor.TopRow());
}

// name labels the failure trace, run gets a host and the subject's folder path and returns an
// observation, and expected is compared with it.
struct Operation {
  const char* name;
  std::function<std::string(THost&, const std::string& folder)> run;
  std::string expected;
};

const Operation kOperations[] = {
    {"the document's name comes back as given",
     [](THost& h, const std::string&) {
       h.documents.SetFileName("/x/a.ovt");
       return h.documents.FileName();
     },
     "/x/a.ovt"},
    {"the split view is the active editor while it has the focus",
     [](THost& h, const std::string&) {
       h.window.SetFocus("edtSub");
       // The active editor is identified by comparing addresses with the sub editor and the main
       // editor, so a copy would not count.
       std::string seen = &h.documents.ActiveEditor() == &h.documents.SubEditor() ? "sub" : "main";
       h.window.SetFocus("edtMain");
       seen += &h.documents.ActiveEditor() == &h.documents.MainEditor() ? " main" : " sub";
       return seen + " " + h.window.FocusedControl();
     },
     "sub main edtMain"},
    {"going to a line moves the caret there and scrolls it to the top",
     [](THost& h, const std::string&) {
       TEditorEx& editor = h.documents.MainEditor();
       editor.SetText(Rows(300));
       h.window.SetFocus("viewCmd");
       // GoToLine(150) on 300 rows puts the caret at zero-based row 149, column 0, with row 149 on
       // top, and it moves the focus from viewCmd to edtMain. 400 is past the end and moves
       // nothing. GoToLine(0) scrolls to row 0 but leaves the caret on row 20, only resetting its
       // column.
       h.documents.GoToLine(150);
       std::string seen = CaretAndTop(editor) + " " + h.window.FocusedControl();
       h.documents.GoToLine(400);  // past the end: nothing moves
       seen += "; " + CaretAndTop(editor);
       editor.SetCaret(20, 3);
       h.documents.GoToLine(0);  // the top, the caret at its row's start
       return seen + "; " + CaretAndTop(editor);
     },
     "149,0 top 149 edtMain; 149,0 top 149; 20,0 top 0"},
    {"the status text comes back as set",
     [](THost& h, const std::string&) {
       h.feedback.SetStatusText("said");
       return h.feedback.StatusText();
     },
     "said"},
    {"the clipboard history has one door",
     [](THost& h, const std::string&) {
       TClipHistory& history = h.feedback.ClipboardHistory();
       history.Add("abc");
       history.Add("other");
       // The duplicate is found without case, and the stored spelling stays "abc" at the front.
       history.Add("ABC");  // moves the entry up, no second one
       std::string seen;
       for (const std::string& entry : history.Entries()) seen += entry + ";";
       return seen;
     },
     "abc;other;"},
    {"a registered command runs by name, an unknown one does not",
     [](THost& h, const std::string&) {
       std::string seen;
       h.window.Commands().Register("parityCommand", [&seen] { seen += "ran"; });
       // Run returns true only for a registered name, so the result holds "known" and no
       // "unknown".
       const bool known = h.window.Commands().Run("parityCommand");
       const bool unknown = h.window.Commands().Run("noSuchCommand");
       return seen + (known ? " known" : "") + (unknown ? " unknown" : "");
     },
     "ran known"},
    {"a new window's options and language",
     [](THost& h, const std::string&) {
       const TOptions& o = h.settings.Options();
       return test::Utf8(o.argDelimiter) + " " + o.securityLevel + " " + o.skinName +
              (o.skinXP ? " xp" : "") + (o.helpInTab ? " helpInTab" : "") +
              (o.formatOnRowChange ? " format" : "") + (o.followRunningLine ? " follow" : "") +
              " run mode " + std::to_string(o.lumiraRunMode) +
              (h.documents.Mode() == TLanguageMode::Orvanta ? " Orvanta" : " Lumira");
     },
     "、 mid default xp helpInTab format run mode 0 Orvanta"},
    {"the data folder is the application folder unless told otherwise",
     [](THost& h, const std::string& folder) {
       return std::string(h.settings.AppPath() == folder ? "app " : "? ") +
              (h.settings.DataPath() == folder ? "data" : "?");
     },
     "app data"},
    {"no window shows a caret on the screen",
     [](THost& h, const std::string&) {
       return h.window.CaretOnScreen(h.documents.MainEditor()) ? "shown" : "none";
     },
     "none"},
    {"a loaded file names the document, unmodified",
     [](THost& h, const std::string& folder) {
       // The file ends without a line break, and loading it clears the earlier modified flag and
       // sets the file name.
       WriteFileBytes(folder + "load.ovt", "loaded\r\ntext");
       h.documents.MainEditor().SetText("before");
       h.documents.MainEditor().SetModified(true);
       h.documents.LoadFile(folder + "load.ovt");
       const TEditorEx& editor = h.documents.MainEditor();
       return editor.Text() + (editor.Modified() ? " modified" : " unmodified") +
              (h.documents.FileName() == folder + "load.ovt" ? " named" : " unnamed");
     },
     "loaded\r\ntext unmodified named"},
    {"a file that cannot be read is said and the text stays",
     [](THost& h, const std::string& folder) {
       h.documents.MainEditor().SetText("kept");
       try {
         h.documents.LoadFile(folder + "missing.ovt");
       } catch (const Error& error) {
         return h.documents.MainEditor().Text() + " " +
                test::Utf8(error.what()).substr(folder.size() + 1);
       }
       // Reached only if LoadFile did not throw, which makes the operation's result differ from
       // the expected one.
       return std::string("no error");
     },
     "kept missing.ovt\"が開けません。"},
    {"a copy holds the text as lines, the document keeps its name",
     [](THost& h, const std::string& folder) {
       h.documents.SetFileName(folder + "doc.ovt");
       h.documents.MainEditor().SetText("a\r\nb");
       // The copy gets a CRLF after its last line, "a\r\nb" becoming "a\r\nb\r\n", and the
       // document's name stays doc.ovt.
       h.documents.WriteCopy(folder + "copy.bak");
       return ReadFileBytes(folder + "copy.bak") +
              (h.documents.FileName() == folder + "doc.ovt" ? "named" : "renamed");
     },
     "a\r\nb\r\nnamed"},
    {"a file's text to insert comes as lines",
     [](THost& h, const std::string& folder) {
       // The LF-separated "x\ny" comes back with CRLF after each line, including the last.
       WriteFileBytes(folder + "part.txt", "x\ny");
       return h.documents.ReadInsertText(folder + "part.txt");
     },
     "x\r\ny\r\n"},
};

template <typename Subject>
class HostParityTest : public ::testing::Test {};

using Subjects = ::testing::Types<FakeSubject, WindowSubject>;
// Each test in the suite runs once with the fake host and once with the real window.
TYPED_TEST_SUITE(HostParityTest, Subjects);

TYPED_TEST(HostParityTest, OperationsGiveTheWindowsObservations) {
  for (const Operation& operation : kOperations) {
    SCOPED_TRACE(operation.name);
    // Each operation gets a fresh subject, so no state carries from one operation into the next.
    TypeParam subject;
    THost host = subject.Host();
    EXPECT_EQ(operation.run(host, subject.folder.Path()), operation.expected);
  }
}

}  // namespace
}  // namespace orv
