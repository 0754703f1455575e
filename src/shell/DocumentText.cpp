#include "shell/DocumentText.h"

#include "foundation/error.h"
#include "foundation/files.h"
#include "foundation/sjis.h"
#include "platform/IniFile.h"
#include "shell/Texts.h"

namespace orv {

std::string ReadDocumentBytes(std::string_view path) {
  try {
    return ReadFileBytes(path);
  } catch (const Error&) {
    throw Error("\"" + std::string(path) + "\"" + texts::kOpenFailed);
  }
}

std::string_view FirstLine(std::string_view text) {
  const std::size_t end = text.find_first_of("\r\n");
  return end == std::string_view::npos ? text : text.substr(0, end);
}

std::string ProposeSaveAsName(std::string_view firstLine) {
  const std::string line = NormalizeWidth(Trim(firstLine));
  std::string name;
  if (line.starts_with('{')) {
    const int close = PosFrom("}", line, 1);  // a second byte may equal "}"
    if (close > 0) name = line.substr(1, static_cast<std::size_t>(close) - 2);
  } else if (line.starts_with('\'')) {
    name = line.substr(1);
  }
  for (const char* bad : {"\\", "/", ";", ".", "*", "?", "\"", "<", ">", ":"}) {
    name = ReplaceText(name, bad, "", true);
  }
  return Trim(name);
}

}  // namespace orv
