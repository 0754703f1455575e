#pragma once

// What the editor says when a script cannot run because its language's runtime is missing or
// cannot be started: which runtime, the folders it was looked for in, and where the protocol
// between a runtime and the editor is written down. The status bar says it every time, a
// message box only the first time for each runtime after the program started.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

class Ui;

// The texts (Shift-JIS). `protocol` is where the protocol's description lives.
std::string RuntimeMissingStatus(std::string_view name);
std::string RuntimeMissingMessage(std::string_view name, const std::vector<std::string>& folders,
                                  std::string_view protocol);
std::string RuntimeNotStartedStatus(std::string_view name);
std::string RuntimeNotStartedMessage(std::string_view path, std::string_view protocol);

// The installed description when there is one, else its place in the source tree.
std::string RuntimeProtocolDocument();

class TRuntimeNotice {
 public:
  using StatusSink = std::function<void(std::string_view)>;
  TRuntimeNotice(Ui& ui, StatusSink status);

  // The runtime `name` as the search finds it for the application folder; nothing, once said
  // so, when there is none.
  std::optional<std::string> Find(const std::string& appPath, std::string_view name);
  // Says that the runtime at `path` was found but could not be started.
  void NotStarted(const std::string& path);

 private:
  void Tell(const std::string& status, const std::string& message);

  Ui& ui_;
  StatusSink status_;
  std::set<std::string> told_;  // the statuses a message box has explained
};

}  // namespace orv
