// Menus as data and the command table their items run.

#include <gtest/gtest.h>

#include <stdexcept>

#include "forms/CommandTable.h"
#include "forms/MenuModel.h"

namespace orv {
namespace {

// The one TMenuItem child is reused for all four items. push_back copies it as it is at that
// moment, so each later edit only shapes the next item.
TEST(MenuTree, ClickRunsOnlyEnabledItemsWhoseCommandIsRegistered) {
  int runs = 0;
  std::vector<int> tags;
  TCommandTable commands;
  commands.Register("mnuNew", [&] { ++runs; });
  commands.RegisterTagged("mnuVlumi", [&](int tag) { tags.push_back(tag); });
  TMenuTree tree(&commands);
  TMenuItem parent;
  parent.name = "mnuFile";
  TMenuItem child;
  child.name = child.command = "mnuNew";
  parent.items.push_back(child);
  // child still carries command "mnuNew" here. This item runs nothing only because it is disabled,
  // not because it lacks a command.
  child.name = "mnuOff";
  child.enabled = false;
  parent.items.push_back(child);
  child.name = "mnuLater";
  child.command = "mnuLater";
  // enabled has to be set back to true, since child kept false from the disabled item.
  child.enabled = true;
  parent.items.push_back(child);
  child.name = "mnuGlumi";
  child.command = "mnuVlumi";
  // mnuGlumi runs the tagged command mnuVlumi and passes it its own tag.
  child.tag = 1;
  parent.items.push_back(child);
  tree.SetRoots({parent});

  EXPECT_TRUE(tree.Click("mnuNew"));
  EXPECT_FALSE(tree.Click("mnuOff"));
  // An item whose command is not in the table cannot be clicked.
  EXPECT_FALSE(tree.Click("mnuLater")) << "no command registered yet";
  // IsEnabled also depends on the command being registered, not only on the item's enabled field.
  EXPECT_FALSE(tree.IsEnabled("mnuLater"));
  // A parent with no command, and a name no item has, make Click return false without throwing.
  // Only operator[] throws for an unknown name.
  EXPECT_FALSE(tree.Click("mnuFile"));
  EXPECT_FALSE(tree.Click("nothing"));
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(tree.Click("mnuGlumi"));
  EXPECT_EQ(tags, std::vector<int>{1}) << "the item's tag reaches the shared command";
  EXPECT_THROW(tree["nothing"], std::out_of_range);

  // Registering after SetRoots is enough. The tree asks the table it was given on each call, so no
  // new SetRoots is needed.
  commands.Register("mnuLater", [&] { runs += 10; });
  EXPECT_TRUE(tree.IsEnabled("mnuLater"));
  EXPECT_TRUE(tree.Click("mnuLater"));
  EXPECT_EQ(runs, 11);
}

TEST(MenuTree, RevisionsTellAStateChangeFromAStructureChange) {
  TCommandTable commands;
  TMenuTree tree(&commands);
  TMenuItem item;
  item.name = item.command = "mnuA";
  tree.SetRoots({item});
  const auto structure = tree.StructureRevision();
  const auto state = tree.StateRevision();

  tree.SetChecked("mnuA", true);
  // Only setter calls that change a value count toward the state revision, so the three changes
  // give +3.
  tree.SetChecked("mnuA", true);  // no change, no new revision
  tree.SetEnabled("mnuA", false);
  tree.SetVisible("mnuA", false);
  EXPECT_EQ(tree.StateRevision(), state + 3);
  EXPECT_EQ(tree.StructureRevision(), structure);

  // mnuA had no children before, so giving it one is a structure change.
  tree.SetItems("mnuA", {item});
  EXPECT_EQ(tree.StructureRevision(), structure + 1);

  const auto registered = commands.Revision();
  commands.Register("mnuA", [] {});
  commands.Unregister("mnuA");
  // Only the Register and the first Unregister change the table, giving +2.
  commands.Unregister("mnuA");  // already gone
  EXPECT_EQ(commands.Revision(), registered + 2);
}

// mnuPaste is registered as ChangesText and mnuCopy with the default kind. A name that was never
// registered reports false.
TEST(CommandTable, KnowsWhichCommandsChangeTheTextAndLetsAHandlerReplaceItself) {
  TCommandTable commands;
  int runs = 0;
  commands.Register(
      "mnuPaste", [&] { ++runs; }, TCommandKind::ChangesText);
  commands.Register("mnuCopy", [&] {
    ++runs;
    commands.Unregister("mnuCopy");  // the handler runs from a copy
  });
  EXPECT_TRUE(commands.ChangesText("mnuPaste"));
  EXPECT_FALSE(commands.ChangesText("mnuCopy"));
  EXPECT_FALSE(commands.ChangesText("mnuNothing"));
  // The first Run returns true even though the handler removes itself while it runs. The second
  // Run finds nothing and returns false, so runs stays 1.
  EXPECT_TRUE(commands.Run("mnuCopy"));
  EXPECT_FALSE(commands.Run("mnuCopy"));
  EXPECT_FALSE(commands.Run("mnuNothing"));
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace orv
