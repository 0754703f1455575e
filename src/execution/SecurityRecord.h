#pragma once

// The security level recorded for a run: the runtime reads it from "security.ini" beside the
// run copy, in the section named after the copy.

#include <string>

namespace orv {

inline constexpr const char* kSecurityFileName = "security.ini";
inline constexpr const char* kRunCopyName = "orvedit.bak";
inline constexpr const char* kSecurityKey = "security";

// The run copy of a document: "orvedit.bak" in the document's folder, or in `dataPath` (where
// the program writes its files) for an untitled document. When that folder belongs to another
// account, the copy goes to "run/" in the user's private folder instead (PrivateFolder).
std::string RunCopyPath(const std::string& fileName, const std::string& dataPath);

// "security.ini" in the folder of the run copy.
std::string SecurityFilePath(const std::string& fileName, const std::string& dataPath);

// Sets the level of the run copy when the level is not the default "mid" or the file exists
// already, so the default level never creates a security file. Throws orv::Error when the
// file cannot be written.
void RecordRunSecurity(const std::string& fileName, const std::string& dataPath,
                       const std::string& level);

}  // namespace orv
