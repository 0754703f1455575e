#include "app/OrveditProgram.h"

#include "gui/ExecutionView.h"
#include "gui/MainWindow.h"
#include "gui/MixFileDialog.h"
#include "gui/SecurityToolDialog.h"
#include "gui/SkinImages.h"
#include "gui/SkinSettingsDialog.h"

namespace orv {

OrveditProgram::OrveditProgram(Ui& ui, TOrveditEnvironment env, TExecutionOptions execution)
    : ui_(ui),
      window_(std::make_unique<MainWindow>(ui, std::move(env))),
      executionOptions_(std::move(execution)) {
  builder_ = std::make_unique<TBuilder>(Form());
  builder_->ShowMixFile = [this](TfrmMixFile& form) {
    MixFileDialog dialog(form, ui_, window_.get());
    dialog.exec();
  };
  skinPainter_ = std::make_unique<SkinPainter>(*window_);
  appearance_ = std::make_unique<TAppearance>(Form());
  appearance_->Loader().Painter = skinPainter_.get();
  appearance_->ShowSetting = [this](TfrmSetting& form) {
    SkinSettingsDialog dialog(form, ui_, window_.get());
    dialog.exec();
  };
}

OrveditProgram::~OrveditProgram() {
  // The views watch the subsystems, which act on the window: they go in that order.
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
  execution_ = std::make_unique<TExecutionSubsystem>(Form(), std::move(executionOptions_));
  execution_->ShowSecurityTool = [this](TfrmSecurityTool& tool) {
    SecurityToolDialog dialog(tool, ui_, window_.get());
    dialog.exec();
  };
  executionView_ = std::make_unique<ExecutionView>(*window_, execution_->Runner());
  execution_->Macros().MakeExe = [this] { Form().RunCommand("mnuMakeExeFile"); };
}

}  // namespace orv
