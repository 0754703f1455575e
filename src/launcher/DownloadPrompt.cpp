#include "launcher/DownloadPrompt.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <vector>

extern char** environ;

namespace orv::launcher {

namespace {

// The stub's messages (UTF-8: desktop dialogs and terminals take it).
constexpr const char* kAskTitle = "ランタイムがありません。";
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

// Line breaks as Linux shows them.
std::string Lines(std::string text) {
  for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
  return text;
}

// Runs a program with its argument vector and gives its exit status (-1 when it did not run).
int RunAndWaitFor(const std::vector<std::string>& argv, bool wait) {
  std::vector<std::string> copy = argv;
  std::vector<char*> pointers;
  for (std::string& arg : copy) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawn(&pid, copy.front().c_str(), nullptr, nullptr, pointers.data(), environ) != 0)
    return -1;
  if (!wait) return 0;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Prompt {
 public:
  explicit Prompt(std::string_view searchPath) {
    if ((tool_ = FindOnSearchPath("zenity", searchPath)).empty()) {
      kdialog_ = !(tool_ = FindOnSearchPath("kdialog", searchPath)).empty();
    }
    terminal_ = tool_.empty() && ::isatty(STDIN_FILENO) == 1;
  }

  // True for Yes (a question) or once the box is closed.
  bool Show(Box box, const std::string& title, const std::string& text) {
    if (!tool_.empty()) return RunAndWaitFor(DialogArguments(box, title, text), true) == 0;
    std::cerr << title << "\n" << Lines(text) << "\n";
    if (box != Box::Question) return true;
    if (!terminal_) return false;
    std::cerr << "[y/N] " << std::flush;
    std::string answer;
    std::getline(std::cin, answer);
    return !answer.empty() && (answer.front() == 'y' || answer.front() == 'Y');
  }

 private:
  std::vector<std::string> DialogArguments(Box box, const std::string& title,
                                           const std::string& text) const {
    if (kdialog_) {
      const char* kind = box == Box::Question  ? "--yesno"
                         : box == Box::Warning ? "--sorry"
                                               : "--msgbox";
      return {tool_, "--title", title, kind, Lines(text)};
    }
    const char* kind = box == Box::Question  ? "--question"
                       : box == Box::Warning ? "--warning"
                                             : "--info";
    return {tool_, kind, "--title=" + title, "--text=" + Lines(text), "--no-markup"};
  }

  std::string tool_;
  bool kdialog_ = false;
  bool terminal_ = false;
};

}  // namespace

std::string FindOnSearchPath(std::string_view name, std::string_view searchPath) {
  if (searchPath.empty()) return {};
  for (;;) {
    const std::size_t colon = searchPath.find(':');
    std::string folder(searchPath.substr(0, colon));
    if (folder.empty()) folder = ".";  // an empty element is the current folder
    const std::string candidate = folder + "/" + std::string(name);
    struct stat st {};
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        ::access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    if (colon == std::string_view::npos) return {};
    searchPath.remove_prefix(colon + 1);
  }
}

void OfferDownload(std::string_view searchPath) {
  const std::string download = ORV_DOWNLOAD_PAGE;
  Prompt prompt(searchPath);
  if (!prompt.Show(Box::Question, kAskTitle, kAskText + download + "\r\n")) {
    prompt.Show(Box::Warning, kSorryTitle, std::string(kSorryText) + ORV_PRODUCT_SITE + kSorryTail);
    return;
  }
  prompt.Show(Box::Information, kDownloadTitle,
              std::string(kDownloadText) + ORV_INQUIRY_SITE + kDownloadTail);
  const std::string opener = FindOnSearchPath("xdg-open", searchPath);
  if (!opener.empty()) RunAndWaitFor({opener, download}, false);
}

}  // namespace orv::launcher
