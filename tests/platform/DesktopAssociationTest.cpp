// The desktop's own file-type store: the Exec lines and mimeapps.list edits it writes.

#include "platform/DesktopAssociation.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orv {
namespace {

TEST(DesktopExecArgument, QuotesAndEscapesWhatTheFormatReserves) {
  const std::pair<const char*, const char*> cases[] = {
      {"/opt/edit/orvanta.exe", "\"/opt/edit/orvanta.exe\""},
      {"/opt/my edit/orvanta.exe", "\"/opt/my edit/orvanta.exe\""},
      {"/opt/100%/x", "\"/opt/100%%/x\""},
      {"/opt/$HOME/`x`", "\"/opt/\\\\$HOME/\\\\`x\\\\`\""},
      {"/opt/a\"b", "\"/opt/a\\\\\"b\""},
      {"/opt/a\\b", "\"/opt/a\\\\\\\\b\""},
  };
  for (const auto& [path, written] : cases) {
    EXPECT_EQ(DesktopExecArgument(path), written) << path;
  }
}

// An installation in a folder whose name holds a line break wrote it into the desktop entry
// raw: the rest of the name became a line of its own ("Exec=..." of the attacker's choosing).
TEST(DesktopEntry, LineBreaksInPathsStayInsideTheirValue) {
  const std::string entry =
      RunEntryText("/opt/x\nExec=/tmp/evil %f\n/orvanta.exe", "/opt/x\r\nIcon=evil\t.png");
  EXPECT_EQ(entry.find("\nExec=/tmp/evil"), std::string::npos) << entry;
  const std::string plain = RunEntryText("/a", "/b");
  EXPECT_EQ(std::count(entry.begin(), entry.end(), '\n'),
            std::count(plain.begin(), plain.end(), '\n'));
  EXPECT_NE(entry.find("Icon=/opt/x\\r\\nIcon=evil\\t.png\n"), std::string::npos) << entry;
}

TEST(DefaultApplication, RemovingTheAddedLineGivesTheFileBack) {
  const char* files[] = {
      "",
      "[Added Associations]\ntext/html=a.desktop;\n",
      "[Default Applications]\ntext/plain=a.desktop;\n\n[Other]\nx=y\n",
      "[Default Applications]\ntext/plain=a.desktop;",
  };
  for (const char* file : files) {
    SCOPED_TRACE(file);
    const std::string added = AddDefaultApplication(file);
    EXPECT_NE(added.find("[Default Applications]\n"), std::string::npos);
    EXPECT_NE(added.find("text/x-orvanta=orvedit-ovt-run.desktop;\n"), std::string::npos);
    EXPECT_EQ(AddDefaultApplication(added), added);
    std::string expected = file;
    if (!expected.empty() && !expected.ends_with('\n')) expected += '\n';
    EXPECT_EQ(RemoveDefaultApplication(added), expected);
  }
  // A default the user chose since is the user's: it stays.
  const std::string chosen = "[Default Applications]\ntext/x-orvanta=mine.desktop;\n";
  EXPECT_EQ(RemoveDefaultApplication(chosen), chosen);
}

}  // namespace
}  // namespace orv
