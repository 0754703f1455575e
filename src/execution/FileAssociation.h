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

// The six values of the association, in the order they are written. `editorProgram` is the
// editor's own program file name ("orvedit"), not the name it was started under.
std::vector<TRegistryValue> OvtAssociationValues(const std::string& appPath,
                                                 const std::string& editorProgram);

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
