/*
 * Splits Windows-style command lines into argument vectors and starts programs directly through
 * posix_spawn or posix_spawnp, with no shell in between. StartProcess splits the line, converts
 * each text with ToOsPath, reaps ended children, then hands the vector to SpawnProcess. RunCommand
 * records each pid it starts in a process-wide list under a mutex, and ReapFinishedProcesses later
 * drops the ones that have ended. WaitForProcess blocks on one pid, while RunAndWait polls it
 * every 100 ms. QuoteArgument and QuoteProgram build texts that SplitCommandLine splits back
 * unchanged.
 */
#include "platform/Process.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <mutex>
#include <thread>

#include "foundation/error.h"
#include "foundation/files.h"
#include "foundation/sjis.h"
#include "platform/RuntimeSearch.h"

// Passed to each spawn, so the child inherits this process's environment.
extern char** environ;

namespace orv {

namespace {

bool IsArgBlank(char c) { return c == ' ' || c == '\t'; }

// A function-local static is built on first call, so the mutex exists whenever any caller first
// reaches it.
std::mutex& ChildrenMutex() {
  static std::mutex mutex;
  return mutex;
}

// Pids started by RunCommand and not yet collected; RunCommand and ReapFinishedProcesses touch it
// only while holding ChildrenMutex.
std::vector<pid_t>& UnwaitedChildren() {
  static std::vector<pid_t> children;
  return children;
}

}  // namespace

// An empty or all-blank line gives an empty vector; otherwise the first element is the program.
std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> args;
  std::size_t i = 0;
  while (i < line.size() && IsArgBlank(line[i])) ++i;
  if (i >= line.size()) return args;

  // The program name: quotes group, nothing escapes.
  std::string program;
  // An unclosed quotation mark keeps the rest of the line in the program name.
  bool quoted = false;
  for (; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (IsArgBlank(c) && !quoted) {
      break;
    } else {
      program += c;
    }
  }
  // Pushed even when empty: the line `"" x` gives an empty program and then x.
  args.push_back(std::move(program));

  while (true) {
    while (i < line.size() && IsArgBlank(line[i])) ++i;
    if (i >= line.size()) break;
    std::string arg;
    quoted = false;
    while (i < line.size()) {
      const char c = line[i];
      // The second byte of a Shift-JIS character may be 0x5C; it is never a backslash.
      if (IsLeadByte(static_cast<unsigned char>(c)) && i + 1 < line.size()) {
        arg.append(line.substr(i, 2));
        i += 2;
        continue;
      }
      // A run of n backslashes before a quotation mark gives n/2 backslashes, and an odd n also
      // consumes the mark as a literal. For example, `a\\\"b` becomes `a\"b`. A run not before a
      // mark is kept whole, so `C:\d\` stays as it is.
      if (c == '\\') {
        std::size_t backslashes = 0;
        while (i < line.size() && line[i] == '\\') {
          ++backslashes;
          ++i;
        }
        if (i < line.size() && line[i] == '"') {
          arg.append(backslashes / 2, '\\');
          if (backslashes % 2 == 1) {
            arg += '"';
            ++i;
          }
        } else {
          arg.append(backslashes, '\\');
        }
        continue;
      }
      if (c == '"') {
        // Inside quotes, `""` gives one literal mark and quoting stays on.
        if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
          arg += '"';
          i += 2;
          continue;
        }
        quoted = !quoted;
        ++i;
        continue;
      }
      if (IsArgBlank(c) && !quoted) break;
      arg += c;
      ++i;
    }
    // Pushed even when empty, so `""` yields an empty argument.
    args.push_back(std::move(arg));
  }
  return args;
}

// Backslashes are counted and written only once the next character shows whether they precede a
// mark. For example, `a\"b` becomes `"a\\\"b"`: one backslash plus the escaped mark gives three
// backslashes.
std::optional<std::string> QuoteArgument(std::string_view argument) {
  std::string out = "\"";
  std::size_t backslashes = 0;
  for (std::size_t i = 0; i < argument.size();) {
    const std::size_t length = CharLengthAt(argument, i);
    const char c = argument[i];
    // A lead byte measured as one byte has no trail byte and would pair with the closing mark.
    if (length == 1 && IsLeadByte(static_cast<unsigned char>(c))) return std::nullopt;
    if (length == 1 && c == '\\') {
      ++backslashes;
    } else if (length == 1 && c == '"') {
      out.append(backslashes * 2 + 1, '\\');
      out += '"';
      backslashes = 0;
    } else {
      out.append(backslashes, '\\');
      out.append(argument.substr(i, length));
      backslashes = 0;
    }
    i += length;
  }
  // Backslashes before the closing mark would escape it: they are doubled.
  out.append(backslashes * 2, '\\');
  out += '"';
  return out;
}

