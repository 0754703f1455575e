#pragma once

// A skin folder: AppPath + "skin/" + name + "/", holding "info.ini" (its description and icon
// sizes) and, each optional, the icon strips "menu.bmp" (10 toolbar and menu icons) and
// "tab.bmp" (12 icons of the tool tabs).

#include <string>
#include <string_view>
#include <vector>

namespace orv {

inline constexpr int kMenuStripCount = 10;
inline constexpr int kTabStripCount = 12;
inline constexpr int kDefaultIconSize = 16;

struct TSkinInfo {
  std::string name = "---";  // Shift-JIS, as the dialog shows them
  std::string description = "---";
  std::string author = "---";
  std::string mail = "---";
  std::string web = "---";
  int menuSize = kDefaultIconSize;  // side of the icons of menu.bmp, in pixels
  int tabSize = kDefaultIconSize;   // side of the icons of tab.bmp
};

std::string SkinFolder(const std::string& appPath, std::string_view skinName);
// A missing "info.ini" gives the defaults. An icon side outside 1-256 pixels counts as
// missing: no strip of such icons makes sense, and it would only blow up the toolbar.
TSkinInfo ReadSkinInfo(const std::string& folder);
// The skins to choose from: the sub-folders of AppPath + "skin/" that hold "info.ini", by name
// (names beginning with "." left out).
std::vector<std::string> ListSkins(const std::string& appPath);

}  // namespace orv
