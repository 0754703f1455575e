#pragma once

// Starting programs from Windows-style command lines. A command line is split into an
// argument vector by the Windows quoting rules and the program is started directly: no shell
// ever sees it, so no character of a path or an argument can change what runs.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

// The Microsoft C runtime's rules: the first argument (the program) ends at the first blank
// outside double quotation marks and takes no backslash escapes; in the other arguments 2n
// backslashes before a quotation mark give n backslashes and open or close quoting, 2n+1 give
// n backslashes and a literal quotation mark, and "" inside quotes is a literal one.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// An argument in double quotation marks that SplitCommandLine gives back unchanged. An
// ordinary path comes out as itself in quotation marks; a quotation mark inside it, or
// backslashes before one, are escaped so that no path can add arguments of its own. Nothing
// for a text that ends in a lone lead byte, which would swallow the closing mark.
std::optional<std::string> QuoteArgument(std::string_view argument);
// The program in double quotation marks. The first argument takes no escapes, so a program
// path that holds a quotation mark cannot be written: nothing then.
std::optional<std::string> QuoteProgram(std::string_view program);

// Starts the program `argv[0]`, or `program` when given (a path; with `searchPath` a bare name
// is looked up on PATH), with exactly this argument vector, in the file system's encoding,
// without waiting. Its
// process id; nothing when it could not be started, also when the file exists but the system
// cannot run it (not executable, not a program, a folder). Ended children are collected by
// ReapFinishedProcesses or WaitForProcess.
std::optional<int> SpawnProcess(const std::vector<std::string>& argv, bool searchPath = false,
                                const std::string& program = {});
// Waits for a started process to end: its exit code, or -1 when it did not exit normally.
int WaitForProcess(int pid);

// Starts `program` (or the first argument of the command line when `program` is empty) with
// the split command line as its arguments and returns its process id; nothing when it could
// not be started. Texts are Shift-JIS and reach the process as UTF-8.
std::optional<int> StartProcess(std::string_view program, std::string_view commandLine);

// Starts the command line without waiting; true when the start succeeded.
bool RunCommand(std::string_view commandLine);

// Whether the path names a regular file that the user may run (an execute bit for them).
bool IsExecutableFile(std::string_view path);

// Starts the command line (or the program alone when the command line is empty) and waits for
// it to end, calling `whileWaiting` every 100 ms. False when it could not be started.
bool RunAndWait(std::string_view program, std::string_view commandLine,
                const std::function<void()>& whileWaiting);

// Collects the processes started without waiting that have ended since (no zombies are left).
void ReapFinishedProcesses();

}  // namespace orv
