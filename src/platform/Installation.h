#pragma once

// A copy of the program installed by the system's package manager: its folder belongs to the
// package (dpkg removes exactly what it installed) and is never written, whatever the
// permissions say; root may write anywhere. The package marks the folder with a file.

#include <string_view>

namespace orv {

inline constexpr const char* kPackagedMarker = "packaged-installation.txt";

// Whether `folder` or a folder above it holds the package's marker.
bool InPackagedInstallation(std::string_view folder);

// Whether the program may put its files into `folder`: it exists, is writable, and belongs to
// no packaged installation.
bool FolderForProgramFiles(std::string_view folder);

}  // namespace orv
