// The settings reader and writer on any bytes. The input is a settings file, a zero byte, then
// values separated by byte 1 that are written to the keys the program writes user data to
// (recent files, folders, web addresses, editor properties, window positions): no crash, a
// refused value changes nothing, an accepted one reads back, and no value ever adds a section
// or a key of its own (a name with "\n[web]" would override the web addresses).

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../foundation/fuzz_check.h"
#include "foundation/error.h"
#include "platform/IniFile.h"

using orv::fuzz::Check;

namespace {

constexpr std::pair<const char*, const char*> kWritten[] = {
    {"frmOrvedit", "recent_files"}, {"frmOrvedit", "tools_dir"}, {"frmOrvedit", "font.name"},
    {"web", "home_page"},           {"TEditor", "Color.Back"},   {"frmFindHelpF", "top"},
};

std::string Blankless(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return std::string(text);
}

// Names compare without regard to ASCII case, as the reader finds them.
std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

std::set<std::pair<std::string, std::string>> Keys(const orv::TIniFileEx& ini) {
  std::set<std::pair<std::string, std::string>> keys;
  for (const std::string& section : ini.ReadSections()) {
    for (const std::string& key : ini.ReadSection(section))
      keys.emplace(Upper(section), Upper(key));
  }
  return keys;
}

void ReadEverything(const orv::TIniFileEx& ini) {
  for (const std::string& section : ini.ReadSections()) {
    for (const std::string& key : ini.ReadSection(section)) {
      (void)ini.ReadInteger(section, key, 7);
      (void)ini.ReadBool(section, key, true);
    }
  }
  orv::TFormPlacement form{"frmOrvedit", 1, 2, 3, 4, 0};
  ini.LoadFormPos(form);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string_view text = input.substr(0, split);
  std::string_view values = split == std::string_view::npos ? "" : input.substr(split + 1);

  orv::TIniFileEx ini = orv::TIniFileEx::FromText(text);
  ReadEverything(ini);
  std::vector<std::pair<std::size_t, std::string>> accepted;
  for (std::size_t i = 0; !values.empty(); ++i) {
    const std::size_t end = values.find('\x01');
    const std::string value(values.substr(0, end));
    values = end == std::string_view::npos ? "" : values.substr(end + 1);
    const auto& [section, key] = kWritten[i % std::size(kWritten)];
    const std::string before = ini.Text();
    try {
      ini.WriteString(section, key, value);
      accepted.emplace_back(i % std::size(kWritten), value);
    } catch (const orv::Error&) {
      Check(value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos);
      Check(ini.Text() == before);
    }
  }

  // No value adds a section or a key: the file holds the keys it held and those written.
  // Every key written reads back its last value (blanks at its ends trimmed), and the form
  // read back is a fixed point.
  const orv::TIniFileEx again = orv::TIniFileEx::FromText(ini.Text());
  std::set<std::pair<std::string, std::string>> expected = Keys(orv::TIniFileEx::FromText(text));
  std::vector<std::string> last(std::size(kWritten));
  std::vector<bool> written(std::size(kWritten));
  for (const auto& [index, value] : accepted) {
    expected.emplace(Upper(kWritten[index].first), Upper(kWritten[index].second));
    last[index] = value;
    written[index] = true;
  }
  Check(Keys(again) == expected);
  for (std::size_t index = 0; index < std::size(kWritten); ++index) {
    if (!written[index]) continue;
    const auto& [section, key] = kWritten[index];
    Check(again.ReadString(section, key, "\x01") == Blankless(last[index]));
  }
  Check(orv::TIniFileEx::FromText(again.Text()).Text() == again.Text());
  ReadEverything(again);
  (void)orv::StrToIntDef(text, 0);
  return 0;
}
