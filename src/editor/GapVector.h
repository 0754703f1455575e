#pragma once

// A gap buffer of trivially copyable elements: a run of free slots (the gap) sits where the
// last edit happened, so a run of edits near each other moves almost nothing. The storage
// lives in malloc'ed memory so that growing a large buffer can remap pages instead of copying
// them.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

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
  ~GapVector() { std::free(data_); }

  int Length() const { return length_; }
  std::size_t MemoryUsed() const { return static_cast<std::size_t>(capacity_) * sizeof(T); }

  const T& operator[](int index) const {
    return index < gapStart_ ? data_[index] : data_[index + GapLength()];
  }
  T& operator[](int index) { return index < gapStart_ ? data_[index] : data_[index + GapLength()]; }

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

  void Erase(int index, int count) {
    if (count <= 0) return;
    MoveGap(index);
    length_ -= count;  // the erased elements join the gap
  }

  // Replaces everything with `count` elements, leaving a gap of `reserve` at the end.
  void Assign(const T* values, int count, int reserve) {
    std::free(data_);
    data_ = nullptr;
    capacity_ = length_ = gapStart_ = 0;
    Grow(count + reserve);
    if (count > 0) std::memcpy(data_, values, sizeof(T) * count);
    length_ = gapStart_ = count;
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

  void MoveGap(int index) {
    int gap = GapLength();
    if (index < gapStart_) {
      std::memmove(data_ + index + gap, data_ + index, sizeof(T) * (gapStart_ - index));
    } else if (index > gapStart_) {
      std::memmove(data_ + gapStart_, data_ + gapStart_ + gap, sizeof(T) * (index - gapStart_));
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
    void* grown = std::realloc(data_, sizeof(T) * static_cast<std::size_t>(capacity));
    if (!grown) throw std::bad_alloc();
    data_ = static_cast<T*>(grown);
    capacity_ = capacity;
  }
  void Swap(GapVector& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(capacity_, other.capacity_);
    std::swap(length_, other.length_);
    std::swap(gapStart_, other.gapStart_);
  }

  T* data_ = nullptr;
  int capacity_ = 0;
  int length_ = 0;
  int gapStart_ = 0;
};

}  // namespace orv
