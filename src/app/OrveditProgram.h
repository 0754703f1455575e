#pragma once

// The editor program put together: the main window, every subsystem wired into it through the
// host, and the Qt views of the subsystems. The one place that knows them all; main() and the
// tests of the whole program make one.

#include <memory>

#include "app/ExecutionSubsystem.h"
#include "app/SearchAndTools.h"
#include "shell/frmOrvedit.h"

namespace orv {

class ExecutionView;
class MainWindow;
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
  // search and tools
  SearchAndTools& Search() { return *searchAndTools_; }

 private:
  Ui& ui_;
  std::unique_ptr<MainWindow> window_;
  TExecutionOptions executionOptions_;
  std::unique_ptr<TExecutionSubsystem> execution_;
  std::unique_ptr<ExecutionView> executionView_;
  std::unique_ptr<SearchAndTools> searchAndTools_;
};

}  // namespace orv
