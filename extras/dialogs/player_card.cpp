// The player card.
#include "extras/dialogs/player_card.h"

#include <cmath>

#include "ground/floating_window.h"
#include "ground/main_form.h"
#include "platform/vb/numbers.h"
#include "resources/design_pictures.h"
#include "table/scale.h"
#include "wire/player_records.h"

namespace morvast {

namespace {

constexpr double kWidth = 3300, kHeight = 4965;  // twips, not scaled with the table
constexpr int kRows = 9;
constexpr double kCaptionLeft = 360, kFirstCaptionLeft = 330, kValueLeft = 1920;
constexpr double kFirstRowTop = 600, kRowStep = 480;
// The order must match the values array in Fill: both are indexed by the same row, so a caption
// moved here alone would label the wrong value.
constexpr const char* kCaptions[kRows] = {"玩家昵称", "性    别", "所 在 地",
                                          "积    分", "信 用 度", "登录次数",
                                          "掉线次数", "胜场次数", "败场次数"};

void Place(InformationForm& card, std::int16_t pos) {
  const MainFormWindow& table = MainForm.Get();
  const double left = table.Left + table.Pic1.Left;
  const double top = table.Top + table.Pic1.Top;
  if (pos == 0) {
    card.Left = left;
    // The own seat's card starts lower down the table: with a Pic1 height of 10000 it is 4200
    // below the top, or 3000 when scaleY is under kFullScale.
    card.Top = top + (scaleY < kFullScale ? 0.30 : 0.42) * table.Pic1.Height;
    return;
  }
  // The product is rounded to a whole number first and then divided as an integer, dropping the
  // remainder. With a Pic1 width of 10000, seats 1, 2 and 3 get 0, 3333 and 20000 / 3 = 6666.
  const auto third = static_cast<long>(std::nearbyint((pos - 1) * table.Pic1.Width())) / 3;
  card.Left = left + static_cast<double>(third);
  card.Top = top + 0.11 * table.Pic1.Height;
}

void Fill(InformationForm& card, const UserInfo& player) {
  const QString values[kRows] = {player.NickName,
                                 player.Sex != 0 ? QStringLiteral("男") : QStringLiteral("女"),
                                 player.Location,
                                 vb::FormatDouble(player.Points),
                                 vb::FormatDouble(player.Credit),
                                 QString::number(player.Logins),
                                 QString::number(player.Drops),
                                 QString::number(player.Wins),
                                 QString::number(player.Losses)};
  for (int row = 0; row < kRows; ++row) card.Inf(row).Caption = values[row];
}

}  // namespace

InformationForm::InformationForm()
    : ui::Form(QStringLiteral("Information")),
      Label1(this, QStringLiteral("Label1"), kRows),
      Inf(this, QStringLiteral("Inf"), kRows) {
  SetUpFloatingWindow(*this, kWidth, kHeight, design::kPlayerCard);
  for (int row = 0; row < kRows; ++row) {
    // Rows are 480 apart from 600, so the ninth starts at 600 + 480 * 8 = 4440, still inside the
    // height of 4965.
    const double top = kFirstRowTop + kRowStep * row;
    ui::Label& caption = Label1(row);
    caption.Move(row == 0 ? kFirstCaptionLeft : kCaptionLeft, top);
    caption.AutoSize = true;
    caption.FontName = QStringLiteral("宋体");
    caption.FontSize = 14.25;
    caption.FontBold = true;
    caption.BackStyle = ui::vbTransparent;
    caption.Caption = QString::fromUtf8(kCaptions[row]);
    Inf(row).Move(kValueLeft, top);
  }
}

void InformationForm::Form_Load() {
  Alpha = kFloatingWindowAlpha;
  for (int row = 0; row < kRows; ++row) {
    ui::Label& value = Inf(row);
    value.AutoSize = true;
    value.FontSize = 12;
    value.BackStyle = ui::vbTransparent;
  }
}

void Tou_MouseMove(std::int16_t index, std::int16_t, std::int16_t, float, float) {
  // Pointer moves arrive in a stream, so a visible card is neither refilled nor moved. Another
  // seat's card can appear only after this one has been hidden, as Pic1_MouseMove does.
  if (Information.IsLoaded() && Information->Visible) return;
  const UserInfo& player = players(index);
  // Tested before Information.Get(), so pointing at an empty seat does not load the form.
  if (player.NickName.isEmpty()) return;
  InformationForm& card = Information.Get();
  // Placed and filled before Show, so the card does not appear with the previous player's values
  // or at the previous seat.
  Place(card, index);
  Fill(card, player);
  card.Show();
}

}  // namespace morvast
