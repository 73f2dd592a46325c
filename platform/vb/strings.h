// VB's string functions the client uses.
#pragma once

#include <QString>

namespace vb {

// VB's Trim: spaces (U+0020) only, at both ends; tabs and other white space stay.
QString Trim(const QString& text);

}  // namespace vb
