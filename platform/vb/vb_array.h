// Checked arrays with VB bounds: VbArray<T, Lo, Hi> is VB's "Dim a(Lo To Hi) As T".
// Every index is checked; one outside the bounds raises run-time error 9 and never reaches memory.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/vb/runtime_error.h"

namespace vb {

[[noreturn]] inline void RaiseSubscript(long index, long lo, long hi) {
  Raise(ErrorNumber::SubscriptOutOfRange, "subscript " + std::to_string(index) + " outside " +
                                              std::to_string(lo) + ".." + std::to_string(hi));
}

template <typename T, long Lo, long Hi>
class VbArray {
  static_assert(Hi >= Lo, "empty VB array");

 public:
  static constexpr long kLower = Lo;
  static constexpr long kUpper = Hi;
  static constexpr std::size_t kCount = static_cast<std::size_t>(Hi - Lo + 1);

  T& operator()(long index) { return items_[Offset(index)]; }
  const T& operator()(long index) const { return items_[Offset(index)]; }

  static constexpr long LBound() { return Lo; }
  static constexpr long UBound() { return Hi; }
  static constexpr bool InRange(long index) { return index >= Lo && index <= Hi; }

  void Fill(const T& value) { items_.fill(value); }
  // Erase: every element back to its default value.
  void Erase() { items_.fill(T{}); }

  T* data() { return items_.data(); }
  const T* data() const { return items_.data(); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  bool operator==(const VbArray&) const = default;

 private:
  static std::size_t Offset(long index) {
    if (!InRange(index)) RaiseSubscript(index, Lo, Hi);
    return static_cast<std::size_t>(index - Lo);
  }
  std::array<T, kCount> items_{};
};

// VB's "Dim a(Lo1 To Hi1, Lo2 To Hi2) As T", read as a(i, j).
template <typename T, long Lo1, long Hi1, long Lo2, long Hi2>
class VbArray2 {
  static_assert(Hi1 >= Lo1 && Hi2 >= Lo2, "empty VB array");
  static constexpr std::size_t kColumns = static_cast<std::size_t>(Hi2 - Lo2 + 1);
  static constexpr std::size_t kRows = static_cast<std::size_t>(Hi1 - Lo1 + 1);

 public:
  T& operator()(long i, long j) { return items_[Offset(i, j)]; }
  const T& operator()(long i, long j) const { return items_[Offset(i, j)]; }

  void Fill(const T& value) { items_.fill(value); }
  void Erase() { items_.fill(T{}); }
  bool operator==(const VbArray2&) const = default;

 private:
  static std::size_t Offset(long i, long j) {
    if (i < Lo1 || i > Hi1) RaiseSubscript(i, Lo1, Hi1);
    if (j < Lo2 || j > Hi2) RaiseSubscript(j, Lo2, Hi2);
    return static_cast<std::size_t>(i - Lo1) * kColumns + static_cast<std::size_t>(j - Lo2);
  }
  std::array<T, kRows * kColumns> items_{};
};

}  // namespace vb
