#include "execution/FileAssociation.h"

#include <unistd.h>

#include "foundation/cp932.h"
#include "foundation/error.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "platform/DesktopAssociation.h"
#include "platform/Ui.h"

namespace orv {

namespace {

// "\".ovt\"ファイルに、おるばんたを関連付けました。\r\nこれから、\".ovt\"ファイルをダブルクリック
const std::string kAssociated = Sjis(
    "\".ovt\"ファイルに、おるばんたを関連付けました。\r\nこれから、\"."
    "ovt\"ファイルをダブルクリックしただけで、おるばんたが実行されます。");
const std::string kRemoved = Sjis("\".ovt\" ファイルの関連付けを解除しました。");
const std::string kUnusableFolder = Sjis("関連付けに使えない文字がフォルダ名にあります: ");
const std::string kTypeName = Sjis("おるばんたプログラム");
const std::string kEditVerb = Sjis("編集");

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
