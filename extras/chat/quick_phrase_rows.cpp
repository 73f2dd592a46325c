/*
 * Looks up one phrase inside a try block that also covers loading huifu, so a failed load yields
 * an empty string.
 */
#include "extras/chat/quick_phrase_rows.h"

#include <exception>

#include "extras/chat/quick_phrase_form.h"

namespace morvast {

QString QuickPhraseRow(int row) {
  try {
    const ui::ListBox& list = huifu->List1;
    if (row < 0 || row >= list.ListCount()) return QString();
    return list.List(row);
  } catch (const std::exception&) {
    return QString();
  }
}

}  // namespace morvast
