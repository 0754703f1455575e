// Running programs end to end: the editor with its real channel, the reference runtime as the
// language runtime, and this thread's loop serving the editor's endpoints.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "app/RunFixture.h"
#include "platform/CopyData.h"
#include "support/runtime/ReferenceRuntime.h"

// Passed to posix_spawn so a spawned runtime inherits this process's environment, including the
// fixture's XDG_RUNTIME_DIR, and so finds the same private endpoint folder.
extern char** environ;

namespace orv {
namespace {

using namespace std::chrono_literals;
using test::RunFixture;
using test::Sj;
using test::Utf8;

class RunEndToEndTest : public RunFixture {
 protected:
  void SetUp() override {
    StartWithReferenceRuntimes();
    ASSERT_TRUE(Runner().ChannelOpen()) << Utf8(form->StatusText());
  }
  void TearDown() override {
    // No runtime of this test outlives it.
    Runner().mnuStopClick();
    // Every runtime has ended once the record holds as many "end " lines as "start " lines;
    // ServeUntil keeps answering the editor's endpoints while it waits, and gives up after 10 s.
    ServeUntil([&] { return Count("end ") >= Count("start "); }, 10s);
    // Reaps the runtimes started by SpawnRuntime, which the editor does not own; waitpid blocks
    // until each one exits, so it comes after the stop.
    for (pid_t pid : spawned_) ::waitpid(pid, nullptr, 0);
    RunFixture::TearDown();
  }

  // Rereads the record file in the application folder on every call, so each poll in Has, Count
  // and the waits sees the lines written so far.
  std::vector<std::string> Record() const { return test::ReadRuntimeRecord(app.Path()); }
  bool Has(const std::string& line) const {
    const auto lines = Record();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  long Count(const std::string& prefix) const {
    const auto lines = Record();
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.starts_with(prefix); });
  }
  bool WaitFor(const std::string& line) {
    return ServeUntil([&] { return Has(line); });
  }
  bool WaitForCount(const std::string& prefix, long count) {
    return ServeUntil([&] { return Count(prefix) >= count; });
  }
  // The arguments the runtime started as `pid` received.
  std::vector<std::string> ArgumentsOf(const std::string& startLine) const {
    std::vector<std::string> args;
    const auto lines = Record();
    auto it = std::find(lines.begin(), lines.end(), startLine);
    // The arguments are the "arg " lines right after the start line, each with its 4-character
    // prefix cut off; the first line of another kind ends them.
    for (++it; it < lines.end() && it->starts_with("arg "); ++it) args.push_back(it->substr(4));
    return args;
  }
  std::string StartLine(const std::string& program) const {
    for (const std::string& line : Record()) {
      // The space after the name keeps a program from matching a longer name that begins with it;
      // an empty result means the program has not started yet.
      if (line.starts_with("start " + program + " ")) return line;
    }
    return {};
  }
  const TToolButton& Button(const std::string& name) const {
    return *std::find_if(form->ToolBar.begin(), form->ToolBar.end(),
                         [&](const TToolButton& b) { return b.name == name; });
  }
  std::string Debug() const { return "-debug::" + std::to_string(ProcessWindowHandle()); }
  // A runtime this editor did not start.
  void SpawnRuntime(const std::string& program, const std::string& script) {
    // The program is started directly, not through StartCommand, so it never appears in `started`;
    // its pid is kept for the waitpid in TearDown.
    app.Write(program + ".script", script);
    std::string path = app / program, scriptPath = app / (program + ".script");
    char* argv[] = {path.data(), scriptPath.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ), 0);
    spawned_.push_back(pid);
  }

 private:
  std::vector<pid_t> spawned_;
};

TEST_F(RunEndToEndTest, RowsMoveTheCaretAndStopBringsItBack) {
  form->edtMain.SetText("first\r\n!wait\r\nthird");
  // Rows reported by the runtime count from 1 and CaretRow from 0: the caret starts on the third
  // row, and "row 2" puts it on the second.
  form->edtMain.SetCaret(2, 0);
  form->Options().followRunningLine = true;
  form->Menu.Click("mnuRun");

  ASSERT_TRUE(WaitFor("sent row 2 Delivered"));
  EXPECT_EQ(form->edtMain.CaretRow(), 1);
  const std::string start = StartLine("orvanta.exe");
  // With followRunningLine set, the arguments end in "-lineno"; the saved-document test below runs
  // without it and gets only the backup file and the debug argument.
  EXPECT_EQ(ArgumentsOf(start),
            (std::vector<std::string>{app / "orvedit.bak", Debug(), "-lineno"}));

  form->Menu.Click("mnuStop");
  ASSERT_TRUE(WaitFor("sent stop Delivered"));
  // Stop returns the caret to the row it held before the run; row 3 is never reported because the
  // runtime waits on row 2 until it is stopped.
  EXPECT_EQ(form->edtMain.CaretRow(), 2);
  EXPECT_FALSE(Has("sent row 3 Delivered"));
}

