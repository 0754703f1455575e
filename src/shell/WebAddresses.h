#pragma once

// The web addresses the program leaves to settings, section "web" of the settings file: read
// at start-up and written back on exit after section "frmOrvedit". The product has no site of
// its own, so the defaults lie under the reserved ".example" domain.

#include <string>

namespace orv {

class TIniFileEx;

inline constexpr const char* kWebSection = "web";

struct TWebAddresses {
  std::string homePage = "https://www.orvanta.example/";  // the product web site
  // The site whose "/doc/" holds the manual for pages that are not installed.
  std::string manualWeb = "https://www.orvanta.example";
  std::string downloadPage = "https://www.orvanta.example/download/";
  std::string searchEngine = "https://search.example";  // its search page is "/search"
  std::string orvantaSite = "www.orvanta.example";      // hosts a web search is limited to
  std::string lumiraSite = "www.lumira.example";
};

// Each key absent or empty keeps its default.
TWebAddresses ReadWebAddresses(const TIniFileEx& ini);
// Throws orv::Error when the file cannot be written.
void WriteWebAddresses(TIniFileEx& ini, const TWebAddresses& addresses);

}  // namespace orv
