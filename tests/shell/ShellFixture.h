#pragma once

// A main window over a temporary application folder, driven through the scripted Ui.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/frmOrvedit.h"
#include "support/ScriptedUi.h"
#include "support/TempFolder.h"
#include "support/Text.h"

namespace orv::test {

class ShellTest : public ::testing::Test {
 protected:
  // Creates and shows a main window over `appPath` (the temporary folder by default).
  std::unique_ptr<TfrmOrvedit> Start(std::vector<std::string> args = {}, std::string appPath = {}) {
    TOrveditEnvironment env;
    env.appPath = appPath.empty() ? app.Path() : appPath;
    env.args = std::move(args);
    auto form = std::make_unique<TfrmOrvedit>(ui, env);
    form->FormCreate();
    form->FormShow();
    return form;
  }
  // Closes (the close must not be stopped) and destroys, as the program does at its end.
  void Stop(std::unique_ptr<TfrmOrvedit>& form) {
    EXPECT_TRUE(form->Close());
    form->FormDestroy();
    form.reset();
  }
  std::string Settings() const { return app.Read("orvedit.ini"); }
  std::string Caption(const TfrmOrvedit& form) const { return Utf8(form.Caption); }
  // A runtime stand-in that records its arguments, one a line, in args.txt beside it.
  void InstallFakeRuntime(const std::string& folder, const char* name = "orvanta.exe") const;

  TempFolder app;
  ScriptedUi ui;
};

// A main window over an Orvanta installation, created and shown for each test.
class OrvantaWindowTest : public ShellTest {
 protected:
  void SetUp() override {
    app.Write("orvanta.exe", "");
    form = Start();
  }
  void TearDown() override {
    if (form && !form->Closed()) {
      form->edtMain.SetModified(false);
      form->edtSub.SetModified(false);
      Stop(form);
    }
  }
  std::string Path(const char* name) const { return app / name; }

  std::unique_ptr<TfrmOrvedit> form;
};

// Runs `body` while writes to files past `bytes` fail, as on a full disk; root ignores
// permission bits, but not this limit.
void WithFileSizeLimit(long bytes, const std::function<void()>& body);

// Types text at the caret of the editor, as the keyboard does.
void Type(TEditorEx& editor, std::string_view utf8);

}  // namespace orv::test