TEST_F(RunEndToEndTest, RunOfASavedDocumentWithoutFollowingTheLine) {
  app.Write("my docs/prog.ovt", "");
  // The folder name has a space, and the backup and security.ini are written beside the document
  // rather than in the application folder.
  form->SetFileName(app / "my docs/prog.ovt");
  form->edtMain.SetText("one\r\ntwo");
  form->mnuSecHighClick();
  Runner().mnuRunClick();
  ASSERT_TRUE(WaitForCount("end ", 1));

  EXPECT_EQ(ArgumentsOf(StartLine("orvanta.exe")),
            (std::vector<std::string>{app / "my docs/orvedit.bak", Debug()}));
  EXPECT_EQ(Count("sent row"), 0);
  EXPECT_TRUE(Has("sent stop Delivered"));
  EXPECT_EQ(app.Read("my docs/orvedit.bak"), "one\r\ntwo\r\n");
  EXPECT_EQ(app.Read("my docs/security.ini"), "[orvedit.bak]\r\nsecurity=high\r\n");
  EXPECT_EQ(form->BakFiles, std::vector<std::string>{app / "my docs/orvedit.bak"});
}

TEST_F(RunEndToEndTest, StopAndPauseReachEveryRuntimeOfBothClasses) {
  form->edtMain.SetText("!wait");
  Runner().mnuRunClick();
  SpawnRuntime("vlumi.exe", "!wait\n");
  SpawnRuntime("orvanta.exe", "!wait\n");  // started by someone else
  // Three runtimes: the editor's own, plus one of each class spawned outside it; only one of the
  // three window lines ends in ".TfrmLumi".
  ASSERT_TRUE(WaitForCount("window ", 3));
  const auto lines = Record();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.ends_with(".TfrmLumi"); }),
            1);

  const std::string from = " from " + std::to_string(ProcessWindowHandle());
  form->Menu.Click("mnuPause");
  // Message number 1001, with this window's handle as the sender, reaches all three runtimes.
  EXPECT_EQ(Count("recv 1001 pause" + from), 3);  // answered before the click returns
  form->RunCommand(Button("btnPause").command);   // resumes
  EXPECT_EQ(Runner().StopCommand, "pause");
  form->RunCommand(Button("btnStop").command);
  EXPECT_EQ(Count("recv 1001 break" + from), 3);
  EXPECT_EQ(Runner().StopCommand, "break");
  ASSERT_TRUE(WaitForCount("end ", 3));
}

TEST_F(RunEndToEndTest, LumiraRunModesStartTheirPrograms) {
  form->mnuLumiraClick();
  const std::pair<const char*, const char*> modes[] = {
      {"mnuGlumi", "glumi.exe"}, {"mnuClumi", "clumi.exe"}, {"mnuVlumi", "vlumi.exe"}};
  for (const auto& [item, program] : modes) {
    form->Menu.Click(item);
    form->Menu.Click("mnuRun");
    ASSERT_TRUE(ServeUntil([&] { return !StartLine(program).empty(); })) << program;
  }
  form->Menu.Click("mnuLineStop");
  ASSERT_TRUE(WaitForCount("start orvanta.exe", 1));
  // Line stop starts orvanta.exe with "-linestop" as its first argument; the four ends count the
  // three Lumira runs and this one.
  EXPECT_EQ(ArgumentsOf(StartLine("orvanta.exe"))[0], "-linestop");
  ASSERT_TRUE(WaitForCount("end ", 4));
}

TEST_F(RunEndToEndTest, AMacroActsByCopyDataAndByExecuteRequest) {
  form->edtMain.SetText("!send insert one\r\n!exec orvedit insert two\r\n");
  // The caret sits on the empty third row after the last line break. "!send" acts by copy data and
  // "!exec" by an execute request, and both insert at the caret.
  form->edtMain.SetCaret(2, 0);
  Runner().mnuRunClick();
  ASSERT_TRUE(WaitForCount("end ", 1));
  EXPECT_TRUE(Has("sent insert one Delivered"));
  EXPECT_TRUE(Has("exec-sent orvedit insert two Delivered"));
  EXPECT_EQ(form->edtMain.RowText(2), "onetwo");
}

