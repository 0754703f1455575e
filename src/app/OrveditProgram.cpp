#include "app/OrveditProgram.h"

#include "editing/EditingAids.h"
#include "gui/BrowserTabView.h"
#include "gui/CommandTabView.h"
#include "gui/EditingView.h"
#include "gui/ExecutionView.h"
#include "gui/GuiPartsView.h"
#include "gui/MainWindow.h"
#include "gui/MixFileDialog.h"
#include "gui/SecurityToolDialog.h"
#include "gui/SkinImages.h"
#include "gui/SkinSettingsDialog.h"
#include "gui/WordCompletionPopup.h"
#include "reference/ReferenceSubsystem.h"

namespace orv {

OrveditProgram::OrveditProgram(Ui& ui, TOrveditEnvironment env, TExecutionOptions execution)
    : ui_(ui),
      window_(std::make_unique<MainWindow>(ui, std::move(env))),
      executionOptions_(std::move(execution)) {
  // The tool tabs are filled during start-up: these take part in it.
  editing_ = std::make_unique<TEditingAids>(Form().Host());
  reference_ = std::make_unique<TReferenceSubsystem>(Form().Host());
  new EditingView(*window_);
  new CommandTabView(*window_, reference_->Commands());
  new GuiPartsView(*window_, reference_->GuiParts());
  new BrowserTabView(*window_, reference_->Browser());
  new WordCompletionPopup(*window_, reference_->Completion().Popup());
  searchAndTools_ = std::make_unique<SearchAndTools>(*window_, [this](const std::string& path) {
    if (execution_) execution_->Runner().RunTool(path);
  });
  builder_ = std::make_unique<TBuilder>(Form().Host());
  builder_->ShowMixFile = [this](TfrmMixFile& form) {
    MixFileDialog dialog(form, ui_, window_.get());
    dialog.exec();
  };
  skinPainter_ = std::make_unique<SkinPainter>(*window_);
  appearance_ = std::make_unique<TAppearance>(Form().Host());
  appearance_->Loader().Painter = skinPainter_.get();
  appearance_->ShowSetting = [this](TfrmSetting& form) {
    SkinSettingsDialog dialog(form, ui_, window_.get());
    dialog.exec();
  };
}

OrveditProgram::~OrveditProgram() {
  // The views watch the subsystems, which act on the window: they go in that order.
  searchAndTools_.reset();
  executionView_.reset();
  execution_.reset();
  appearance_.reset();
  skinPainter_.reset();
  builder_.reset();
  window_.reset();
}

TfrmOrvedit& OrveditProgram::Form() { return window_->Form(); }

void OrveditProgram::Start() {
  window_->Start();
  execution_ = std::make_unique<TExecutionSubsystem>(Form().Host(), std::move(executionOptions_));
  execution_->ShowSecurityTool = [this](TfrmSecurityTool& tool) {
    SecurityToolDialog dialog(tool, ui_, window_.get());
    dialog.exec();
  };
  executionView_ = std::make_unique<ExecutionView>(*window_, execution_->Runner());
  execution_->Macros().MakeExe = [this] { Form().RunCommand("mnuMakeExeFile"); };
}

}  // namespace orv
