#include "encoding/Iconv.h"

#include <iconv.h>

#include <cerrno>

#include "foundation/cp932.h"
#include "foundation/error.h"

namespace orv {

namespace {

class Converter {
 public:
  Converter(const char* from, const char* to) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw Error(Sjis("文字コードを変換できません (") + from + " -> " + to + ")");
    }
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts into `out` from `written` on, growing it; false when iconv stopped at a sequence
  // it cannot convert (`in` then points at it).
  bool Run(char** in, std::size_t* left, std::string& out, std::size_t& written) {
    for (;;) {
      if (out.size() - written < 16) out.resize(out.size() * 2 + 64);
      char* dst = out.data() + written;
      std::size_t room = out.size() - written;
      const std::size_t result = iconv(cd_, in, left, &dst, &room);
      written = static_cast<std::size_t>(dst - out.data());
      if (result != static_cast<std::size_t>(-1)) return true;
      if (errno != E2BIG) return false;
    }
  }

 private:
  iconv_t cd_;
};

}  // namespace

IconvResult ConvertWithIconv(const char* from, const char* to, std::string_view input) {
  Converter converter(from, to);
  IconvResult result;
  result.Text.resize(input.size() + input.size() / 2 + 16);
  std::size_t written = 0;
  char* in = const_cast<char*>(input.data());
  std::size_t left = input.size();
  if (!converter.Run(&in, &left, result.Text, written)) {
    result.FailedAt = static_cast<std::size_t>(in - input.data());
  } else {
    // A stateful target (ISO-2022-JP) goes back to its initial state at the end.
    std::size_t none = 0;
    converter.Run(nullptr, &none, result.Text, written);
  }
  result.Text.resize(written);
  return result;
}

}  // namespace orv
