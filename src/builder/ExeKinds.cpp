/*
 * Defines the builder's kinds in a static table built on first use, so their captions and paths
 * are converted and joined once. ExeKindByName looks a kind up by its command-line name and gives
 * its index in that table, or -1.
 */
#include "builder/ExeKinds.h"

#include <initializer_list>
#include <string_view>

#include "builder/BuilderTexts.h"
#include "builder/PackFormat.h"
#include "foundation/paths.h"

namespace orv {

namespace {

// Joins the parts with the platform delimiter; for example {"lib", "vlumi.lumi"} gives lib, the
// delimiter, then vlumi.lumi.
std::string InApp(std::initializer_list<std::string_view> parts) {
  std::string path;
  for (std::string_view part : parts) {
    if (!path.empty()) path += PathDelim;
    path += part;
  }
  return path;
}

}  // namespace

const std::vector<TExeKind>& ExeKinds() {
  namespace t = builder_texts;
  // The order must match kOrvantaExe to kLumiraConsole, which index this table. Only the orvanta
  // kinds encipher their entries.
  static const std::vector<TExeKind> kinds = {
      {"orvanta",
       Sjis("おるばんた (実行ファイル)"),
       "orvanta.exe",
       "orvanta.ovt",
       {},
       kFlagEnciphered,
       t::kBuilt},
      {"orvanta-mini",
       Sjis("おるばんた (ランタイムなしミニ実行ファイル)"),
       InApp({"tools", "bin", "orvan_exe.exe"}),
       "orvanta.ovt",
       {},
       kFlagEnciphered,
       t::kMiniBuilt},
      {"lumira-rich",
       Sjis("るみら (リッチGUI版)"),
       "vlumi.exe",
       "lumira.lumi",
       {{InApp({"lib", "vlumi.lumi"}), "vlumi.lumi"}},
       0,
       t::kLumiraBuilt},
      {"lumira-simple",
       Sjis("るみら (簡易GUI版)"),
       "glumi.exe",
       "lumira.lumi",
       {{InApp({"lib", "glumi.lumi"}), "glumi.lumi"},
        {InApp({"lib", "windows.lumi"}), "windows.lumi"}},
       0,
       t::kLumiraBuilt},
      {"lumira-console",
       Sjis("るみら (コンソール版)"),
       "clumi.exe",
       "lumira.lumi",
       {},
       0,
       t::kConsoleBuilt},
  };
  return kinds;
}

int ExeKindByName(std::string_view cliName) {
  const std::vector<TExeKind>& kinds = ExeKinds();
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    // An exact, case-sensitive comparison.
    if (kinds[i].cliName == cliName) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace orv
