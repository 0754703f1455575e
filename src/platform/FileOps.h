#pragma once

// The small file routines the forms share. None of them throws: they report failure as
// false, as their callers expect.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

// A file's text as the editor holds it: line breaks (CR LF, LF or CR) made CR LF, and cut
// before the first Ctrl+Z (byte 26).
std::string TextFromFileBytes(std::string_view bytes);
// What reading a file as text leaves out or cannot keep: the bytes after a byte 26 that is
// followed by more than line breaks (a DOS end-of-file mark with only line breaks behind it is
// no loss), and NUL bytes, which no text holds. Either says the file is no text: saving the
// text would replace the file with less.
struct TLoadLoss {
  bool afterEndMark = false;
  bool nulBytes = false;
  bool Any() const { return afterEndMark || nulBytes; }
};

// Finds a TLoadLoss in a file's bytes as they are read, part after part, without keeping them.
class TLoadLossScanner {
 public:
  // The next part of the file, in order.
  void Scan(std::string_view bytes);
  // Whether the text has ended (a byte 26 was met) and nothing but line breaks followed yet:
  // only then is the rest of the file worth reading for the answer.
  bool WantsRest() const { return ended_ && !loss_.afterEndMark; }
  const TLoadLoss& Loss() const { return loss_; }

 private:
  bool ended_ = false;
  TLoadLoss loss_;
};
TLoadLoss LoadLossOf(std::string_view fileBytes);

// A text as lines for a file: every line followed by CR LF (a final line break adds no
// empty line, an empty text stays empty). A byte 26 inside the text is kept.
std::string TextAsLines(std::string_view text);

// The lines of a text split at CR LF, LF or CR; a final line break adds no empty line.
std::vector<std::string_view> SplitLines(std::string_view text);

// Copies every file of the pattern's folder whose name matches the pattern's file part ("*"
// any run, "?" one character) into the target folder, overwriting. False when either argument
// is empty or a copy fails.
bool CopyFiles(std::string_view sourcePattern, std::string_view targetFolder);
// Writes the text as lines (each ended by CR LF). False on any error.
bool SaveText(std::string_view file, std::string_view text);
// Reads the file's text. False on any error.
bool LoadText(std::string_view file, std::string& text);

// The folder that files of the program are written to: the application folder when it is
// writable, otherwise $XDG_CONFIG_HOME/orvedit/ (~/.config/orvedit/), created on demand; with
// neither variable set (or Shift-JIS unable to hold it) the user's private folder, never a
// folder others share. All end in the path delimiter.
std::string WritableDataFolder(std::string_view appPath);
// The user's private folder: the runtime channel's (EndpointFolder, checked by
// OpenPrivateFolder as the recovery folder is; $XDG_RUNTIME_DIR/orvedit, or
// /tmp/orvedit-<uid>), made with mode 0700 when missing and used only when it belongs to this
// user and is closed to everyone else. Shift-JIS, ending in the delimiter; nothing when there
// is none to be had.
std::optional<std::string> PrivateFolder();
// The folder of the running program (AppPath), ending in the delimiter. Throws orv::Error
// (NameNotShiftJisMessage) when Shift-JIS cannot hold it: every file of the installation
// would be looked for under another name.
std::string ProgramFolder();

}  // namespace orv
