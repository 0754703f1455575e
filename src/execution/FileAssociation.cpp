/*
 * Adds and removes the ".ovt" association. Adding works out the paths and rejects any that contain
 * a quotation mark or a line break. It then writes the six registry-style values into the classes
 * store under the desktop data folder, installs desktop entries for the runtime and the editor,
 * and refreshes. Removing deletes both key trees, deletes the store file and its folder once
 * nothing is left in it, and removes the desktop entries. Either way, an Error is shown in a
 * message box and stops the action, and the success text is shown only after the whole path has
 * run.
 */
#include "execution/FileAssociation.h"

#include <unistd.h>

#include "foundation/cp932.h"
#include "foundation/error.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "platform/DesktopAssociation.h"
#include "platform/RuntimeSearch.h"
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
void CheckPaths(const TAssociationPaths& paths) {
  for (const std::string* path :
       {&paths.runtime, &paths.editor, &paths.scriptIcon, &paths.editorIcon}) {
    // The check covers the runtime, the editor and both icon paths. The first path that contains a
    // bad character is named in the error, so nothing has been written to the store yet.
    if (path->find_first_of("\"\r\n") != std::string::npos) throw Error(kUnusableFolder + *path);
  }
}

}  // namespace

// For example, with appPath "/opt/orv/" the icons are "/opt/orv/icons/text-x-orvanta.svg" and
// "/opt/orv/icons/orvedit.svg", and the editor is "/opt/orv/orvedit".
TAssociationPaths AssociationPaths(const std::string& appPath, const std::string& editorProgram) {
  const std::string icons = appPath + "icons" + PathDelim;
  // If the runtime search finds nothing, the association still names "orvanta.exe" in the
  // application folder, so the association can be made before any runtime is installed.
  return {LookUpRuntime(appPath, "orvanta.exe").path.value_or(appPath + "orvanta.exe"),
          appPath + editorProgram, icons + "text-x-orvanta.svg", icons + "orvedit.svg"};
}

std::vector<TRegistryValue> OvtAssociationValues(const TAssociationPaths& paths) {
  // The open command passes the script as a quoted "%1" followed by any further arguments. The
  // edit verb passes only the quoted file.
  return {
      {".ovt", kUnnamedValue, "ovtFile"},
      {".ovt\\ShellNew", "NullFile", ""},
      {"ovtFile", kUnnamedValue, kTypeName},
      {"ovtFile\\DefaultIcon", kUnnamedValue, Quoted(paths.scriptIcon)},
      {"ovtFile\\shell\\open\\command", kUnnamedValue, Quoted(paths.runtime) + " \"%1\" %*"},
      {std::string("ovtFile\\shell\\") + kEditVerb + "\\command", kUnnamedValue,
       Quoted(paths.editor) + " \"%1\""},
  };
}

TFileAssociation::TFileAssociation(Ui& ui, std::string appPath, std::string editorProgram)
    : ui_(ui), appPath_(std::move(appPath)), editorProgram_(std::move(editorProgram)) {}

void TFileAssociation::mnuRelatedOVTClick() {
  try {
    const TAssociationPaths paths = AssociationPaths(appPath_, editorProgram_);
    CheckPaths(paths);
    const TDesktopFolders folders = DefaultDesktopFolders();
    const std::string storePath = ClassesStorePath(folders.dataHome);
    // The store's folder has to exist before the store is opened. If it cannot be made, the error
    // message is the store path.
    if (!ForceDirectories(ExtractFilePath(storePath))) throw Error(storePath);
    TClassesStore store(storePath);
    for (const TRegistryValue& value : OvtAssociationValues(paths)) store.WriteValue(value);
    TDesktopAssociation desktop(ui_, folders);
    desktop.Install({paths.runtime, paths.scriptIcon}, {paths.editor, paths.editorIcon});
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
    // DeleteKeyTree is called before the `||` so that the "ovtFile" tree is deleted even when
    // ".ovt" was already removed; the other order would skip it by short-circuiting.
    deleted = store.DeleteKeyTree("ovtFile") || deleted;
    // Only an empty store that really is on disk is deleted. The folder is then removed with
    // rmdir, which leaves any folder that still has other files in it.
    if (store.Empty() && FileExists(storePath)) {
      DeleteFileAt(storePath);
      ::rmdir(ToOsPath(ExcludeTrailingPathDelimiter(ExtractFilePath(storePath))).c_str());
    }
    TDesktopAssociation desktop(ui_, folders);
    // Remove runs first so that desktop entries are cleared even when the store held nothing. The
    // refresh and the message happen only when something was actually removed.
    if (desktop.Remove() || deleted) desktop.Refresh();
  } catch (const Error& error) {
    ui_.ShowMessage(error.what());
    return;
  }
  if (deleted) ui_.ShowMessage(kRemoved);
}

}  // namespace orv
