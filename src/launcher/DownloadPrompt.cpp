/*
 * Asks the user whether to fetch the missing runtime and opens its download page on Yes. Prompt
 * decides once, when built, which dialog programs are on the search path (looked for only when a
 * Wayland or X11 socket accepts a connection), whether standard input is a terminal, and whether
 * notify-send exists; each Show then works down that order. OfferDownload uses one Prompt for up
 * to two messages, so a dialog program that failed on the first is not tried again.
 */
#include "launcher/DownloadPrompt.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <vector>

#include "platform/Process.h"
#include "platform/RuntimeSearch.h"

namespace orv::launcher {

namespace {

// The stub's messages (UTF-8: desktop dialogs and terminals take it).
constexpr const char* kAskTitle = "ランタイムがありません。";
// The download address is appended after the last line break; Lines turns the \r\n pairs into
// plain line breaks before any output.
constexpr const char* kAskText =
    "このプログラムの実行に必要な \"おるばんたランタイム\" がありません。\r\n\r\n"
    "0.8 MB 程度ですが、ランタイムをダウンロードしますか？\r\n\r\nダウンロード先 :\r\n";
constexpr const char* kSorryTitle = "お詫び";
constexpr const char* kSorryText =
    "申し訳ありませんが、ランタイムがないので、このプログラムを実行できません。\r\n"
    "おるばんたランタイムについては、";
constexpr const char* kSorryTail = " に詳しい情報があります。";
constexpr const char* kDownloadTitle = "ランタイムのダウンロード";
constexpr const char* kDownloadText =
    "ランタイムのインストールが終了したら再びこのプログラムを実行してください。\r\n\r\n"
    "もし、インターネットにアクセスできないできない場合は、手動にてお願いします。\r\n"
    "おるばんたランタイムについては、";
constexpr const char* kDownloadTail = " にてお尋ねください。";

enum class Box { Question, Warning, Information };
// The dialog programs, best first; each needs a display.
enum class Dialog { Zenity, Kdialog, Yad };
// Tried in this order; the constructor keeps only those found on the search path.
constexpr std::pair<Dialog, const char*> kDialogs[] = {
    {Dialog::Zenity, "zenity"}, {Dialog::Kdialog, "kdialog"}, {Dialog::Yad, "yad"}};

// Line breaks as Linux shows them.
std::string Lines(std::string text) {
  // Each pass drops the carriage return of one pair: "a\r\nb" becomes "a\nb". A lone \r or \n is
  // left as it is.
  for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
  return text;
}

bool SocketAccepts(const std::string& path, bool abstract = false) {
  sockaddr_un address{};
  // One byte stays free: for a path name the zeroed address ends it with a NUL, and for an
  // abstract name the leading NUL takes the first byte.
  if (path.size() + 1 >= sizeof(address.sun_path)) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path + (abstract ? 1 : 0), path.data(), path.size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // The length, not a terminating NUL, bounds the name, so an abstract name passes as its leading
  // zero plus exactly its bytes.
  const socklen_t length =
      static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + (abstract ? 1 : 0));
  // Success only shows that something listens on the socket; the connection is closed at once
  // without any display protocol.
  const bool accepted = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
  ::close(fd);
  return accepted;
}

bool WaylandReachable() {
  const char* display = std::getenv("WAYLAND_DISPLAY");
  if (!display || !*display) return false;
  // An absolute WAYLAND_DISPLAY names the socket itself; a bare name is looked up in the runtime
  // folder, which must be absolute too.
  if (display[0] == '/') return SocketAccepts(display);
  const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
  return runtimeDir && runtimeDir[0] == '/' &&
         SocketAccepts(std::string(runtimeDir) + "/" + display);
}

bool X11Reachable() {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return false;
  std::string_view name(display);
  // Cutting four bytes keeps the colon: "unix:0" becomes ":0".
  if (name.starts_with("unix:")) name.remove_prefix(4);
  if (!name.starts_with(':')) return true;  // a server on another host: only it can tell
  // The display number runs up to the screen part: ":1.0" gives "1"; without a dot, find returns
  // npos and the rest of the name is taken.
  const std::string number(name.substr(1, name.find('.') - 1));
  const std::string socket = "/tmp/.X11-unix/X" + number;
  // The X server may listen on the socket file, on the abstract name of the same path, or both.
  return SocketAccepts(socket) || SocketAccepts(socket, true);
}

class Prompt {
 public:
  explicit Prompt(std::string_view searchPath) {
    // Without a reachable display no dialog program is looked for, so Show goes straight to the
    // terminal or the notification.
    if (DisplayReachable()) {
      for (const auto& [dialog, name] : kDialogs) {
        std::string path = FindOnSearchPath(name, searchPath);
        if (!path.empty()) dialogs_.push_back({dialog, std::move(path)});
      }
    }
    terminal_ = ::isatty(STDIN_FILENO) == 1;
    notifier_ = FindOnSearchPath("notify-send", searchPath);
  }

