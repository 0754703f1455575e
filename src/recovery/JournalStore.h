#pragma once

// What a journal writer writes through: the folder of journals and its open files. The real
// one is RecoveryFolder; a test puts one in between that tears a write in the middle or, to
// play a power cut, throws away whatever was not synced.
//
// Every call answers 0 or the errno value of its failure.

#include <memory>
#include <string>
#include <string_view>

namespace orv {

class JournalFile {
 public:
  virtual ~JournalFile() = default;
  // Writes all the bytes at the end of the file.
  virtual int Append(std::string_view bytes) = 0;
  // Makes what was appended so far survive a power cut (fdatasync).
  virtual int Sync() = 0;
};

class JournalStore {
 public:
  virtual ~JournalStore() = default;
  // A new file of mode 0600 that nobody else can have open; EEXIST when the name is taken.
  virtual int Create(const std::string& name, std::unique_ptr<JournalFile>* file) = 0;
  // Puts `from` in the place of `to` at once, durably.
  virtual int Replace(const std::string& from, const std::string& to) = 0;
  virtual int Remove(const std::string& name) = 0;
};

}  // namespace orv