std::optional<std::string> QuoteProgram(std::string_view program) {
  if (program.empty() || program.find('"') != std::string_view::npos) return std::nullopt;
  return "\"" + std::string(program) + "\"";
}

// When the line splits to nothing, `program` alone becomes argv[0]; when both are empty, or
// conversion throws, nothing is returned.
std::optional<int> StartProcess(std::string_view program, std::string_view commandLine) {
  std::vector<std::string> args = SplitCommandLine(commandLine);
  if (args.empty()) {
    if (program.empty()) return std::nullopt;
    args.emplace_back(program);
  }
  std::string executable;
  std::vector<std::string> osArgs;
  try {
    executable = ToOsPath(program.empty() ? std::string_view(args.front()) : program);
    for (const std::string& arg : args) osArgs.push_back(ToOsPath(arg));
  } catch (const Error&) {
    return std::nullopt;
  }
  if (executable.empty()) return std::nullopt;
  // Collects children that ended since the last start so they do not linger as zombies.
  ReapFinishedProcesses();
  return SpawnProcess(osArgs, true, executable);
}

std::optional<int> SpawnProcess(const std::vector<std::string>& args, bool searchPath,
                                const std::string& program) {
  const std::string& file = program.empty() && !args.empty() ? args.front() : program;
  if (args.empty() || file.empty()) return std::nullopt;
  // exec wants non-const char pointers, so the pointers point into this copy, which outlives the
  // spawn call.
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (std::string& arg : copy) argv.push_back(arg.data());
  argv.push_back(nullptr);
  // glibc's posix_spawn reports a failed exec (ENOEXEC, EACCES, ...) as its result, so a file
  // that merely exists is never taken for a started program.
  pid_t pid = 0;
  // posix_spawnp looks up a name without a slash on PATH, while posix_spawn takes the file as a
  // path; both return 0 or an error number.
  const int failed = searchPath
                         ? posix_spawnp(&pid, file.c_str(), nullptr, nullptr, argv.data(), environ)
                         : posix_spawn(&pid, file.c_str(), nullptr, nullptr, argv.data(), environ);
  if (failed != 0) return std::nullopt;
  return static_cast<int>(pid);
}

int WaitForProcess(int pid) {
  int status = 0;
  // Retries when a signal interrupts the wait. Any other failure, for example a pid already
  // collected by ReapFinishedProcesses, gives -1.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool RunCommand(std::string_view commandLine) {
  const std::optional<int> pid = StartProcess({}, commandLine);
  if (!pid) return false;
  std::lock_guard lock(ChildrenMutex());
  UnwaitedChildren().push_back(*pid);
  return true;
}

bool IsExecutableFile(std::string_view path) {
  try {
    return IsRunnableFile(ToOsPath(path));
  } catch (const Error&) {
    return false;
  }
}

// Polls with WNOHANG instead of blocking so that whileWaiting runs between polls. The exit status
// is discarded: true only means the program started.
bool RunAndWait(std::string_view program, std::string_view commandLine,
                const std::function<void()>& whileWaiting) {
  const std::optional<int> pid = StartProcess(program, commandLine);
  if (!pid) return false;
  while (true) {
    int status = 0;
    const pid_t done = waitpid(*pid, &status, WNOHANG);
    if (done == *pid || (done < 0 && errno != EINTR)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (whileWaiting) whileWaiting();
  }
  return true;
}

void ReapFinishedProcesses() {
  std::lock_guard lock(ChildrenMutex());
  // Each pid is polled once without blocking. It is removed when collected or when waitpid fails,
  // and one still running (0) stays.
  std::erase_if(UnwaitedChildren(), [](pid_t pid) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    return done == pid || done < 0;
  });
}

}  // namespace orv
