// The wealth label as a case expects it: caption, font size and place, shown with its badge.
#pragma once

#include <gtest/gtest.h>

#include <QString>

#include "ground/main_form.h"

namespace morvast::testing {

inline void ExpectWealthLabel(const char* caption, double fontSize, double left, double top) {
  const ui::Label& label = MainForm->lbwealth;
  EXPECT_EQ(label.Caption(), QString::fromLatin1(caption));
  EXPECT_EQ(label.FontSize(), fontSize);
  EXPECT_EQ(label.Left(), left);
  EXPECT_EQ(label.Top(), top);
  EXPECT_TRUE(label.Visible());
  EXPECT_TRUE(MainForm->Imgwealth.Visible());
}

}  // namespace morvast::testing