TEST_F(RunEndToEndTest, OnlyNumberZeroActsWhenSentToTheEditor) {
  form->edtMain.SetText("a\r\nb\r\nc");
  const std::optional<EndpointFolder> folder = EndpointFolder::OpenDefault(nullptr);
  ASSERT_TRUE(folder);
  const std::uint32_t editor = ProcessWindowHandle();
  // Number 1001 is delivered but leaves the caret on row 0; number 0 moves it to index 2, the
  // third row.
  EXPECT_EQ(SendCopyData(*folder, editor, "row 3", 1001, 1, 5s), SendResult::Delivered);
  EXPECT_EQ(form->edtMain.CaretRow(), 0);
  EXPECT_EQ(SendCopyData(*folder, editor, "row 3", 0, 1, 5s), SendResult::Delivered);
  EXPECT_EQ(form->edtMain.CaretRow(), 2);
}

TEST_F(RunEndToEndTest, ABurstOfTenThousandRowsIsAllAnswered) {
  std::string text;
  for (int i = 0; i < 10000; ++i) text += "line\r\n";
  form->edtMain.SetText(text);
  std::atomic<int> delivered{0};
  std::atomic<bool> done{false};
  // Each SendCopyData waits up to 10 s for an answer that only this thread's ServeUntil gives, so
  // the sends run on a thread of their own.
  std::thread sender([&] {
    const std::optional<EndpointFolder> folder = EndpointFolder::OpenDefault(nullptr);
    for (int row = 1; folder && row <= 10000; ++row) {
      if (SendCopyData(*folder, ProcessWindowHandle(), "row " + std::to_string(row), 0, 1, 10s) ==
          SendResult::Delivered) {
        ++delivered;
      }
    }
    done = true;
  });
  const bool finished = ServeUntil([&] { return done.load(); }, 120s);
  // The join comes before the assertion, so an early return never leaves the thread running over
  // the locals it captured.
  sender.join();
  ASSERT_TRUE(finished);
  EXPECT_EQ(delivered, 10000);
  EXPECT_EQ(form->edtMain.CaretRow(), 9999);
}

TEST_F(RunEndToEndTest, StopWithLastLineAsksTheRunningRuntime) {
  // The runtime serves its endpoints first on the line that waits: it stops on line 1.
  form->edtMain.SetText("!wait\r\nsecond");
  form->Options().followRunningLine = false;
  Runner().mnuRunClick();
  ASSERT_TRUE(WaitForCount("window ", 1));
  form->Menu.Click("mnuStop2");
  ASSERT_TRUE(WaitFor("sent stop Delivered"));
  const auto lines = Record();
  // Stop with last line sends an execute request naming orvedit, and the runtime's row 1 report
  // must come after that request in the record.
  const auto request = std::find(lines.begin(), lines.end(), "exec command break orvedit");
  ASSERT_NE(request, lines.end());
  EXPECT_NE(std::find(request, lines.end(), "sent row 1 Delivered"), lines.end());
}

TEST_F(RunEndToEndTest, StopWithLastLineStartsTheRuntimeWhenNoneAnswers) {
  // No runtime is running, so after waiting up to 1 s for an answer the editor starts orvanta.exe
  // itself: the quoted path is the last command line, and it gets no arguments.
  Runner().StartedRuntimeWait = 1s;
  Runner().mnuStop2Click();
  ASSERT_FALSE(started.empty());
  EXPECT_EQ(started.back(), "\"" + app / "orvanta.exe" + "\"");
  ASSERT_TRUE(WaitForCount("end ", 1));
  EXPECT_TRUE(ArgumentsOf(StartLine("orvanta.exe")).empty());
}

TEST_F(RunEndToEndTest, AMacroNamingAMissingFileIsReportedAndChangesNothing) {
  const std::string script = "!send open " + app / "missing/prog.ovt" + "\r\n";
  form->edtMain.SetText(script);
  Runner().mnuRunClick();
  ASSERT_TRUE(WaitForCount("end ", 1));
  EXPECT_TRUE(Has("sent open " + app / "missing/prog.ovt" + " Delivered"));
  ASSERT_EQ(ui.Texts("ShowMessage").size(), 1u);
  EXPECT_NE(Utf8(ui.Texts("ShowMessage")[0]).find("が開けません"), std::string::npos);
  EXPECT_EQ(form->edtMain.Text(), script);
  EXPECT_EQ(form->FileName(), "");
}

}  // namespace
}  // namespace orv
