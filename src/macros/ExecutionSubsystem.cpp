/*
 * Builds the execution parts of the editor window around one form: the runner, the macro handler,
 * the security tool and the file association. It binds their menu and toolbar handlers by control
 * name. The runner's macro callback is routed to commandExecuteMacro, so macros the runner
 * receives drive the editor.
 */
#include "macros/ExecutionSubsystem.h"

#include "execution/SecurityRecord.h"
#include "shell/frmOrvedit.h"

namespace orv {

TExecutionSubsystem::TExecutionSubsystem(TfrmOrvedit& form, Ui& ui, TExecutionOptions options)
    : form_(form),
      runner_(form, ui, options.handle, options.serviceName),
      macros_(form, ui),
      securityTool_(ui, form.DataPath() + kSecurityFileName),
      association_(ui, form.AppPath(), options.editorProgram) {
  // The callback is set and the menus are bound before OpenChannel, so every handler is in place
  // by the time the channel opens.
  runner_.OnMacro = [this](std::uint32_t sender, const std::vector<std::string>& lines) {
    macros_.commandExecuteMacro(sender, lines);
  };
  BindMenus();
  runner_.OpenChannel(std::move(options.folder));
}

void TExecutionSubsystem::BindMenus() {
  // The lambdas capture the runner by reference; they stay valid only while this subsystem, which
  // owns runner_, lives.
  TRunner& r = runner_;
  const std::pair<const char*, std::function<void()>> handlers[] = {
      {"mnuRun", [&r] { r.mnuRunClick(); }},
      {"btnRun", [&r] { r.mnuRunClick(); }},
      {"mnuLineStop", [&r] { r.mnuLineStopClick(); }},
      {"mnuStop", [&r] { r.mnuStopClick(); }},
      {"btnStop", [&r] { r.btnStopClick(); }},
      {"mnuStop2", [&r] { r.mnuStop2Click(); }},
      {"mnuPause", [&r] { r.mnuPauseClick(); }},
      {"btnPause", [&r] { r.mnuPauseClick(); }},
      {"mnuTaiwa", [&r] { r.mnuTaiwaClick(); }},
      {"mnuAbout", [&r] { r.mnuAboutClick(); }},
      {"mnuDEMO", [&r] { r.mnuDEMOClick(); }},
      {"mnuRegTool", [&r] { r.mnuRegToolClick(); }},
      {"mnuInstaller", [&r] { r.mnuInstallerClick(); }},
      {"mnuSecurityTool", [this] { mnuSecurityToolClick(); }},
      {"mnuRelatedOVT", [this] { association_.mnuRelatedOVTClick(); }},
      {"mnuDelRelatedOVT", [this] { association_.mnuDelRelatedOVTClick(); }},
  };
  for (const auto& [name, handler] : handlers) form_.BindHandler(name, handler);
  // Each run-mode item gets its index 0 to 2 as its menu tag and passes the same index to
  // mnuVlumiClick. For example, mnuGlumi calls it with 1.
  const char* const runModes[] = {"mnuVlumi", "mnuGlumi", "mnuClumi"};
  for (int tag = 0; tag < 3; ++tag) {
    form_.Menu[runModes[tag]].tag = tag;
    form_.BindHandler(runModes[tag], [&r, tag] { r.mnuVlumiClick(tag); });
  }
}

// Does nothing while no ShowSecurityTool callback has been set.
void TExecutionSubsystem::mnuSecurityToolClick() {
  if (ShowSecurityTool) ShowSecurityTool(securityTool_);
}

}  // namespace orv
