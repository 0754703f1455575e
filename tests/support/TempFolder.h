#pragma once

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes. Paths handed out end in "/" for folders, as AppPath does.

#include <string>
#include <string_view>

namespace orv::test {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }  // ends in "/"
  std::string operator/(std::string_view relative) const { return path_ + std::string(relative); }

  // Creates the parent folders as needed.
  void Write(std::string_view relative, std::string_view bytes) const;
  std::string Read(std::string_view relative) const;  // fails the test when unreadable
  bool Exists(std::string_view relative) const;
  void MakeFolder(std::string_view relative) const;

 private:
  std::string path_;
};

}  // namespace orv::test
