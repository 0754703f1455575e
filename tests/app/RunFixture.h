#pragma once

// A main window over a temporary application folder with the running subsystem attached, and
// a private endpoint folder: the runtimes started by a test find it through XDG_RUNTIME_DIR,
// so Stop and Pause never reach the runtimes of another test.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "execution/ExecutionSubsystem.h"
#include "macros/MacroInterpreter.h"
#include "platform/Process.h"
#include "shell/frmOrvedit.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedUi.h"
#include "support/TempFolder.h"
#include "support/Text.h"
#include "support/runtime/ReferenceRuntime.h"

namespace orv::test {

class RunFixture : public ::testing::Test {
 protected:
  // Creates the main window with the subsystem and the macro interpreter, and shows it. Without a
  // runtime of its own, the folder gets an empty executable "orvanta.exe" that start-up and the
  // runtime search take for the runtime.
  void StartEditor(std::vector<std::string> args = {}) {
    if (!app.Exists("orvanta.exe")) {
      app.Write("orvanta.exe", "");
      ::chmod((app / "orvanta.exe").c_str(), 0755);
    }
    TOrveditEnvironment env;
    env.appPath = app.Path();
    env.args = std::move(args);
    form = std::make_unique<TfrmOrvedit>(ui, env);
    parts = std::make_unique<TExecutionSubsystem>(form->Host());
    macros = std::make_unique<TMacroInterpreter>(form->Host());
    parts->Runner().OnMacro = [this](std::uint32_t sender, const std::vector<std::string>& lines) {
      macros->commandExecuteMacro(sender, lines);
    };
    parts->Runner().StartCommand = [this](std::string_view line) {
      started.emplace_back(line);
      return startForReal ? RunCommand(line) : true;
    };
    form->FormCreate();
    form->FormShow();
  }

  // The same with the reference runtime under every runtime name, started for real.
  void StartWithReferenceRuntimes() {
    ::unsetenv("ORV_RUNTIME_RECORD");
    InstallReferenceRuntimes(app.Path());
    StartEditor();
    startForReal = true;
  }

  void TearDown() override {
    macros.reset();
    parts.reset();
    form.reset();
  }

  TRunner& Runner() { return parts->Runner(); }

  // Serves the editor's endpoints until `done` or the limit; false when the limit passed.
  bool ServeUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Runner().ServeEndpoints(std::chrono::milliseconds(10));
    }
    return true;
  }

  TempFolder app;
  TempFolder runtimeDir;
  ScopedEnv runtimeEnv{"XDG_RUNTIME_DIR", runtimeDir.Path()};
  ScriptedUi ui;
  std::unique_ptr<TfrmOrvedit> form;
  std::unique_ptr<TExecutionSubsystem> parts;
  std::unique_ptr<TMacroInterpreter> macros;
  std::vector<std::string> started;  // command lines, in order
  bool startForReal = false;         // start the command lines, not only record them
};

}  // namespace orv::test
