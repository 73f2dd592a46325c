// The contact sheet: every picture compiled into the program, decoded the way the program decodes
// it, in catalog order (numbered resources by number, then design pictures by name), each in a cell
// with its number or name under it.
#pragma once

#include <QImage>

namespace morvast::tools {

struct ContactSheet {
  QImage image;
  int missing = 0;  // catalog entries the program could not load (drawn as MISSING)
};

// Needs a QGuiApplication; loads the art font for the labels.
ContactSheet DrawContactSheet();

}  // namespace morvast::tools
