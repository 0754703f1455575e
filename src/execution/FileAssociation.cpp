#include "execution/FileAssociation.h"

#include <unistd.h>

#include "execution/DesktopAssociation.h"
#include "foundation/error.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "platform/Ui.h"

namespace orv {

namespace {

// "\".ovt\"ファイルに、おるばんたを関連付けました。\r\nこれから、\".ovt\"ファイルをダブルクリック
// しただけで、おるばんたが実行されます。"
constexpr const char* kAssociated =
    "\".ovt\"\x83t\x83@\x83\x43\x83\x8B\x82\xC9\x81\x41\x82\xA8\x82\xE9\x82\xCE\x82\xF1\x82\xBD"
    "\x82\xF0\x8A\xD6\x98\x41\x95t\x82\xAF\x82\xDC\x82\xB5\x82\xBD\x81\x42\r\n"
    "\x82\xB1\x82\xEA\x82\xA9\x82\xE7\x81\x41\".ovt\"\x83t\x83@\x83\x43\x83\x8B\x82\xF0\x83_\x83u"
    "\x83\x8B\x83N\x83\x8A\x83\x62\x83N\x82\xB5\x82\xBD\x82\xBE\x82\xAF\x82\xC5\x81\x41\x82\xA8"
    "\x82\xE9\x82\xCE\x82\xF1\x82\xBD\x82\xAA\x8E\xC0\x8Ds\x82\xB3\x82\xEA\x82\xDC\x82\xB7\x81\x42";
// "\".ovt\" ファイルの関連付けを解除しました。"
constexpr const char* kRemoved =
    "\".ovt\" \x83t\x83@\x83\x43\x83\x8B\x82\xCC\x8A\xD6\x98\x41\x95t\x82\xAF\x82\xF0\x89\xF0\x8F"
    "\x9C\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81\x42";
// 関連付けに使えない文字がフォルダ名にあります:
constexpr const char* kUnusableFolder =
    "\x8A\xD6\x98\x41\x95t\x82\xAF\x82\xC9\x8Eg\x82\xA6\x82\xC8\x82\xA2\x95\xB6\x8E\x9A\x82\xAA"
    "\x83t\x83H\x83\x8B\x83_\x96\xBC\x82\xC9\x82\xA0\x82\xE8\x82\xDC\x82\xB7: ";
// おるばんたプログラム
constexpr const char* kTypeName =
    "\x82\xA8\x82\xE9\x82\xCE\x82\xF1\x82\xBD\x83v\x83\x8D\x83O\x83\x89\x83\x80";
// 編集
constexpr const char* kEditVerb = "\x95\xD2\x8FW";

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The values are lines of the store and the paths stand in quotation marks there: a folder
// name with a line break or a quotation mark would change what the store says.
void CheckAppPath(const std::string& appPath) {
  if (appPath.find_first_of("\"\r\n") != std::string::npos) throw Error(kUnusableFolder + appPath);
}

}  // namespace

std::vector<TRegistryValue> OvtAssociationValues(const std::string& appPath,
                                                 const std::string& editorProgram) {
  return {
      {".ovt", kUnnamedValue, "ovtFile"},
      {".ovt\\ShellNew", "NullFile", ""},
      {"ovtFile", kUnnamedValue, kTypeName},
      {"ovtFile\\DefaultIcon", kUnnamedValue, Quoted(appPath + "orvanta.ico")},
      {"ovtFile\\shell\\open\\command", kUnnamedValue,
       Quoted(appPath + "orvanta.exe") + " \"%1\" %*"},
      {std::string("ovtFile\\shell\\") + kEditVerb + "\\command", kUnnamedValue,
       Quoted(appPath + editorProgram) + " \"%1\""},
  };
}

std::string ClassesStorePath(const std::string& dataHome) {
  return dataHome + "orvedit" + PathDelim + "classes.ini";
}

TFileAssociation::TFileAssociation(Ui& ui, std::string appPath, std::string editorProgram)
    : ui_(ui), appPath_(std::move(appPath)), editorProgram_(std::move(editorProgram)) {}

void TFileAssociation::mnuRelatedOVTClick() {
  try {
    CheckAppPath(appPath_);
    const TDesktopFolders folders = DefaultDesktopFolders();
    const std::string storePath = ClassesStorePath(folders.dataHome);
    if (!ForceDirectories(ExtractFilePath(storePath))) throw Error(storePath);
    TClassesStore store(storePath);
    for (const TRegistryValue& value : OvtAssociationValues(appPath_, editorProgram_)) {
      store.WriteValue(value);
    }
    TDesktopAssociation desktop(ui_, folders);
    desktop.Install(appPath_ + "orvanta.exe", appPath_ + editorProgram_, appPath_ + "orvanta.ico");
    desktop.Refresh();
  } catch (const Error& error) {
    ui_.ShowMessage(error.what());
    return;
  }
  ui_.ShowMessage(kAssociated);
}

void TFileAssociation::mnuDelRelatedOVTClick() {
  bool deleted = false;
  try {
    const TDesktopFolders folders = DefaultDesktopFolders();
    const std::string storePath = ClassesStorePath(folders.dataHome);
    TClassesStore store(storePath);
    deleted = store.DeleteKeyTree(".ovt");
    deleted = store.DeleteKeyTree("ovtFile") || deleted;
    if (store.Empty() && FileExists(storePath)) {
      DeleteFileAt(storePath);
      ::rmdir(ToOsPath(ExcludeTrailingPathDelimiter(ExtractFilePath(storePath))).c_str());
    }
    TDesktopAssociation desktop(ui_, folders);
    if (desktop.Remove() || deleted) desktop.Refresh();
  } catch (const Error& error) {
    ui_.ShowMessage(error.what());
    return;
  }
  if (deleted) ui_.ShowMessage(kRemoved);
}

}  // namespace orv
