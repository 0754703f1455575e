// kill -9 of the real program: text typed into it through the channel's "insert" macro is
// killed at random moments; what was on screen one second before each kill must come back
// from its recovery journal. The last one is recovered through the question in the real
// window, answered with Enter, and saved.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "app/OrveditProgram.h"
#include "foundation/cp932.h"
#include "foundation/files.h"
#include "gui/bindings/QtUi.h"
#include "platform/CopyData.h"
#include "platform/EndpointFolder.h"
#include "recovery/JournalReader.h"
#include "recovery/RecoveryFolder.h"
#include "support/TempFolder.h"
#include "support/Text.h"
#include "support/qt/TestApp.h"
#include "support/runtime/LauncherRun.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using test::Sj;

// Each kill costs a start of the program (a few seconds on a busy machine);
// ORV_RECOVERY_KILLS asks for more.
int Kills() {
  // With the variable unset there are 12 kills. Any value below 1, including text that atoi reads
  // as 0, gives 1.
  const char* value = std::getenv("ORV_RECOVERY_KILLS");
  return value ? std::max(1, std::atoi(value)) : 12;
}

class ProgramRecoveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::chmod(run.Path().c_str(), 0700);
    fs::copy_file(ORV_EDITOR_PROGRAM, app / "orvedit");
    app.Write("doc.ovt", original);
  }

  // The environment is given in full, so nothing from the test's own environment reaches the
  // child. That includes the offscreen platform and state, config and runtime folders inside this
  // test's temporary folders. The pid stays 0 if the spawn fails.
  pid_t StartProgram() {
    std::vector<std::string> env = {"HOME=" + home.Path(),
                                    "XDG_STATE_HOME=" + home / "state",
                                    "XDG_CONFIG_HOME=" + home / "config",
                                    "XDG_RUNTIME_DIR=" + run.Path(),
                                    "PATH=/usr/bin:/bin",
                                    "QT_QPA_PLATFORM=offscreen",
                                    "QTWEBENGINE_DISABLE_SANDBOX=1"};
    for (const std::string& extra : test::SanitizerEnvironment()) env.push_back(extra);
    std::vector<std::string> args = {app / "orvedit", app / "doc.ovt"};
    std::vector<char*> argv, envp;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    for (std::string& value : env) envp.push_back(value.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output and error go to /dev/null so its output does not mix with the
    // test's.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // argv[0] is a full path because posix_spawn, unlike posix_spawnp, does not search PATH.
    EXPECT_EQ(::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
  }

  // This path is under the state folder given to the child as XDG_STATE_HOME.
  std::string RecoveryPath() const { return home / "state/orvedit/recovery"; }

  // The text the program's journal leads to; nothing when it left none.
  std::optional<std::string> Recovered() const {
    // Exactly one orphan journal for doc.ovt is expected. It is replayed onto the original text,
    // which the lambda provides as the unchanged document, to give the text the program last held.
    std::string reason;
    auto folder = RecoveryFolder::Open(RecoveryPath(), &reason);
    if (!folder) return std::nullopt;
    std::vector<JournalListing> orphans = folder->Orphans(app / "doc.ovt");
    if (orphans.empty()) return std::nullopt;
    EXPECT_EQ(orphans.size(), 1u);
    std::string problem;
    std::optional<JournalContents> contents = folder->Read(orphans[0].Name, &problem);
    EXPECT_TRUE(contents) << problem;
    if (!contents) return std::nullopt;
    std::optional<RecoveredText> text = RecoverText(
        std::move(*contents), DocumentState::Unchanged, [this] { return original; }, "journal",
        &problem);
    EXPECT_TRUE(text) << problem;
    return text ? std::optional<std::string>(text->Text) : std::nullopt;
  }

  test::TempFolder app, home, run;
  const std::string original = Sj("元の一行\r\n");
};

// at has one entry per confirmed chunk, so it can be one shorter than chunks when the last send
// fails at the kill. killedAt is written by the killer thread before it sets killed.
struct Typed {
  std::vector<std::string> chunks;    // sent in this order
  std::vector<Clock::time_point> at;  // when each was confirmed
  Clock::time_point killedAt;
};

// Types into the program until it is killed by `killAfter` from the first confirmed insert.
Typed TypeUntilKilled(pid_t pid, const std::string& runPath, Clock::duration killAfter,
                      std::mt19937& random) {
  Typed typed;
  std::string reason;
  std::optional<EndpointFolder> folder;
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  // Up to 60 seconds are allowed for the program to create its endpoint file, named after its pid.
  // The folder is opened afterwards whether or not the file appeared.
  while (!fs::exists(runPath + "orvedit/" + std::to_string(pid) + ".TfrmOrvedit") &&
         Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  folder = EndpointFolder::Open(runPath + "orvedit", &reason);
  EXPECT_TRUE(folder) << reason;
  if (!folder) return typed;
  std::atomic<bool> killed{false};
  std::thread killer;
  std::uniform_int_distribution<int> pause(0, 25);
  // Each round sends a numbered chunk, for example "insert 字3," for i = 3. The first confirmed
  // delivery starts the killer, so killAfter is timed from that first insert.
  for (int i = 0; !killed; ++i) {
    std::string chunk = Sj("字") + std::to_string(i) + ",";
    typed.chunks.push_back(chunk);
    const SendResult result =
        SendCopyData(*folder, static_cast<std::uint32_t>(pid), "insert " + chunk, 0,
                     static_cast<std::uint32_t>(::getpid()), std::chrono::seconds(10));
    // An undelivered send ends typing even before killed is set, as happens when the kill lands
    // during a send.
    if (result != SendResult::Delivered) break;
    typed.at.push_back(Clock::now());
    if (i == 0) {
      // The thread captures typed and killed by reference; it is joined before the function
      // returns, so both are still alive when it writes to them.
      killer = std::thread([&, pid] {
        std::this_thread::sleep_for(killAfter);
        typed.killedAt = Clock::now();
        ::kill(pid, SIGKILL);
        killed = true;
      });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
  }
  if (killer.joinable()) killer.join();
  // waitpid reaps the killed child before the next round starts another one.
  int status = 0;
  ::waitpid(pid, &status, 0);
  return typed;
}

TEST_F(ProgramRecoveryTest, KilledAtRandomMomentsItLosesAtMostTheLastSecond) {
  // A fixed seed repeats the same kill times and pauses on every run.
  std::mt19937 random(20261218);
  std::uniform_int_distribution<int> killAfterMs(0, 2500);
  std::size_t worstLost = 0, recoveredKills = 0;
  Clock::duration oldestLost{};  // from the first insert not recovered to the kill
  for (int kill = 0; kill < Kills(); ++kill) {
    std::error_code ignored;
    // Removing the recovery folder makes each round see only its own journal.
    fs::remove_all(RecoveryPath(), ignored);
    const auto killAfter = std::chrono::milliseconds(killAfterMs(random));
    SCOPED_TRACE("kill " + std::to_string(kill) + " after " + std::to_string(killAfter.count()) +
                 " ms");
    const Typed typed = TypeUntilKilled(StartProgram(), run.Path(), killAfter, random);
    ASSERT_FALSE(typed.at.empty()) << "the program never answered";

    // For example, with confirmations at 0.2, 0.9 and 1.6 seconds and the kill at 2.0 seconds, the
    // first two are 1 second or more older than the kill, so promised is 2.
    std::size_t promised = 0;  // confirmed one second or more before the kill
    while (promised < typed.at.size() &&
           typed.at[promised] + std::chrono::seconds(1) <= typed.killedAt) {
      ++promised;
    }
    const std::optional<std::string> recovered = Recovered();
    // Having no journal is acceptable only when no insert was promised.
    if (!recovered) {
      EXPECT_EQ(promised, 0u) << "no journal, yet " << promised << " inserts were promised";
      continue;
    }
    // The text is one of the states the screen showed, and not older than the promise.
    std::string state;
    std::optional<std::size_t> shown;
    // Each chunk was inserted ahead of the original text. i runs from 0 (nothing typed) to every
    // chunk, and the last prefix that matches sets shown.
    for (std::size_t i = 0; i <= typed.chunks.size(); ++i) {
      if (state + original == *recovered) shown = i;
      if (i < typed.chunks.size()) state += typed.chunks[i];
    }
    ASSERT_TRUE(shown) << test::Utf8(*recovered);
    EXPECT_GE(*shown, promised);
    ++recoveredKills;
    // shown can count the last, unconfirmed chunk; min keeps the subtraction from going below
    // zero.
    worstLost = std::max(worstLost, typed.at.size() - std::min(*shown, typed.at.size()));
    if (*shown < typed.at.size()) {
      // This is the time from the first confirmed insert missing from the journal to the kill.
      oldestLost = std::max(oldestLost, typed.killedAt - typed.at[*shown]);
    }
  }
  std::printf(
      "%d kills, %zu recovered, at most %zu inserts lost, the oldest lost %.0f ms "
      "before its kill\n",
      Kills(), recoveredKills, worstLost,
      std::chrono::duration<double, std::milli>(oldestLost).count());
}

// The question shows in the real window before the text; Enter recovers, and a save writes
// the recovered text byte for byte.
TEST_F(ProgramRecoveryTest, TheRealWindowAsksAndEnterRecoversThenSaveWritesIt) {
  std::mt19937 random(7);
  const Typed typed =
      TypeUntilKilled(StartProgram(), run.Path(), std::chrono::milliseconds(1500), random);
  const std::optional<std::string> recovered = Recovered();
  ASSERT_TRUE(recovered);

  // The program now runs in this process, against the same app folder and recovery path, with the
  // real Qt UI.
  test::TestApp();
  QtUi ui;
  TOrveditEnvironment env;
  env.appPath = app.Path();
  env.dataPath = app.Path();
  env.args = {app / "doc.ovt"};
  env.recoveryPath = RecoveryPath();
  QString question;
  QStringList buttons;
  QTimer answer;
  answer.setInterval(50);
  // Every 50 ms the timer looks for a message box, records its question and button texts, and
  // presses Return. Return takes the box's default button, and the checks below expect that to be
  // recovery.
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    question = box->text();
    for (QAbstractButton* button : box->buttons()) buttons << button->text();
    QTest::keyClick(box, Qt::Key_Return);
  });
  answer.start();
  OrveditProgram program(ui, env);
  // Start shows the question modally, and the timer answers it from inside that loop.
  program.Start();
  answer.stop();

  EXPECT_TRUE(
      question.startsWith(QStringLiteral("保存されていない変更が見つかりました（最終更新: ")))
      << question.toStdString();
  EXPECT_EQ(buttons,
            (QStringList{QStringLiteral("復元"), QStringLiteral("表示"), QStringLiteral("破棄")}));
  TfrmOrvedit& form = program.Form();
  // After recovery the buffer holds the journal's text and is marked modified, while the file
  // still holds the original until the save.
  EXPECT_EQ(form.edtMain.Buffer().Text(), *recovered);
  EXPECT_TRUE(form.edtMain.Modified());
  EXPECT_EQ(ReadFileBytes(app / "doc.ovt"), original);
  form.mnuSaveClick();
  EXPECT_EQ(ReadFileBytes(app / "doc.ovt"), *recovered);
  // The flag is cleared so that destroying the program finds no unsaved text.
  form.edtMain.SetModified(false);
}

}  // namespace
}  // namespace orv
