#pragma once

// The macro interpreter: short text commands by which runtimes and tool scripts drive the
// editor ("row 12", "open PATH", "insert TEXT", ...). A macro is a command word and, for the
// words that take one, an ASCII blank and an argument that may run over several lines. The
// interpreter sends no reply; the words that produce data write it to a file named by the
// caller. A file that cannot be read or written throws orv::Error before anything changes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "shell/host/Host.h"

namespace orv {

class TMacroInterpreter {
 public:
  explicit TMacroInterpreter(const THost& host);

  void commandExecuteMacro(std::uint32_t sender, const std::vector<std::string>& lines);

 private:
  void New(const std::string& argument);
  void Save(const std::string& argument);
  void SaveAs(const std::string& argument);
  void Open(const std::string& argument);
  void Insert(const std::string& argument);
  void GetLabel(const std::string& argument);
  void Row(const std::string& argument);
  void Col(const std::string& argument);
  void SelTextSave(const std::string& argument);
  void SelTextOpen(const std::string& argument);
  void Copy(const std::string& argument);
  void Paste(const std::string& argument);
  void MakeExeFile(const std::string& argument);
  void Stop(const std::string& argument);

  THost host_;
};

// The command word and the argument of a macro text: the text cut at its first ASCII blank,
// the word made half-width and lower-case, both trimmed of blanks and control characters.
struct TMacroCommand {
  std::string word;
  std::string argument;
};
TMacroCommand ParseMacro(std::string_view text);

}  // namespace orv
