// The set-up of the sheet tests: the table window, the program's folder in a temporary folder (the
// hand-record file lives there) and a sheet of known lines.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <initializer_list>
#include <type_traits>

#include "platform/ui/list_box.h"
#include "platform/vb/vb_array.h"
#include "testkit/session/session.h"

namespace morvast::testing {

class SheetTest : public ::testing::Test {
 protected:
  SheetTest();
  ~SheetTest() override;

  QByteArray FileBytes() const;
  void WriteFileBytes(const QByteArray& bytes) const;

  Session session;
  QTemporaryDir dir;
};

// scoreSheet: every list `lines` lines "<tag><list>.<line>", names "<tag>0".."<tag>3",
// avatars 1..4, seat 0's name red and the others green, the upper lists' colours 100..103.
void FillSheet(int lines, const QString& tag);

// Every list of Score with one line "old", its names "before", the avatars ResHead(10..13), the
// names light yellow and the upper lists black.
void FillScoreWithOldContents();

QStringList Lines(const ui::ListBox& list);

// The four seats' values in order.
template <typename T>
void Assign(vb::VbArray<T, 0, 3>& seats, std::type_identity_t<std::initializer_list<T>> values) {
  long pos = 0;
  for (const T& value : values) seats(pos++) = value;
}

}  // namespace morvast::testing
