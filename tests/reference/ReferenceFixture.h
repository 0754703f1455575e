#pragma once

// The reference tabs over a fake host and a temporary installation: a tools folder with the
// definition files a test writes, and a manual folder.

#include <gtest/gtest.h>

#include <string>

#include "editing/EditingAids.h"
#include "reference/ReferenceSubsystem.h"
#include "support/FakeHost.h"
#include "support/TempFolder.h"
#include "support/Text.h"

namespace orv::test {

class ReferenceFixture : public ::testing::Test {
 protected:
  ReferenceFixture() {
    host.appPath = app.Path();
    host.toolsDir = app / "tools/";
    host.docDir = app / "doc/";
    host.toolFiles.command = host.toolsDir + "command.txt";
    host.toolFiles.gui = host.toolsDir + "gui.txt";
    host.toolFiles.prop = host.toolsDir + "prop.txt";
    host.argDelimiter = Sj("、");
    host.checks["mnuHelpUseTab"] = true;
    app.MakeFolder("tools");
    app.MakeFolder("doc");
  }

  // Writes a tools file from readable lines (joined by CR LF) and reloads the tabs.
  void Tool(const char* name, std::string_view utf8) {
    app.Write(std::string("tools/") + name, Sj(utf8));
  }
  void Reload() { host.ReloadToolTabs(); }

  void Type(std::string_view utf8, int caret = -1) {
    host.main.LoadText(Sj(utf8));
    host.main.SetCaretOffset(caret < 0 ? host.main.TextLength() : caret);
  }
  std::string Status() const { return Utf8(host.status); }
  std::string Text() const { return Utf8(host.main.Text()); }

  TempFolder app;
  FakeHost host;
  TEditingAids aids{host};
  TReferenceSubsystem reference{host, aids};
  TCommandTab& commands = reference.Commands();
};

}  // namespace orv::test
