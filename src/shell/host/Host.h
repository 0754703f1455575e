#pragma once

// The main window as the subsystems see it: four roles, each an interface of its own. A
// subsystem is made with the roles it uses; the program hands it these from the window, a test
// from its double (tests/support/FakeHost.h).

#include "shell/host/DocumentHost.h"
#include "shell/host/FeedbackHost.h"
#include "shell/host/SettingsHost.h"
#include "shell/host/WindowHost.h"

namespace orv {

struct THost {
  TDocumentHost& documents;
  TFeedbackHost& feedback;
  TSettingsHost& settings;
  TWindowHost& window;
};

// The roles of an object that plays all four (the main window, the test double).
template <typename AllRoles>
THost HostOf(AllRoles& all) {
  return {all, all, all, all};
}

}  // namespace orv
