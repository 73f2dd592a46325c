// Control arrays: `MJ_Image(i)` with a checked index. The design elements exist from the start
// (0 .. designCount-1, each with default properties for the form to set up); `Load(i)` creates
// element i at run time as a copy of element 0's properties and events, hidden (VB's `Load
// Tou(1)`). A missing element raises run-time error 9. Elements need not be contiguous.
#pragma once

#include <QString>
#include <map>
#include <memory>
#include <string>

#include "platform/ui/container.h"
#include "platform/ui/events.h"
#include "platform/vb/runtime_error.h"
#include "platform/vb/vb_array.h"

namespace ui {

// T is a control with a constructor (Container*, QString name, int index), CopyDesignFrom(const T&)
// and SetArrayEvents(const IndexedEvents*).
template <typename T>
class ControlArray : public IndexedEvents {
 public:
  ControlArray(Container* container, QString name, int designCount = 1)
      : container_(container), name_(std::move(name)) {
    for (int i = 0; i < designCount; ++i) Create(i);
  }
  ControlArray(const ControlArray&) = delete;
  ControlArray& operator=(const ControlArray&) = delete;

  T& operator()(long index) { return *Find(index); }
  const T& operator()(long index) const { return *Find(index); }
  bool Exists(long index) const { return elements_.count(index) != 0; }

  // Creates element `index` from element 0 (or with defaults when there is none). Loading an
  // element that exists raises error 5 (VB's "object already loaded").
  T& Load(long index) {
    if (Exists(index))
      vb::Raise(vb::ErrorNumber::InvalidCall,
                name_.toStdString() + "(" + std::to_string(index) + ") already loaded");
    T& element = Create(index);
    if (Exists(0) && index != 0) element.CopyDesignFrom(*elements_.at(0));
    element.Visible = false;
    return element;
  }
  // Removes a run-time element (VB's `Unload Tou(1)`); a missing one raises error 9.
  void Unload(long index) {
    Find(index);
    elements_.erase(index);
  }

  int Count() const { return static_cast<int>(elements_.size()); }
  // Bounds of the existing elements; an empty array raises error 9.
  long LBound() const { return Bounds().first; }
  long UBound() const { return Bounds().second; }
  const QString& Name() const { return name_; }

  template <typename F>
  void ForEach(F&& f) {
    for (auto& [index, element] : elements_) f(*element);
  }

 private:
  T& Create(long index) {
    auto element = std::make_unique<T>(container_, name_, static_cast<int>(index));
    element->SetArrayEvents(this);
    T& ref = *element;
    elements_[index] = std::move(element);
    return ref;
  }
  T* Find(long index) const {
    auto it = elements_.find(index);
    if (it == elements_.end()) {
      long lo = elements_.empty() ? 0 : elements_.begin()->first;
      long hi = elements_.empty() ? -1 : elements_.rbegin()->first;
      vb::RaiseSubscript(index, lo, hi);
    }
    return it->second.get();
  }
  std::pair<long, long> Bounds() const {
    if (elements_.empty()) vb::RaiseSubscript(0, 0, -1);
    return {elements_.begin()->first, elements_.rbegin()->first};
  }

  Container* container_;
  QString name_;
  std::map<long, std::unique_ptr<T>> elements_;
};

}  // namespace ui
