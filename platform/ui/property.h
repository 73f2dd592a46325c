// VB-style properties: `img.Left = 494.5;` stores the value exactly as given and tells the owner,
// `double x = img.Left;` or `if (img.Visible)` reads it back unchanged.
//
// Conventions of the controls built on it (uniform across platform/ui and platform/vbtime):
// - a writable VB property is a public Property<T> member;
// - a read-only VB property is a member function (`Index()`, `Name()`, `ListCount()`,
// `ScaleWidth()`);
// - where an implicit conversion does not apply (a member call, a template argument, a QString
//   concatenation), read with `p()` or `p->`: `lbl.Caption().size()`, `std::max(img.Left(), 0.0)`.
#pragma once

#include <concepts>
#include <utility>

namespace ui {

// Whoever holds properties: told after every assignment, with the address of the property changed.
class PropertyOwner {
 public:
  virtual void PropertyChanged(const void* property) = 0;

 protected:
  PropertyOwner() = default;
  ~PropertyOwner() = default;
};

template <typename T>
class Property {
 public:
  explicit Property(PropertyOwner* owner, T initial = T{})
      : owner_(owner), value_(std::move(initial)) {}
  Property(const Property&) = delete;

  // Assigning one property to another copies the value only (`a.Picture = b.Picture;`).
  Property& operator=(const Property& other) { return Set(T(other.value_)); }
  template <typename U>
  requires std::constructible_from<T, U&&> Property& operator=(U&& value) {
    return Set(T(std::forward<U>(value)));
  }

  operator const T&() const { return value_; }
  const T& operator()() const { return value_; }
  const T* operator->() const { return &value_; }

  template <typename U>
  Property& operator+=(const U& u) {
    return Set(T(value_ + u));
  }
  template <typename U>
  Property& operator-=(const U& u) {
    return Set(T(value_ - u));
  }
  template <typename U>
  Property& operator*=(const U& u) {
    return Set(T(value_ * u));
  }
  template <typename U>
  Property& operator/=(const U& u) {
    return Set(T(value_ / u));
  }

  template <typename U>
  requires requires(const T& t, const U& u) { t == u; }
  bool operator==(const U& u) const { return value_ == u; }

  // For the owner only: records a value that came from the widget itself (a row the user selected,
  // text the user typed) without telling the owner again.
  void StoreFromOwner(T value) { value_ = std::move(value); }

 private:
  Property& Set(T value) {
    value_ = std::move(value);
    owner_->PropertyChanged(this);
    return *this;
  }

  PropertyOwner* owner_;
  T value_;
};

}  // namespace ui
