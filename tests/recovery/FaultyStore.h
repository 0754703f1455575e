#pragma once

// A journal store between the writer and a real folder that remembers how much of each file
// was synced, so a test can cut the power (every file loses what was not synced), tear a
// write in the middle, fail a step with an errno value, or hold every write back as a stalled
// disk would.

#include <sys/types.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "recovery/JournalStore.h"

namespace orv::test {

class FaultyStore : public JournalStore {
 public:
  FaultyStore(std::shared_ptr<JournalStore> real, std::string folder)
      : real_(std::move(real)), folder_(std::move(folder)) {}

  // Faults to come. A torn write puts the bytes up to `atByte` (counted over every append)
  // in the file and then fails with `error`.
  void TearAt(std::uint64_t atByte, int error) {
    std::lock_guard lock(mutex_);
    tearAt_ = atByte;
    tearError_ = error;
  }
  void FailCreate(int error) { createError_ = error; }
  void FailSync(int error) { syncError_ = error; }
  void HoldWrites(bool hold) {
    std::lock_guard lock(mutex_);
    hold_ = hold;
    released_.notify_all();
  }

  // Every file keeps only what was synced.
  void PowerCut() {
    std::lock_guard lock(mutex_);
    for (auto& [name, file] : files_) {
      if (::truncate((folder_ + "/" + name).c_str(), static_cast<off_t>(file->Synced)) == 0) {
        file->Written = file->Synced;
      }
    }
  }
  std::uint64_t Appended() const {
    std::lock_guard lock(mutex_);
    return appended_;
  }

  int Create(const std::string& name, std::unique_ptr<JournalFile>* file) override;
  int Replace(const std::string& from, const std::string& to) override;
  int Remove(const std::string& name) override;

 private:
  struct Lengths {
    std::uint64_t Written = 0;
    std::uint64_t Synced = 0;
  };
  class File;

  std::shared_ptr<JournalStore> real_;
  std::string folder_;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  std::map<std::string, std::shared_ptr<Lengths>> files_;  // by the name each has now
  std::uint64_t appended_ = 0;
  std::uint64_t tearAt_ = UINT64_MAX;
  int tearError_ = 0;
  int createError_ = 0;
  int syncError_ = 0;
  bool hold_ = false;
};

class FaultyStore::File : public JournalFile {
 public:
  File(FaultyStore& store, std::shared_ptr<Lengths> lengths, std::unique_ptr<JournalFile> real)
      : store_(store), lengths_(std::move(lengths)), real_(std::move(real)) {}

  int Append(std::string_view bytes) override {
    std::unique_lock lock(store_.mutex_);
    store_.released_.wait(lock, [this] { return !store_.hold_; });
    std::uint64_t room = store_.tearAt_ - store_.appended_;
    if (bytes.size() > room) {
      real_->Append(bytes.substr(0, room));
      Grow(room);
      store_.tearAt_ = UINT64_MAX;
      return store_.tearError_;
    }
    if (int error = real_->Append(bytes)) return error;
    Grow(bytes.size());
    return 0;
  }
  // The power cut is played here; the disk's own sync would only add time.
  int Sync() override {
    if (store_.syncError_) return store_.syncError_;
    std::lock_guard lock(store_.mutex_);
    lengths_->Synced = lengths_->Written;
    return 0;
  }

 private:
  void Grow(std::uint64_t bytes) {
    store_.appended_ += bytes;
    lengths_->Written += bytes;
  }

  FaultyStore& store_;
  std::shared_ptr<Lengths> lengths_;
  std::unique_ptr<JournalFile> real_;
};

inline int FaultyStore::Create(const std::string& name, std::unique_ptr<JournalFile>* file) {
  if (createError_) return createError_;
  std::unique_ptr<JournalFile> real;
  if (int error = real_->Create(name, &real)) return error;
  std::lock_guard lock(mutex_);
  auto lengths = std::make_shared<Lengths>();
  files_[name] = lengths;
  *file = std::make_unique<File>(*this, lengths, std::move(real));
  return 0;
}

inline int FaultyStore::Replace(const std::string& from, const std::string& to) {
  if (int error = real_->Replace(from, to)) return error;
  std::lock_guard lock(mutex_);
  // The rename is durable; what the file had synced is what survives under its new name.
  files_[to] = files_[from];
  files_.erase(from);
  return 0;
}

inline int FaultyStore::Remove(const std::string& name) {
  std::lock_guard lock(mutex_);
  files_.erase(name);
  return real_->Remove(name);
}

}  // namespace orv::test
