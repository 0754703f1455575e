/*
 * Reads and writes the six web addresses through one table of key names and member pointers, so
 * both directions use the same keys in the same order.
 */
#include "shell/WebSettings.h"

#include "platform/IniFile.h"

namespace orv {

namespace {

// The keys in the order they are written.
struct TWebKey {
  const char* key;
  std::string TWebAddresses::*field;
};
constexpr TWebKey kWebKeys[] = {
    {"home_page", &TWebAddresses::homePage},
    {"manual_web", &TWebAddresses::manualWeb},
    {"download_page", &TWebAddresses::downloadPage},
    {"search_engine", &TWebAddresses::searchEngine},
    {"orvanta_site", &TWebAddresses::orvantaSite},
    {"lumira_site", &TWebAddresses::lumiraSite},
};

}  // namespace

TWebAddresses ReadWebAddresses(const TIniFileEx& ini) {
  TWebAddresses addresses;
  for (const TWebKey& key : kWebKeys) {
    std::string value = ini.ReadString(kWebSection, key.key, "");
    // An empty stored value keeps the default, so an address cannot be cleared through the file.
    if (!value.empty()) addresses.*key.field = std::move(value);
  }
  return addresses;
}

void WriteWebAddresses(TIniFileEx& ini, const TWebAddresses& addresses) {
  for (const TWebKey& key : kWebKeys) ini.WriteString(kWebSection, key.key, addresses.*key.field);
}

}  // namespace orv
