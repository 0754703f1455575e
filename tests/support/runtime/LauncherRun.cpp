/*
 * Starts programs as child processes with posix_spawn and checks where a launcher stub finds its
 * runtime. RunProgram sends standard output and error to files in a private temporary folder,
 * waits for the child, and reads both back before deleting that folder.
 * ExpectRuntimeFoundInEveryFolder builds one separate tree per search case and links the reference
 * runtime into place through PlaceRuntime. It then runs the copied mini executable with a
 * controlled PATH, HOME and XDG folders. Because the stub returns before the runtime finishes, it
 * polls the runtime's record with RecordWhenEnded.
 */
#include "support/runtime/LauncherRun.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "support/runtime/ReferenceRuntime.h"

namespace orv::test {

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened yields an empty string.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The pointers refer into `texts`, so that vector must stay alive and unresized while they are
// used. The trailing nullptr ends the array, as posix_spawn requires for argv and envp.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

std::vector<std::string> RecordOf(const fs::path& folder) {
  std::vector<std::string> lines;
  std::ifstream in(folder / "runtime-record.txt");
  // A missing record file yields no lines.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& folder, const std::vector<std::string>& env) {
  char pattern[] = "/tmp/orv-run-XXXXXX";
  // Without a capture folder the run comes back with exitCode -1 and no output.
  if (!::mkdtemp(pattern)) return {};
  const fs::path captured = pattern;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // A child that reads standard input gets end of file at once.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, (captured / "out").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, (captured / "err").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // The change of folder happens only in the child, so the test's own working folder stays as it
  // is.
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  std::vector<std::string> argv = {program};
  argv.insert(argv.end(), args.begin(), args.end());
  // Copied because Pointers needs mutable strings; the child sees only these variables.
  std::vector<std::string> envp = env;
  std::vector<char*> argvPointers = Pointers(argv), envPointers = Pointers(envp);
  pid_t pid = 0;
  ProgramRun run;
  if (::posix_spawn(&pid, program.c_str(), &actions, nullptr, argvPointers.data(),
                    envPointers.data()) == 0) {
    int status = 0;
    // Waits again when a signal interrupts waitpid, so the status is only read once the child has
    // ended.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal reports -1, the same value a failed spawn leaves from ProgramRun's
    // default.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  run.output = ReadAll(captured / "out");
  run.errors = ReadAll(captured / "err");
  std::error_code ignored;
  fs::remove_all(captured, ignored);
  return run;
}

std::vector<std::string> SanitizerEnvironment() {
  std::vector<std::string> env;
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    // Only the sanitizer variables set for the test are forwarded, as NAME=value entries ready for
    // RunProgram.
    if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
  }
  return env;
}

namespace {

// Names the folder a case puts the runtime in; its integer value also names that case's subfolder.
enum Where { Own, Current, OwnBin, Parent, Registered, SearchPath };

// The folders of one case under `root`.
struct TLaunchFolders {
  fs::path root, app, cwd, data, emptyPath, run;
};

// Puts the reference runtime where the case says and gives its folder; `searchPath` gets the
// folder when the case is the search path.
fs::path PlaceRuntime(Where where, const TLaunchFolders& f, std::string& searchPath) {
  fs::path runtime;
  switch (where) {
    case Own:
      runtime = f.app;
      // A runtime in the current folder too is never reached.
      fs::create_symlink(ReferenceRuntimePath(), f.cwd / "orvanta.exe");
      break;
    case Current:
      runtime = f.cwd;
      break;
    case OwnBin:
      runtime = f.app / "bin";
      break;
    case Parent:
      runtime = f.root;
      break;
    case Registered: {
      runtime = f.root / "reg dir";
      fs::create_directories(f.data / "orvedit");
      // The registered case writes a classes.ini under XDG_DATA_HOME whose open command quotes the
      // runtime path, because "reg dir" contains a blank.
      std::ofstream(f.data / "orvedit" / "classes.ini", std::ios::binary)
          << "[ovtFile\\shell\\open\\command]\r\n@=\"" << (runtime / "orvanta.exe").string()
          << "\" \"%1\" %*\r\n";
      break;
    }
    case SearchPath:
      runtime = f.root / "on path";
      // Appended after the empty folder already on PATH, so the search must move past a folder
      // without a runtime.
      searchPath += ":" + runtime.string();
      break;
  }
  // Every case ends by linking the runtime into its folder; for Own this adds to the link already
  // made in the current folder.
  fs::create_directories(runtime);
  fs::create_symlink(ReferenceRuntimePath(), runtime / "orvanta.exe");
  return runtime;
}

// The stub does not wait: the runtime's record, beside the runtime, once it shows the end.
std::vector<std::string> RecordWhenEnded(const fs::path& runtime) {
  std::vector<std::string> record;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Polls every 10 ms for a line starting with "end ", which the runtime writes last. After 20
  // seconds the record is returned as it stands.
  while (std::none_of(record.begin(), record.end(),
                      [](const std::string& line) { return line.starts_with("end "); }) &&
         std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    record = RecordOf(runtime);
  }
  return record;
}

}  // namespace

void ExpectRuntimeFoundInEveryFolder(const std::string& miniExecutable, const std::string& note) {
  const std::pair<Where, const char*> cases[] = {{Own, "its own folder"},
                                                 {Current, "the current folder"},
                                                 {OwnBin, "its bin folder"},
                                                 {Parent, "the parent folder"},
                                                 {Registered, "the registered runtime"},
                                                 {SearchPath, "the search path"}};
  char pattern[] = "/tmp/orv-launch-XXXXXX";
  // ASSERT_NE leaves the function when no top folder can be made.
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const fs::path top = pattern;
  for (const auto& [where, name] : cases) {
    SCOPED_TRACE(name);
    // Each case gets its own numbered root, e.g. "0" for Own and "5" for SearchPath.
    const fs::path root = top / std::to_string(where);
    const TLaunchFolders f{root,          root / "app",   root / "cwd",
                           root / "data", root / "empty", root / "run"};
    for (const fs::path& folder : {f.app, f.cwd, f.data, f.emptyPath, f.run}) {
      fs::create_directories(folder);
    }
    // XDG_RUNTIME_DIR points here below; its mode is replaced by owner-only rights, 0700.
    fs::permissions(f.run, fs::perms::owner_all, fs::perm_options::replace);
    const fs::path game = f.app / "game.exe";
    fs::copy_file(miniExecutable, game);
    // The default replace mode leaves the copy at 0700, so it is executable.
    fs::permissions(game, fs::perms::owner_all);

    // PATH starts with the empty folder alone; only SearchPath appends a folder that holds a
    // runtime.
    std::string searchPath = f.emptyPath.string();
    const fs::path runtime = PlaceRuntime(where, f, searchPath);

    std::vector<std::string> env = {"PATH=" + searchPath, "HOME=" + root.string(),
                                    "XDG_DATA_HOME=" + f.data.string(),
                                    "XDG_RUNTIME_DIR=" + f.run.string()};
    for (const std::string& extra : SanitizerEnvironment()) env.push_back(extra);
    // "b c" checks that a blank inside one argument reaches the runtime as a single argument.
    const ProgramRun started = RunProgram(game.string(), {"a", "b c"}, f.cwd.string(), env);
    EXPECT_EQ(started.exitCode, 0) << started.errors;
    EXPECT_EQ(started.errors, "");

    const std::vector<std::string> record = RecordWhenEnded(runtime);
    // The start line and four arg lines must exist before record[1] to record[4] are read.
    ASSERT_GE(record.size(), 5u);
    EXPECT_TRUE(record[0].starts_with("start orvanta.exe ")) << record[0];
    const std::vector<std::string> expected = {"arg -runtime", "arg " + game.string(), "arg a",
                                               "arg b c"};
    // The runtime must get -runtime and the copied executable's path first, then the stub's own
    // arguments unchanged.
    EXPECT_EQ(std::vector<std::string>(record.begin() + 1, record.begin() + 5), expected);
    EXPECT_TRUE(Has(record, "note " + note));
    // The first folder that holds a runtime ends the search.
    for (const fs::path& other : {f.app, f.cwd, root}) {
      if (other != runtime) {
        // A record beside any other candidate would mean a runtime there was started too.
        EXPECT_FALSE(fs::exists(other / "runtime-record.txt")) << other;
      }
    }
  }
  std::error_code ignored;
  // Errors are ignored so cleanup cannot fail the test after its checks.
  fs::remove_all(top, ignored);
}

}  // namespace orv::test
