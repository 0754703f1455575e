#pragma once

// The editor program put together: the main window, every subsystem wired into it through the
// host, and the Qt views of the subsystems. The one place that knows them all; main() and the
// tests of the whole program make one.

#include <memory>

#include "app/ExecutionSubsystem.h"
#include "app/SearchAndTools.h"
#include "appearance/frmSetting.h"
#include "builder/frmMixFile.h"
#include "shell/frmOrvedit.h"

namespace orv {

class ExecutionView;
class MainWindow;
class TEditingAids;
class TReferenceSubsystem;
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
  // The editing aids and the reference tabs (made with the window).
  TEditingAids& Editing() { return *editing_; }
  TReferenceSubsystem& Reference() { return *reference_; }
  // Find and replace, the search tab, the tools and the clipboard tab (made with the window).
  SearchAndTools& Search() { return *searchAndTools_; }
  // The builder and the skins (made with the window: they take part in its start-up).
  TBuilder& Builder() { return *builder_; }
  TAppearance& Appearance() { return *appearance_; }

 private:
  Ui& ui_;
  std::unique_ptr<MainWindow> window_;
  TExecutionOptions executionOptions_;
  std::unique_ptr<TExecutionSubsystem> execution_;
  std::unique_ptr<ExecutionView> executionView_;

  // ------------------------------------- editing aids and reference tabs (their views are
  // children of the window, which goes first)
  std::unique_ptr<TEditingAids> editing_;
  std::unique_ptr<TReferenceSubsystem> reference_;
  std::unique_ptr<SearchAndTools> searchAndTools_;
  std::unique_ptr<TBuilder> builder_;
  std::unique_ptr<SkinPainter> skinPainter_;
  std::unique_ptr<TAppearance> appearance_;
};

}  // namespace orv
