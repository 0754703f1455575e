#pragma once

// The web addresses the program leaves to settings (section "web" of the settings file). The
// product has no site of its own, so the defaults lie under the reserved ".example" domain.

#include <string>

namespace orv {

struct TWebAddresses {
  std::string homePage = "https://www.orvanta.example/";  // the product web site
  // The site whose "/doc/" holds the manual for pages that are not installed.
  std::string manualWeb = "https://www.orvanta.example";
  std::string downloadPage = "https://www.orvanta.example/download/";
  std::string searchEngine = "https://search.example";  // its search page is "/search"
  std::string orvantaSite = "www.orvanta.example";      // hosts a web search is limited to
  std::string lumiraSite = "www.lumira.example";
};

}  // namespace orv
