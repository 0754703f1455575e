#pragma once

// The editor program put together: the main window, every subsystem wired into it through the
// host, and the Qt views of the subsystems. The one place that knows them all; main() and the
// tests of the whole program make one. Every subsystem is made with the window, before it
// starts: each takes part in the start-up through the window's registries.

#include <memory>

#include "appearance/AppearanceSubsystem.h"
#include "builder/BuilderSubsystem.h"
#include "execution/ExecutionSubsystem.h"
#include "macros/MacrosSubsystem.h"
#include "search/SearchSubsystem.h"
#include "shell/frmOrvedit.h"

namespace orv {

class ClipboardTabView;
class ExecutionView;
class FindDialog;
class MacroTabView;
class MainWindow;
class ManualSearchWindow;
class ReplaceDialog;
class SearchTabView;
class SkinPainter;
class TEditingAids;
class TReferenceSubsystem;
class Ui;

class OrveditProgram {
 public:
  OrveditProgram(Ui& ui, TOrveditEnvironment env, TExecutionOptions execution = {});
  ~OrveditProgram();
  OrveditProgram(const OrveditProgram&) = delete;
  OrveditProgram& operator=(const OrveditProgram&) = delete;

  // Starts the window: its start-up sequence, in which the subsystems take part, and showing it.
  void Start();

  MainWindow& Window() { return *window_; }
  TfrmOrvedit& Form();

  // ------------------------------------------------------------------------ subsystems
  TEditingAids& Editing() { return *editing_; }
  TReferenceSubsystem& Reference() { return *reference_; }
  TSearchSubsystem& Search() { return *search_; }
  TMacrosSubsystem& Macros() { return *macros_; }
  // Its channel opens once the window has started.
  TExecutionSubsystem& Execution() { return *execution_; }
  TBuilderSubsystem& Builder() { return *builder_; }
  TAppearanceSubsystem& Appearance() { return *appearance_; }

  // ------------------------------------------------ the views the tests of the program drive
  FindDialog& FindView() { return *findDialog_; }
  ReplaceDialog& ReplaceView() { return *replaceDialog_; }
  SearchTabView& SearchTabViewOf() { return *searchTabView_; }
  ManualSearchWindow& ManualSearchView() { return *manualSearchWindow_; }
  MacroTabView& MacroView() { return *macroTabView_; }
  ClipboardTabView& ClipboardView() { return *clipboardTabView_; }

 private:
  void ConnectSubsystems();

  Ui& ui_;
  std::unique_ptr<MainWindow> window_;

  std::unique_ptr<TEditingAids> editing_;
  std::unique_ptr<TReferenceSubsystem> reference_;
  std::unique_ptr<TSearchSubsystem> search_;
  std::unique_ptr<TMacrosSubsystem> macros_;
  std::unique_ptr<TExecutionSubsystem> execution_;
  std::unique_ptr<TBuilderSubsystem> builder_;
  std::unique_ptr<TAppearanceSubsystem> appearance_;

  // The views that are not children of the window (the others go with it).
  std::unique_ptr<ExecutionView> executionView_;
  std::unique_ptr<SkinPainter> skinPainter_;
  std::unique_ptr<FindDialog> findDialog_;
  std::unique_ptr<ReplaceDialog> replaceDialog_;
  std::unique_ptr<SearchTabView> searchTabView_;
  std::unique_ptr<ManualSearchWindow> manualSearchWindow_;
  std::unique_ptr<MacroTabView> macroTabView_;
  std::unique_ptr<ClipboardTabView> clipboardTabView_;
};

}  // namespace orv
