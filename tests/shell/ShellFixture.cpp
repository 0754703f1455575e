#include "ShellFixture.h"

#include <filesystem>

namespace orv::test {

void ShellTest::InstallFakeRuntime(const std::string& folder, const char* name) const {
  const std::string path = folder + name;
  app.Write(path.substr(app.Path().size()),
            "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > \"$(dirname \"$0\")/args.txt\"\n");
  std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add);
}

void Type(TEditorEx& editor, std::string_view utf8) { editor.TypeText(Sj(utf8)); }

}  // namespace orv::test
