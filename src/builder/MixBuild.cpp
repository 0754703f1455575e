/*
 * Holds the build rules and the build itself. The list helpers (common folder, base path, stored
 * names, duplicate and protected-name checks) prepare and check the TMixBuild that BuildExecutable
 * takes. BuildExecutable first refuses an output that is the same file as anything it reads. It
 * then queues the user's files (converting non-Shift-JIS texts), the saved main script and the
 * kind's library scripts into a TFileMixWriter. It writes the pack to the work folder and joins it
 * behind the kind's base program.
 */
#include "builder/MixBuild.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>

#include "builder/BuilderTexts.h"
#include "builder/ExeKinds.h"
#include "builder/FileMixWriter.h"
#include "builder/PackReader.h"
#include "encoding/EncodingMessages.h"
#include "encoding/ShiftJisText.h"
#include "foundation/charClass.h"
#include "foundation/error.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "foundation/sjis.h"
#include "platform/FileOps.h"

namespace orv {

namespace {

// A one-character string of the platform's path delimiter, used as the token separator when paths
// are compared folder by folder.
const std::string kDelimiter(1, PathDelim);

// The programs of an installation, which no build may overwrite ("orvedit" is the editor's
// program on Linux).
constexpr std::array<std::string_view, 7> kProtectedNames = {
    "orvanta.exe", "orvedit.exe", "vlumi.exe", "glumi.exe", "clumi.exe", "lumipad.exe", "orvedit"};

// ToOsPath may throw for a name it cannot convert; such a path is treated like one that cannot be
// stat'ed, giving nothing.
std::optional<struct stat> StatOf(const std::string& path) {
  try {
    struct stat st {};
    if (::stat(ToOsPath(path).c_str(), &st) == 0) return st;
  } catch (...) {
  }
  return std::nullopt;
}

// Compares device and inode, so hard links and differently spelled paths to one file still match.
// An output that does not exist yet matches nothing and gives false.
bool SameFileAsAny(const std::string& path, const std::vector<std::string>& others) {
  const std::optional<struct stat> target = StatOf(path);
  if (!target) return false;
  for (const std::string& other : others) {
    const std::optional<struct stat> st = StatOf(other);
    if (st && st->st_dev == target->st_dev && st->st_ino == target->st_ino) return true;
  }
  return false;
}

}  // namespace

bool IsPackedText(std::string_view path) {
  const std::string extension = ToLowerMb(ExtractFileExt(path));
  return extension == ".ovt" || extension == ".lumi" || extension == ".txt" || extension == ".csv";
}

std::string CommonFolder(std::string_view path, std::string_view folder) {
  std::string first = ExtractFilePath(path);
  std::string second = ExtractFilePath(folder);
  std::string common;
  // The loop ends at the first differing folder or when the first path runs out, so the result
  // never goes past that path's folder; e.g. folders /a/b/ and /a/c/ give /a/.
  while (!first.empty()) {
    const std::string part = CutToken(kDelimiter, first);
    if (part != CutToken(kDelimiter, second)) break;
    common += part + kDelimiter;
  }
  return common;
}

std::string BasePathOf(const std::vector<std::string>& files) {
  if (files.empty()) return {};
  std::string base = ExtractFilePath(files.front());
  // Each common folder is a prefix of the current base, so keeping the shorter one narrows the
  // base to the folder all files share.
  for (const std::string& file : files) {
    std::string common = CommonFolder(file, base);
    if (common.size() < base.size()) base = std::move(common);
  }
  return base;
}

std::vector<std::string> StoredNames(const std::vector<std::string>& files, bool usePath,
                                     std::string_view basePath) {
  std::vector<std::string> names;
  for (const std::string& file : files) {
    // std::min keeps substr from throwing when the base path is longer than a file's path.
    names.push_back(usePath ? file.substr(std::min(basePath.size(), file.size()))
                            : ExtractFileName(file));
  }
  return names;
}

std::optional<std::size_t> FirstDuplicateName(const std::vector<std::string>& names) {
  // The pack holds names upper-cased, and a reader refuses two that would make one file.
  std::vector<std::string> upper;
  // Keys are compared rather than names, so "Data\x.txt" and "DATA/X.TXT" count as duplicates.
  // Every pair is tried: for "a.txt", "B.txt", "A.TXT" the result is 2.
  for (const std::string& name : names) upper.push_back(PackEntryKey(name));
  for (std::size_t i = 1; i < upper.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (upper[i] == upper[j]) return i;
    }
  }
  return std::nullopt;
}

