/*
 * Builds the Shift-JIS texts for a runtime that is missing or cannot be started, and decides how
 * often to show them. Find returns the path the search found, or tells the user which folders were
 * searched. NotStarted names the file in the status bar and the full path in the message box. Tell
 * always sends the status to the sink, but shows a message box only once for each distinct status
 * text.
 */
#include "execution/RuntimeNotice.h"

#include "foundation/cp932.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "platform/RuntimeSearch.h"
#include "platform/Ui.h"

namespace orv {

namespace {

// Where the package installs the description, and where the source tree keeps it.
constexpr const char* kInstalledProtocol = "/usr/share/doc/orvedit/runtime-protocol.md";
constexpr const char* kSourceProtocol = "docs/runtime-protocol.md";

std::string Quoted(std::string_view name) { return Sjis("「") + std::string(name) + Sjis("」"); }

std::string ProtocolLine(std::string_view protocol) {
  return Sjis("ランタイムがエディタとやり取りする方法は ") + std::string(protocol) +
         Sjis(" に書いてあります。");
}

}  // namespace

std::string RuntimeMissingStatus(std::string_view name) {
  return Sjis("ランタイム") + Quoted(name) + Sjis("が見つかりません。");
}

std::string RuntimeMissingMessage(std::string_view name, const std::vector<std::string>& folders,
                                  std::string_view protocol) {
  std::string text = Sjis("プログラムを実行するランタイム") + Quoted(name) +
                     Sjis("が見つかりません。\r\n\r\n次の場所を探しました:\r\n");
  // Each searched folder gets its own line, indented by two spaces, in the order the search
  // returned them.
  for (const std::string& folder : folders) text += "  " + folder + "\r\n";
  return text + Sjis("\r\nランタイムをこのどれかに入れてから、もう一度実行してください。\r\n") +
         ProtocolLine(protocol);
}

std::string RuntimeNotStartedStatus(std::string_view name) {
  return Sjis("ランタイム") + Quoted(name) + Sjis("を起動できません。");
}

std::string RuntimeNotStartedMessage(std::string_view path, std::string_view protocol) {
  return Sjis("ランタイム") + Quoted(path) +
         Sjis("を起動できません。\r\nこの端末で動くプログラムか確かめてください。\r\n") +
         ProtocolLine(protocol);
}

std::string RuntimeProtocolDocument() {
  // The installed description is preferred. Otherwise the source-tree path is returned without
  // checking that it exists.
  return FileExists(kInstalledProtocol) ? kInstalledProtocol : kSourceProtocol;
}

TRuntimeNotice::TRuntimeNotice(Ui& ui, StatusSink status) : ui_(ui), status_(std::move(status)) {}

std::optional<std::string> TRuntimeNotice::Find(const std::string& appPath, std::string_view name) {
  TRuntimeLookup lookup = LookUpRuntime(appPath, name);
  if (lookup.path) return lookup.path;
  Tell(RuntimeMissingStatus(name),
       RuntimeMissingMessage(name, lookup.folders, RuntimeProtocolDocument()));
  return std::nullopt;
}

void TRuntimeNotice::NotStarted(const std::string& path) {
  // The status uses only the file name. For example, "/opt/orv/orvanta.exe" gives a status that
  // names "orvanta.exe", so the same runtime at two different paths shares one message box.
  Tell(RuntimeNotStartedStatus(ExtractFileName(path)),
       RuntimeNotStartedMessage(path, RuntimeProtocolDocument()));
}

void TRuntimeNotice::Tell(const std::string& status, const std::string& message) {
  if (status_) status_(status);
  // The status names the runtime and what is wrong with it: each once in a message box.
  if (told_.insert(status).second) ui_.ShowMessage(message);
}

}  // namespace orv
