#pragma once

// Running a launcher stub (or any program) the way a user starts it, in a folder and an
// environment of the test's choosing, and checking that a mini executable finds the reference
// runtime in each folder the stub searches.

#include <string>
#include <vector>

namespace orv::test {

struct ProgramRun {
  int exitCode = -1;
  std::string output;  // standard output
  std::string errors;  // standard error
};

// Runs `program` with `args` in `folder` with exactly the environment `env` ("NAME=value"),
// standard input from /dev/null, and waits for it.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& folder, const std::vector<std::string>& env);

// The environment variables of the sanitizers, passed on to the programs a test starts.
std::vector<std::string> SanitizerEnvironment();

// Copies the mini executable into fresh folders and starts it once with the reference runtime
// in each searched folder the tests can make: its own folder, the current folder, its own
// folder + "bin/", the parent folder, the registered runtime (a folder with a blank in its
// name) and the search path. Each time the runtime must be started from that folder with
// "-runtime", the executable's path and the arguments "a" and "b c", and record the line
// "note " + `note` of the packed script.
void ExpectRuntimeFoundInEveryFolder(const std::string& miniExecutable, const std::string& note);

}  // namespace orv::test
