// A place and a size as VB keeps them: a control's in its container's units, a form's in twips.
// Each is stored exactly as set and read back unchanged; the owner is told of every change.
#pragma once

#include "platform/ui/property.h"

namespace ui {

class Placement {
 public:
  Property<double> Left, Top, Width, Height;

  // VB's Move: any argument left out keeps its value.
  void Move(double left) { Left = left; }
  void Move(double left, double top) {
    Move(left);
    Top = top;
  }
  void Move(double left, double top, double width) {
    Move(left, top);
    Width = width;
  }
  void Move(double left, double top, double width, double height) {
    Move(left, top, width);
    Height = height;
  }

 protected:
  explicit Placement(PropertyOwner* owner, double width = 0, double height = 0)
      : Left(owner), Top(owner), Width(owner, width), Height(owner, height) {}
  ~Placement() = default;

  void CopyPlacementFrom(const Placement& other) {
    Left = other.Left;
    Top = other.Top;
    Width = other.Width;
    Height = other.Height;
  }
};

}  // namespace ui