  // True for Yes (a question) or once the message is shown.
  bool Show(Box box, const std::string& title, const std::string& text) {
    while (!dialogs_.empty()) {
      const std::optional<bool> answer = AskWithDialog(dialogs_.front(), box, title, text);
      if (answer) return *answer;
      // The failed program is dropped for the life of this Prompt, so later messages go straight
      // to the next one.
      dialogs_.erase(dialogs_.begin());  // it did not work here: the next way of asking
    }
    std::cerr << title << "\n" << Lines(text) << "\n";
    // On a terminal a question counts as Yes only for an answer starting with y or Y; a message
    // that is not a question counts as shown.
    if (terminal_) return box != Box::Question || AskOnTerminal();
    if (!notifier_.empty()) SpawnAndWait({notifier_, "--app-name=orvan_exe", title, Lines(text)});
    // Without a terminal a question can get no answer, so it counts as No even when the
    // notification appeared.
    return box != Box::Question;
  }

 private:
  struct Found {
    Dialog dialog;
    std::string path;
  };

  // The answer, or nothing when the program could not show its dialog (it ends with a code
  // other than its Yes and No, as zenity and yad do without a usable display).
  static std::optional<bool> AskWithDialog(const Found& found, Box box, const std::string& title,
                                           const std::string& text) {
    // A program that cannot be started gives -1, which is treated like a dialog that could not be
    // shown.
    const int code = SpawnAndWait(DialogArguments(found, box, title, text));
    if (code == 0) return true;
    if (code == 1) return false;
    return std::nullopt;
  }

  static bool AskOnTerminal() {
    std::cerr << "[y/N] " << std::flush;
    std::string answer;
    std::getline(std::cin, answer);
    return !answer.empty() && (answer.front() == 'y' || answer.front() == 'Y');
  }

  static int SpawnAndWait(const std::vector<std::string>& argv) {
    const std::optional<int> pid = SpawnProcess(argv);
    return pid ? WaitForProcess(*pid) : -1;
  }

  static std::vector<std::string> DialogArguments(const Found& found, Box box,
                                                  const std::string& title,
                                                  const std::string& text) {
    const bool question = box == Box::Question, warning = box == Box::Warning;
    switch (found.dialog) {
      case Dialog::Kdialog:
        // kdialog shows the warning box with --sorry.
        return {found.path, "--title", title,
                question  ? "--yesno"
                : warning ? "--sorry"
                          : "--msgbox",
                Lines(text)};
      case Dialog::Yad: {
        std::vector<std::string> argv = {found.path, "--title=" + title, "--text=" + Lines(text),
                                         "--no-markup",
                                         question  ? "--image=dialog-question"
                                         : warning ? "--image=dialog-warning"
                                                   : "--image=dialog-information"};
        if (question) {
          // Yes exits with 0 and No with 1, the codes AskWithDialog reads as its answer.
          argv.insert(argv.end(), {"--button=はい:0", "--button=いいえ:1"});
        } else {
          argv.push_back("--button=OK:0");
        }
        return argv;
      }
      case Dialog::Zenity:
        // zenity takes the arguments built after the switch.
        break;
    }
    // --no-markup keeps the text literal instead of reading it as markup.
    return {found.path,
            question  ? "--question"
            : warning ? "--warning"
                      : "--info",
            "--title=" + title, "--text=" + Lines(text), "--no-markup"};
  }

  std::vector<Found> dialogs_;
  bool terminal_ = false;
  std::string notifier_;
};

}  // namespace

std::string FindOnSearchPath(std::string_view name, std::string_view searchPath) {
  return FindProgram(name, SearchPathFolders(searchPath)).value_or("");
}

bool DisplayReachable() { return WaylandReachable() || X11Reachable(); }

void OfferDownload(std::string_view searchPath) {
  const std::string download = ORV_DOWNLOAD_PAGE;
  Prompt prompt(searchPath);
  // A question declined, or one that nothing could ask, ends with where to learn about the
  // runtime.
  if (!prompt.Show(Box::Question, kAskTitle, kAskText + download + "\r\n")) {
    prompt.Show(Box::Warning, kSorryTitle, std::string(kSorryText) + ORV_PRODUCT_SITE + kSorryTail);
    return;
  }
  prompt.Show(Box::Information, kDownloadTitle,
              std::string(kDownloadText) + ORV_INQUIRY_SITE + kDownloadTail);
  // The page opens only when xdg-open is on the search path; it starts after the information
  // message is done, and the launcher does not wait for it.
  const std::string opener = FindOnSearchPath("xdg-open", searchPath);
  if (!opener.empty()) SpawnProcess({opener, download});
}

}  // namespace orv::launcher
