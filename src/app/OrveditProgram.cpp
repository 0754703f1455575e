/*
 * Builds the whole editor around one main window: each subsystem is made from the window's host,
 * its Qt views are made against the window, and the modal dialogs the subsystems ask for are
 * supplied as lambdas that run a stack-allocated dialog parented to the window. ConnectSubsystems
 * then links the runner to the macro interpreter and the macro tab to the runner. Start must
 * follow construction, because every subsystem registers its part in the start-up before it runs.
 * The destructor removes the views before the subsystems, and the window last.
 */
#include "app/OrveditProgram.h"

#include "editing/EditingAids.h"
#include "gui/appearance/SkinImages.h"
#include "gui/appearance/SkinSettingsDialog.h"
#include "gui/builder/MixFileDialog.h"
#include "gui/editing/EditingView.h"
#include "gui/execution/ExecutionView.h"
#include "gui/execution/SecurityToolDialog.h"
#include "gui/macros/ClipboardTabView.h"
#include "gui/macros/MacroTabView.h"
#include "gui/reference/BrowserTabView.h"
#include "gui/reference/CommandTabView.h"
#include "gui/reference/GuiPartsView.h"
#include "gui/reference/WordCompletionPopup.h"
#include "gui/search/FindDialogs.h"
#include "gui/search/ManualSearchWindow.h"
#include "gui/search/SearchTabView.h"
#include "gui/shell/MainWindow.h"
#include "reference/ReferenceSubsystem.h"

namespace orv {

// Each subsystem is made with its views, in the order in which they take part in the window's
// moments (the registries run their entries in that order).
OrveditProgram::OrveditProgram(Ui& ui, TOrveditEnvironment env, TExecutionOptions execution)
    : ui_(ui), window_(std::make_unique<MainWindow>(ui, std::move(env))) {
  // The host is copied out of the form once and handed to every subsystem below.
  const THost host = Form().Host();
  editing_ = std::make_unique<TEditingAids>(host);
  // Not kept in a field: per the header, views outside the unique_ptr fields go with the window.
  new EditingView(*window_);

  reference_ = std::make_unique<TReferenceSubsystem>(host);
  new CommandTabView(*window_, reference_->Commands());
  new GuiPartsView(*window_, reference_->GuiParts());
  new BrowserTabView(*window_, reference_->Browser());
  new WordCompletionPopup(*window_, reference_->Completion().Popup());

  search_ = std::make_unique<TSearchSubsystem>(host);
  macros_ = std::make_unique<TMacrosSubsystem>(host);
  // The dialogs and tabs are made only after both search_ and macros_ exist, since each view takes
  // a model owned by one of them.
  findDialog_ = std::make_unique<FindDialog>(search_->Finder().Find(), *window_);
  replaceDialog_ = std::make_unique<ReplaceDialog>(search_->Finder().Replace(), *window_);
  searchTabView_ = std::make_unique<SearchTabView>(search_->SearchTab(), *window_);
  manualSearchWindow_ = std::make_unique<ManualSearchWindow>(search_->ManualSearch(), *window_);
  macroTabView_ = std::make_unique<MacroTabView>(macros_->Tools(), *window_);
  clipboardTabView_ = std::make_unique<ClipboardTabView>(macros_->Clipboard(), *window_);

  builder_ = std::make_unique<TBuilderSubsystem>(host);
  // exec() blocks until the dialog closes, so the form reference outlives the dialog.
  builder_->ShowMixFile = [this](TfrmMixFile& form) {
    MixFileDialog dialog(form, ui_, window_.get());
    dialog.exec();
  };

  // The painter exists before the appearance subsystem so that Loader().Painter can point at it
  // before any skin is drawn, including the one loaded once the window has started.
  skinPainter_ = std::make_unique<SkinPainter>(*window_);
  appearance_ = std::make_unique<TAppearanceSubsystem>(host);
  appearance_->Loader().Painter = skinPainter_.get();
  appearance_->ShowSetting = [this](TfrmSetting& form) {
    SkinSettingsDialog dialog(form, ui_, window_.get());
    dialog.exec();
  };

  execution_ = std::make_unique<TExecutionSubsystem>(host, std::move(execution));
  execution_->ShowSecurityTool = [this](TfrmSecurityTool& tool) {
    SecurityToolDialog dialog(tool, ui_, window_.get());
    dialog.exec();
  };
  executionView_ = std::make_unique<ExecutionView>(*window_, execution_->Runner());
  // Runs last, when both the macros and the execution subsystems exist.
  ConnectSubsystems();
}

// What one subsystem asks of another and the window's commands cannot carry: the text of a
// macro and the path of a tool script.
void OrveditProgram::ConnectSubsystems() {
  TMacroInterpreter& interpreter = macros_->Interpreter();
  // These lambdas hold references into macros_ and execution_, so they stay valid only while those
  // subsystems are alive.
  execution_->Runner().OnMacro = [&interpreter](std::uint32_t sender,
                                                const std::vector<std::string>& lines) {
    interpreter.commandExecuteMacro(sender, lines);
  };
  TRunner& runner = execution_->Runner();
  macros_->Tools().RunTool = [&runner](const std::string& path) { runner.RunTool(path); };
}

OrveditProgram::~OrveditProgram() {
  // The views watch the subsystems, which act on the window: they go in that order.
  clipboardTabView_.reset();
  macroTabView_.reset();
  manualSearchWindow_.reset();
  searchTabView_.reset();
  replaceDialog_.reset();
  findDialog_.reset();
  macros_.reset();
  search_.reset();
  executionView_.reset();
  execution_.reset();
  appearance_.reset();
  skinPainter_.reset();
  builder_.reset();
  // The window goes last because the subsystems and views above act on it.
  window_.reset();
}

TfrmOrvedit& OrveditProgram::Form() { return window_->Form(); }

void OrveditProgram::Start() { window_->Start(); }

}  // namespace orv
