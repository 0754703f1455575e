#pragma once

// Associating ".ovt" scripts with the Orvanta runtime ("おるばんたを関連付ける") and removing
// the association ("おるばんた関連付け解除"). The classes store keeps the registry's layout,
// which the launcher reads; the desktop's own store makes a double click run the script and
// offers the editor as the second choice.

#include <string>
#include <vector>

#include "platform/ClassesStore.h"

namespace orv {

class Ui;

// What the association names: the Orvanta runtime (the one the runtime search finds, or the
// application folder's when there is none yet), the editor (its own program file name
// "orvedit", not the name it was started under) and the pictures of the installation.
struct TAssociationPaths {
  std::string runtime;
  std::string editor;
  std::string scriptIcon;  // a script's picture, as the file manager shows .ovt files
  std::string editorIcon;
};
TAssociationPaths AssociationPaths(const std::string& appPath, const std::string& editorProgram);

// The six values of the association, in the order they are written.
std::vector<TRegistryValue> OvtAssociationValues(const TAssociationPaths& paths);

class TFileAssociation {
 public:
  TFileAssociation(Ui& ui, std::string appPath, std::string editorProgram = "orvedit");

  void mnuRelatedOVTClick();
  void mnuDelRelatedOVTClick();

 private:
  Ui& ui_;
  std::string appPath_;
  std::string editorProgram_;
};

}  // namespace orv
