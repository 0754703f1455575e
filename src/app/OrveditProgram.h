#pragma once

// The editor program put together: the main window, every subsystem wired into it through the
// host, and the Qt views of the subsystems. The one place that knows them all; main() and the
// tests of the whole program make one.

#include <memory>

#include "app/ExecutionSubsystem.h"
#include "appearance/frmSetting.h"
#include "builder/frmMixFile.h"
#include "shell/frmOrvedit.h"

namespace orv {

class ExecutionView;
class MainWindow;
class SkinPainter;
class Ui;

class OrveditProgram {
 public:
  OrveditProgram(Ui& ui, TOrveditEnvironment env, TExecutionOptions execution = {});
  ~OrveditProgram();
  OrveditProgram(const OrveditProgram&) = delete;
  OrveditProgram& operator=(const OrveditProgram&) = delete;

  // Starts the window (its start-up sequence and showing it), then what needs it started.
  void Start();

  MainWindow& Window() { return *window_; }
  TfrmOrvedit& Form();
  // Made by Start.
  TExecutionSubsystem& Execution() { return *execution_; }
  // The builder and the skins (made with the window: they take part in its start-up).
  TBuilder& Builder() { return *builder_; }
  TAppearance& Appearance() { return *appearance_; }

 private:
  Ui& ui_;
  std::unique_ptr<MainWindow> window_;
  TExecutionOptions executionOptions_;
  std::unique_ptr<TExecutionSubsystem> execution_;
  std::unique_ptr<ExecutionView> executionView_;
  std::unique_ptr<TBuilder> builder_;
  std::unique_ptr<SkinPainter> skinPainter_;
  std::unique_ptr<TAppearance> appearance_;
};

}  // namespace orv
