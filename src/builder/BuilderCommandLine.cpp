#include "builder/BuilderCommandLine.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "builder/BuilderTexts.h"
#include "builder/ExeKinds.h"
#include "builder/MixBuild.h"
#include "builder/PackReader.h"
#include "encoding/ShiftJisText.h"
#include "foundation/cp932.h"
#include "foundation/error.h"
#include "foundation/files.h"
#include "foundation/sjis.h"
#include "platform/FileOps.h"

namespace orv {

namespace {

namespace fs = std::filesystem;
namespace t = builder_texts;

constexpr int kFailure = 1;
constexpr int kUsage = 2;

constexpr const char* kUsageText =
    "usage: orvedit --pack-list FILE\n"
    "       orvedit --pack-extract FILE DIR\n"
    "       orvedit --make-exe KIND SCRIPT OUTPUT [--use-path] [FILE...]\n"
    "KIND: orvanta, orvanta-mini, lumira-rich, lumira-simple, lumira-console\n";

// A stored name for the terminal: control characters (C0, DEL and C1) as "\xNN", so that a
// name can neither steer the terminal nor forge a row of the list.
std::string NameForTerminal(std::string_view sjis) {
  const std::string utf8 = Cp932ToUtf8(sjis);
  std::string shown;
  char code[8];
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    const bool c1 = byte == 0xC2 && i + 1 < utf8.size() &&
                    static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(utf8[i + 1]) <= 0x9F;
    if (byte < 0x20 || byte == 0x7F || c1) {
      const unsigned value = c1 ? static_cast<unsigned char>(utf8[++i]) : byte;
      std::snprintf(code, sizeof code, "\\x%02X", value);
      shown += code;
    } else {
      shown += utf8[i];
    }
  }
  return shown;
}

// A message of the program for the terminal: UTF-8 with its line breaks (CR LF) as the
// terminal's, and every other control character, as in the names it quotes, escaped.
std::string ForTerminal(std::string_view sjis) {
  std::string text;
  for (std::size_t start = 0; start <= sjis.size();) {
    const std::size_t end = std::min(sjis.find("\r\n", start), sjis.size());
    text += NameForTerminal(sjis.substr(start, end - start));
    if (end == sjis.size()) break;
    text += '\n';
    start = end + 2;
  }
  return text;
}

void Say(std::ostream& stream, std::string_view sjis) {
  std::string text = ForTerminal(sjis);
  if (!text.ends_with('\n')) text += '\n';
  stream << text << std::flush;
}

// An argument naming a file, made absolute from the current folder, in Shift-JIS.
std::string SjisPath(const std::string& osPath) {
  std::error_code error;
  const fs::path absolute = fs::absolute(osPath, error);
  const std::string full = error ? osPath : absolute.lexically_normal().string();
  if (std::optional<std::string> path = FromOsPath(full)) return *path;
  // Shift-JIS cannot hold the name, so the message stays UTF-8, as the terminal shows it.
  throw std::runtime_error("ファイル名\"" + full + "\"に使えない文字があります。");
}

// A private folder for the work files, removed with them when the build ends, so that two
// builds, or a build beside a running editor, never share them.
class WorkFolder {
 public:
  WorkFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/orvedit-make-exe-XXXXXX";
    if (::mkdtemp(pattern.data())) osPath_ = pattern;
  }
  ~WorkFolder() {
    std::error_code ignored;
    if (!osPath_.empty()) fs::remove_all(osPath_, ignored);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  // Shift-JIS, ending in the delimiter; empty when no folder could be made.
  std::string Path() const {
    if (osPath_.empty()) return {};
    return FromOsPath(osPath_ + "/").value_or(std::string());
  }

 private:
  std::string osPath_;
};

int PackList(const std::string& file, std::ostream& out) {
  const TPack pack = TPack::ReadFile(SjisPath(file));
  for (const TPackEntry& entry : pack.Entries()) {
    out << NameForTerminal(entry.name) << '\t' << entry.offset << '\t' << entry.size << '\t'
        << static_cast<unsigned>(entry.flag) << '\n';
  }
  out << std::flush;
  return 0;
}

int PackExtract(const std::string& file, const std::string& folder) {
  ExtractPack(TPack::ReadFile(SjisPath(file)), SjisPath(folder));
  return 0;
}

int MakeExe(const std::vector<std::string>& args, const std::string& appPath, std::ostream& out,
            std::ostream& err) {
  const int kind = ExeKindByName(args[1]);
  if (kind < 0) {
    err << "orvedit: unknown kind \"" << args[1] << "\"\n" << kUsageText;
    return kUsage;
  }
  const std::string script = SjisPath(args[2]);
  const std::string output = SjisPath(args[3]);
  std::size_t next = 4;
  const bool usePath = next < args.size() && args[next] == "--use-path";
  if (usePath) ++next;
  std::vector<std::string> files;
  for (; next < args.size(); ++next) files.push_back(SjisPath(args[next]));

  const std::vector<std::string> names = StoredNames(files, usePath, BasePathOf(files));
  if (FirstDuplicateName(names)) {
    Say(err, t::kDuplicate);
    return kFailure;
  }
  if (const std::optional<std::string> name = ProtectedOutputName(output)) {
    Say(err, *name + t::kProtected);
    return kFailure;
  }
  const std::string text = ReadFileAsShiftJis(script).Text;
  const WorkFolder work;
  if (work.Path().empty()) {
    Say(err, t::kFailed);
    return kFailure;
  }
  const TMixBuildResult result =
      BuildExecutable({kind, appPath, work.Path(), text, files, names, output, script});
  Say(result.built ? out : err, result.message);
  return result.built ? 0 : kFailure;
}

}  // namespace

bool IsBuilderCommandLine(const std::vector<std::string>& args) {
  return !args.empty() && (args.front() == "--pack-list" || args.front() == "--pack-extract" ||
                           args.front() == "--make-exe");
}

std::optional<int> RunBuilderCommandLine(const std::vector<std::string>& args,
                                         const std::string& appPath, std::ostream& out,
                                         std::ostream& err) {
  if (!IsBuilderCommandLine(args)) return std::nullopt;
  const std::string& mode = args.front();
  const bool list = mode == "--pack-list", extract = mode == "--pack-extract",
             make = mode == "--make-exe";
  if ((list && args.size() != 2) || (extract && args.size() != 3) || (make && args.size() < 4)) {
    err << kUsageText;
    return kUsage;
  }
  try {
    if (list) return PackList(args[1], out);
    if (extract) return PackExtract(args[1], args[2]);
    return MakeExe(args, appPath, out, err);
  } catch (const Error& error) {
    Say(err, error.what());
  } catch (const std::exception& error) {
    err << error.what() << '\n';
  }
  return kFailure;
}

}  // namespace orv
