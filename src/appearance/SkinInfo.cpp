/*
 * Reads a skin folder's info.ini into TSkinInfo and finds the skin folders below AppPath; keys
 * that are missing keep the struct's defaults.
 */
#include "appearance/SkinInfo.h"

#include "foundation/cp932.h"
#include "foundation/files.h"
#include "foundation/glob.h"
#include "foundation/paths.h"
#include "platform/IniFile.h"

namespace orv {

namespace {

constexpr int kLargestIcon = 256;

// Example: a size of 0 or 300 falls back to 16, while 32 is kept.
int IconSize(const TIniFileEx& ini, const std::string& section) {
  const int size = ini.ReadInteger(section, "size", kDefaultIconSize);
  return size >= 1 && size <= kLargestIcon ? size : kDefaultIconSize;
}

}  // namespace

// appPath must already end with a delimiter, because "skin" is appended to it directly.
std::string SkinFolder(const std::string& appPath, std::string_view skinName) {
  return appPath + "skin" + PathDelim + std::string(skinName) + PathDelim;
}

TSkinInfo ReadSkinInfo(const std::string& folder) {
  // The Shift-JIS section and key names are converted once, on the first call.
  static const std::string kSkin = Sjis("スキン"), kAuthor = Sjis("作者"), kMenu = Sjis("メニュー"),
                           kTab = Sjis("タブ"), kName = Sjis("名前"), kDescription = Sjis("説明"),
                           kMail = Sjis("メール");
  const TIniFileEx ini(folder + "info.ini");
  TSkinInfo info;
  // Each read passes the field's current value as its default, so a missing key leaves "---".
  info.name = ini.ReadString(kSkin, kName, info.name);
  info.description = ini.ReadString(kSkin, kDescription, info.description);
  info.author = ini.ReadString(kAuthor, kName, info.author);
  info.mail = ini.ReadString(kAuthor, kMail, info.mail);
  info.web = ini.ReadString(kAuthor, "WEB", info.web);
  info.menuSize = IconSize(ini, kMenu);
  info.tabSize = IconSize(ini, kTab);
  return info;
}

std::vector<std::string> ListSkins(const std::string& appPath) {
  const TGlob glob(appPath + "skin" + PathDelim + "*");
  std::vector<std::string> skins;
  // Only sub-folders that hold an info.ini count as skins.
  for (const std::string& name : glob.Dirs) {
    if (FileExists(glob.Dir() + name + PathDelim + "info.ini")) skins.push_back(name);
  }
  return skins;
}

}  // namespace orv
