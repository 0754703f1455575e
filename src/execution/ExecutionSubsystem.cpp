/*
 * Builds the execution subsystem from the host. The runner, security tool and file association are
 * made in the initializer list, and then every menu command is registered with the window's
 * command table; each command forwards to one of those three members. The channel is not opened
 * here: a start callback on the window later moves the stored endpoint folder into the runner, so
 * `folder_` holds it only until the window has started.
 */
#include "execution/ExecutionSubsystem.h"

#include "execution/SecurityRecord.h"
#include "forms/CommandTable.h"
#include "shell/host/Host.h"
#include "shell/host/HostRegistries.h"

namespace orv {

TExecutionSubsystem::TExecutionSubsystem(const THost& host, TExecutionOptions options)
    : runner_(host, options.handle, options.serviceName),
      securityTool_(host.feedback.Services(), host.settings.DataPath() + kSecurityFileName),
      association_(host.feedback.Services(), host.settings.AppPath(), options.editorProgram),
      folder_(std::move(options.folder)) {
  RegisterCommands(host);
  // The endpoints carry the window's handle to the runtimes: they are there once it stands.
  host.window.Registries().OnStarted([this] { runner_.OpenChannel(std::move(folder_)); });
}

void TExecutionSubsystem::RegisterCommands(const THost& host) {
  TRunner& r = runner_;
  // Each lambda captures the runner or `this` by reference, so the command table must not call
  // these handlers after the subsystem is destroyed.
  const std::pair<const char*, std::function<void()>> commands[] = {
      {"mnuRun", [&r] { r.mnuRunClick(); }},
      {"mnuLineStop", [&r] { r.mnuLineStopClick(); }},
      {"mnuStop", [&r] { r.mnuStopClick(); }},
      {"mnuStop2", [&r] { r.mnuStop2Click(); }},
      {"mnuPause", [&r] { r.mnuPauseClick(); }},
      {"mnuTaiwa", [&r] { r.mnuTaiwaClick(); }},
      {"mnuAbout", [&r] { r.mnuAboutClick(); }},
      {"mnuDEMO", [&r] { r.mnuDEMOClick(); }},
      {"mnuRegTool", [&r] { r.mnuRegToolClick(); }},
      {"mnuInstaller", [&r] { r.mnuInstallerClick(); }},
      {"mnuSecurityTool", [this] { mnuSecurityToolClick(); }},
      {"mnuRelatedOVT", [this] { association_.mnuRelatedOVTClick(); }},
      {"mnuDelRelatedOVT", [this] { association_.mnuDelRelatedOVTClick(); }},
  };
  TCommandTable& table = host.window.Commands();
  for (const auto& [name, handler] : commands) table.Register(name, handler);
  // mnuVlumi, mnuGlumi and mnuClumi share this one; their tags say which mode.
  table.RegisterTagged("mnuVlumi", [&r](int mode) { r.mnuVlumiClick(mode); });
}

void TExecutionSubsystem::mnuSecurityToolClick() {
  if (ShowSecurityTool) ShowSecurityTool(securityTool_);
}

}  // namespace orv
