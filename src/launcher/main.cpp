// orvan_exe: the launcher stub. A mini executable is a copy of it with a pack appended; started,
// it finds the Orvanta runtime and starts it on itself, or offers the runtime's download page.

#include "launcher/Launcher.h"

int main(int argc, char** argv) { return orv::launcher::RunLauncher(argc, argv); }