std::optional<std::string> ProtectedOutputName(std::string_view output) {
  // Only the file name is compared, in lower case, so a protected name is caught in any folder and
  // in any letter case.
  std::string name = AsciiLowerMb(ExtractFileName(output));
  for (std::string_view protectedName : kProtectedNames) {
    if (name == protectedName) return name;
  }
  return std::nullopt;
}

TMixBuildResult BuildExecutable(const TMixBuild& build) {
  namespace t = builder_texts;
  // at() throws std::out_of_range for a kind index outside ExeKinds().
  const TExeKind& kind = ExeKinds().at(static_cast<std::size_t>(build.kind));
  const std::string base = build.appPath + kind.base;
  // Every file the build reads: the packed files, the base, the library scripts and the main
  // script's own file. The output may be none of them.
  std::vector<std::string> read = build.files;
  read.push_back(base);
  for (const TLibraryEntry& extra : kind.extras) read.push_back(build.appPath + extra.path);
  if (!build.mainFile.empty()) read.push_back(build.mainFile);
  if (SameFileAsAny(build.output, read)) return {false, t::kFailed};

  TFileMixWriter writer;
  std::string converted;
  for (std::size_t i = 0; i < build.files.size(); ++i) {
    const std::string& file = build.files[i];
    const std::string& name = build.storedNames.at(i);
    if (!IsPackedText(file)) {
      writer.AddEntry(file, name, kind.flag);
      continue;
    }
    ShiftJisText text;
    try {
      // The refusal's own message, which names the file, is returned as is; any other Error gives
      // the generic failure message.
      text = ReadFileAsShiftJis(file);
    } catch (const EncodingRefusal& refusal) {
      return {false, refusal.what()};
    } catch (const Error&) {
      return {false, t::kFailed};
    }
    // A file already in Shift-JIS is packed from disk unchanged. Any other encoding is packed as
    // its converted text and listed, one "\r\n name (encoding)" line each, for the result message.
    if (text.Format.Encoding == TextEncoding::ShiftJis) {
      writer.AddEntry(file, name, kind.flag);  // its own bytes, byte 26 and all
    } else {
      writer.AddContent(file, std::move(text.Text), name, kind.flag);
      converted += "\r\n" + name + " (" + EncodingName(text.Format) + ")";
    }
  }
  const std::string script = build.workPath + "orvedit.bak";
  try {
    // The editor's text is saved as a file so the writer can pack it like any other entry, under
    // the kind's main entry name.
    SaveOwnFile(script, TextAsLines(build.mainText));
  } catch (...) {
    return {false, t::kFailed};
  }
  writer.AddEntry(script, kind.mainEntry, kind.flag);
  // Checked after the script is saved; a missing base gives its own message rather than the
  // generic failure.
  if (!FileExists(base)) return {false, t::kNoRuntime};
  for (const TLibraryEntry& extra : kind.extras) {
    writer.AddEntry(build.appPath + extra.path, extra.storedName, kind.flag);
  }
  const std::string pack = build.workPath + "tempdata.bak";
  // The pack goes to a work file first; JoinFiles runs only when the pack was written whole.
  if (!writer.WritePack(pack) || !JoinFiles(build.output, base, pack)) {
    return {false, t::kFailed};
  }
  if (converted.empty()) return {true, kind.message};
  return {true, kind.message + t::kConverted + converted};
}

}  // namespace orv
