// The settings reader on any bytes: no crash, and what it writes reads back the same.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  orv::TIniFileEx ini = orv::TIniFileEx::FromText(text);
  for (const std::string& section : ini.ReadSections()) {
    for (const std::string& key : ini.ReadSection(section)) {
      (void)ini.ReadInteger(section, key, 7);
      (void)ini.ReadBool(section, key, true);
    }
  }
  orv::TFormPlacement form{"frmOrvedit", 1, 2, 3, 4, 0};
  ini.LoadFormPos(form);
  ini.WriteString("frmOrvedit", "recent_files", "a;b;");
  ini.WriteInteger("new section", "k", -1);

  // The written form is a fixed point: reading it and writing it again changes nothing, and
  // every key keeps its value.
  const std::string written = ini.Text();
  const orv::TIniFileEx again = orv::TIniFileEx::FromText(written);
  if (again.Text() != written) __builtin_trap();
  for (const std::string& section : ini.ReadSections()) {
    for (const std::string& key : ini.ReadSection(section)) {
      if (again.ReadString(section, key, "\x01") != ini.ReadString(section, key, "\x02")) {
        __builtin_trap();
      }
    }
  }
  (void)orv::StrToIntDef(text, 0);
  return 0;
}
