#pragma once

// The reference tabs over a fake host and a temporary installation: a tools folder with the
// definition files a test writes, and a manual folder. The editing aids take part, as in the
// window: the reference commands run their double-click word.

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
    host.options.toolsDir = app / "tools/";
    host.options.docDir = app / "doc/";
    host.toolFiles.command = host.options.toolsDir + "command.txt";
    host.toolFiles.gui = host.options.toolsDir + "gui.txt";
    host.toolFiles.prop = host.options.toolsDir + "prop.txt";
    host.options.argDelimiter = Sj("、");
    host.options.helpInTab = true;
    app.MakeFolder("tools");
    app.MakeFolder("doc");
  }

  // Writes a tools file from readable lines (joined by CR LF) and reloads the tabs.
  void Tool(const char* name, std::string_view utf8) {
    app.Write(std::string("tools/") + name, Sj(utf8));
  }
  void Reload() { host.registries.ReloadToolTabs(); }

  void Type(std::string_view utf8, int caret = -1) {
    host.main.LoadText(Sj(utf8));
    host.main.SetCaretOffset(caret < 0 ? host.main.TextLength() : caret);
  }
  std::string Status() const { return Utf8(host.status); }
  std::string Text() const { return Utf8(host.main.Text()); }

  TempFolder app;
  FakeHost host;
  TEditingAids aids{host};  // the double-click word the reference commands run
  TReferenceSubsystem reference{host};
  TCommandTab& commands = reference.Commands();
};

}  // namespace orv::test
