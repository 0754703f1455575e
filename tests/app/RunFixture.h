#pragma once

// A main window over a temporary application folder with the running subsystem attached, and
// a private endpoint folder: the runtimes started by a test find it through XDG_RUNTIME_DIR,
// so Stop and Pause never reach the runtimes of another test.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ExecutionSubsystem.h"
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
  // Creates and shows the main window and attaches the subsystem. Without a runtime of its
  // own, the folder gets an empty executable "orvanta.exe" that start-up and the runtime
  // search take for the runtime.
  void StartEditor(std::vector<std::string> args = {}) {
    if (!app.Exists("orvanta.exe")) {
      app.Write("orvanta.exe", "");
      ::chmod((app / "orvanta.exe").c_str(), 0755);
    }
    TOrveditEnvironment env;
    env.appPath = app.Path();
    env.args = std::move(args);
    form = std::make_unique<TfrmOrvedit>(ui, env);
    form->FormCreate();
    form->FormShow();
    parts = std::make_unique<TExecutionSubsystem>(form->Host());
    parts->Runner().StartCommand = [this](std::string_view line) {
      started.emplace_back(line);
      return startForReal ? RunCommand(line) : true;
    };
  }

  // The same with the reference runtime under every runtime name, started for real.
  void StartWithReferenceRuntimes() {
    ::unsetenv("ORV_RUNTIME_RECORD");
    InstallReferenceRuntimes(app.Path());
    StartEditor();
    startForReal = true;
  }

  void TearDown() override {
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
  std::vector<std::string> started;  // command lines, in order
  bool startForReal = false;         // start the command lines, not only record them
};

}  // namespace orv::test
