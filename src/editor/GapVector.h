#pragma once

// A gap buffer of trivially copyable elements: a run of free slots (the gap) sits where the
// last edit happened, so a run of edits near each other moves almost nothing. The storage
// comes from PageMemory: growing a large buffer remaps pages instead of copying them, and a
// large one lies in huge pages.

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <span>
#include <type_traits>

#include "editor/PageMemory.h"
#include "editor/StorageWatch.h"

namespace orv {

template <typename T>
class GapVector {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  GapVector() = default;
  GapVector(const GapVector&) = delete;
  GapVector& operator=(const GapVector&) = delete;
  GapVector(GapVector&& other) noexcept { Swap(other); }
  GapVector& operator=(GapVector&& other) noexcept {
    GapVector moved(std::move(other));
    Swap(moved);
    return *this;
  }
  ~GapVector() { Release(); }

  int Length() const { return length_; }
  std::size_t MemoryUsed() const { return bytes_; }

  const T& operator[](int index) const {
    return index < gapStart_ ? data_[index] : data_[index + GapLength()];
  }
  T& operator[](int index) {
    T& element = index < gapStart_ ? data_[index] : data_[index + GapLength()];
    Touch(&element, 1);
    return element;
  }

  // Copies elements [index, index + count) into out.
  void CopyOut(int index, int count, T* out) const {
    if (count <= 0) return;
    if (index < gapStart_) {
      int before = std::min(count, gapStart_ - index);
      std::memcpy(out, data_ + index, sizeof(T) * before);
      out += before;
      index += before;
      count -= before;
    }
    if (count > 0) std::memcpy(out, data_ + index + GapLength(), sizeof(T) * count);
  }

  // A pointer to `count` contiguous elements at index, or nullptr when they straddle the gap.
  const T* ContiguousAt(int index, int count) const {
    if (index + count <= gapStart_) return data_ + index;
    if (index >= gapStart_) return data_ + index + GapLength();
    return count == 0 ? data_ + index : nullptr;
  }

  void Insert(int index, const T* values, int count) {
    if (count <= 0) return;
    MakeRoom(index, count);
    std::memcpy(data_ + index, values, sizeof(T) * count);
    gapStart_ += count;
    length_ += count;
  }
  void InsertValue(int index, T value) { Insert(index, &value, 1); }
  void InsertCopies(int index, T value, int count) {
    if (count <= 0) return;
    MakeRoom(index, count);
    std::fill(data_ + index, data_ + index + count, value);
    gapStart_ += count;
    length_ += count;
  }

  void Erase(int index, int count) {
    if (count <= 0) return;
    MoveGap(index);
    Touch(data_ + index + GapLength(), count);
    length_ -= count;  // the erased elements join the gap
  }

  // Replaces everything with `count` elements, leaving a gap of `reserve` at the end.
  void Assign(const T* values, int count, int reserve) {
    Release();
    Grow(count + reserve);
    if (count > 0) std::memcpy(data_, values, sizeof(T) * count);
    length_ = gapStart_ = count;
  }
  // Replaces everything with `count` copies of value.
  void AssignCopies(T value, int count, int reserve) {
    Release();
    Grow(count + reserve);
    std::fill(data_, data_ + count, value);
    length_ = gapStart_ = count;
  }

  // The elements as two runs: those before the gap, then those after it.
  std::span<const T> FirstPart() const { return {data_, static_cast<std::size_t>(gapStart_)}; }
  std::span<const T> SecondPart() const {
    return {data_ + gapStart_ + GapLength(), static_cast<std::size_t>(length_ - gapStart_)};
  }
  // The elements in one run (the gap moves to the end), for passes over all of them.
  T* Contiguous() {
    MoveGap(length_);
    Touch(data_, length_);  // the caller may write anywhere
    return data_;
  }
  // Drops the elements from `length` on.
  void Truncate(int length) {
    if (length < length_) Erase(length, length_ - length);
  }
  // Makes the storage hold `capacity` elements without changing the content; returns the
  // start of the free space at the end, which the caller fills and then hands to Commit.
  T* AppendSpace(int capacity) {
    MoveGap(length_);
    if (capacity_ - length_ < capacity) Grow(length_ + capacity);
    return data_ + length_;
  }
  void CommitAppend(int count) {
    length_ += count;
    gapStart_ = length_;
  }

