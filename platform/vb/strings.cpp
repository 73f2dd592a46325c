/*
 * Steps inward past spaces from both ends, then copies the rest.
 */
#include "platform/vb/strings.h"

namespace vb {

QString Trim(const QString& text) {
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && text[first] == u' ') ++first;
  while (last > first && text[last - 1] == u' ') --last;
  // For "  ", first and last are both 2: length 0.
  return text.mid(first, last - first);
}

}  // namespace vb
