#pragma once

// A folder only this user can reach: made with mode 0700 when missing, opened without
// following a symbolic link, and used only when it belongs to this user and is closed to group
// and others. A folder that fails the check is reported, never repaired behind the user's back.

#include <sys/types.h>

#include <string>
#include <string_view>

namespace orv {

enum class PrivateFolderFault { None, CannotMake, NotFolder, ForeignOwner, OpenToOthers };

struct PrivateFolderResult {
  int Fd = -1;  // the checked folder, open for *at() calls; -1 on a fault
  PrivateFolderFault Fault = PrivateFolderFault::None;
  int Errno = 0;    // for CannotMake
  mode_t Mode = 0;  // for OpenToOthers
};

// `name` is relative to the folder open as `parentFd`, or a path (AT_FDCWD). The caller owns
// the descriptor it receives.
PrivateFolderResult OpenPrivateFolder(int parentFd, const std::string& name);

// A path of the file system as Shift-JIS for a message: a name Shift-JIS cannot hold shows "?"
// where it cannot, never bytes the status bar misreads.
std::string PrintablePath(std::string_view osPath);

// The mode as four octal digits ("0755"), for messages.
std::string OctalMode(mode_t mode);

}  // namespace orv