  // The storage as it is, for a frozen view: the block, where the gap starts and how long it is.
  // From now on the watch hears of every move of elements within the block and of every write
  // over elements that were in the text (a write into the gap is none of its business), until
  // it declines or the block goes. A vector has one watch at a time.
  const T* Storage() const { return data_; }
  int GapStart() const { return gapStart_; }
  int Gap() const { return GapLength(); }
  bool Watched() const { return watch_ != nullptr; }
  void SetWatch(std::shared_ptr<StorageWatch> watch) { watch_ = std::move(watch); }

  void MoveGap(int index) {
    int gap = GapLength();
    if (index < gapStart_) {
      Shift(data_ + index + gap, data_ + index, gapStart_ - index);
    } else if (index > gapStart_) {
      Shift(data_ + gapStart_, data_ + gapStart_ + gap, index - gapStart_);
    }
    gapStart_ = index;
  }

 private:
  int GapLength() const { return capacity_ - length_; }

  void MakeRoom(int index, int count) {
    if (GapLength() < count) {
      MoveGap(length_);
      // Growing by an eighth keeps the amortised cost per element constant.
      Grow(length_ + count + std::max(length_ / 8, 4096 / static_cast<int>(sizeof(T))));
    }
    MoveGap(index);
  }
  // Content must be at the front (gap at the end) when this runs.
  void Grow(int capacity) {
    if (capacity <= capacity_) return;
    const std::size_t wanted = sizeof(T) * static_cast<std::size_t>(capacity);
    if (watch_ && data_ && watch_->TakeBlock(data_, bytes_)) {
      // A frozen view keeps the old block as it is: the elements move to a new one.
      std::size_t granted = 0;
      T* fresh = static_cast<T*>(AllocatePages(wanted, &granted));
      std::memcpy(fresh, data_, sizeof(T) * static_cast<std::size_t>(length_));
      data_ = fresh;
      bytes_ = granted;
    } else {
      data_ = static_cast<T*>(ReallocatePages(data_, bytes_, wanted, &bytes_));
    }
    watch_.reset();
    capacity_ = static_cast<int>(std::min<std::size_t>(bytes_ / sizeof(T), INT_MAX));
  }
  void Release() {
    if (!(watch_ && data_ && watch_->TakeBlock(data_, bytes_))) FreePages(data_, bytes_);
    watch_.reset();
    data_ = nullptr;
    bytes_ = 0;
    capacity_ = length_ = gapStart_ = 0;
  }
  void Swap(GapVector& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(bytes_, other.bytes_);
    std::swap(capacity_, other.capacity_);
    std::swap(length_, other.length_);
    std::swap(gapStart_, other.gapStart_);
    std::swap(watch_, other.watch_);
  }
  void Shift(T* to, const T* from, int count) {
    if (!watch_) {
      std::memmove(to, from, sizeof(T) * count);
    } else if (!watch_->Move(to, from, sizeof(T) * count)) {
      watch_.reset();
    }
  }
  void Touch(const T* begin, int count) {
    if (watch_ && count > 0 && !watch_->BeforeWrite(begin, sizeof(T) * count)) watch_.reset();
  }

  T* data_ = nullptr;
  std::size_t bytes_ = 0;                // granted by PageMemory
  std::shared_ptr<StorageWatch> watch_;  // belongs to the block, as the frozen view does
  int capacity_ = 0;
  int length_ = 0;
  int gapStart_ = 0;
};

}  // namespace orv
