// The start-up layout. Places in design pixels of the 1024 x 768 table: a Left or Width times
// scaleX, a Top or Height times scaleY; the few plain-pixel offsets are marked "unscaled".
#include "table/table_layout.h"

#include "ground/data.h"
#include "ground/main_form.h"
#include "ground/pictures.h"
#include "play/sheets/hand_end.h"
#include "table/scale.h"

namespace morvast {
namespace {

const QString kGif = QStringLiteral("GIF");

double X(double designPixels) { return designPixels * scaleX; }
double Y(double designPixels) { return designPixels * scaleY; }

void PlaceAt(ui::PlacedControl& control, double left, double top) {
  control.Left = X(left);
  control.Top = Y(top);
}

void SizeScaled(ui::PlacedControl& control, double width, double height) {
  control.Width = X(width);
  control.Height = Y(height);
}

void PlaceScaled(ui::PlacedControl& control, double left, double top, double width, double height) {
  PlaceAt(control, left, top);
  SizeScaled(control, width, height);
}

void ToFrontHidden(ui::PlacedControl& control) {
  control.ZOrder(0);
  control.Visible = false;
}

void LayOutWildPanel(MainFormWindow& f) {
  PlaceScaled(f.Vantro, 892, 92, 125, 137);
  SizeScaled(f.VNP_Image, 41, 53);
  f.VNP_Image.Left = f.Vantro.Left + X(24);
  f.VNP_Image.Top = f.Vantro.Top + Y(64);
  ToFrontHidden(f.VNP_Image);
  SizeScaled(f.VN_Image, 41, 53);
  f.VN_Image.Left = f.VNP_Image.Left + X(41);
  f.VN_Image.Top = f.Vantro.Top + Y(64);
  ToFrontHidden(f.VN_Image);
}

void LayOutAvatars(MainFormWindow& f) {
  PlaceScaled(f.Tou(0), 10, 668, 85, 90);
  const double lefts[] = {7, 350, 693};
  for (int pos = 1; pos <= 3; ++pos) {
    ui::Image& avatar = f.Tou.Load(pos);
    SizeScaled(avatar, 70, 62);
    avatar.Visible = true;
    PlaceAt(avatar, lefts[pos - 1], 15);
  }
}

// Picture pair of button i: pairs 0 to 2 for buttons 0 to 2; from button 3 on pair i + 1, because
// the Ready/Start button has a second pair.
long NormalPictureOf(int button) { return button < 3 ? 2 * button : 2 * button + 2; }

void LayOutToolbar(MainFormWindow& f) {
  for (int i = 1; i <= 8; ++i) {
    ui::Image& button = f.AnNiu.Load(i);
    button.Visible = true;
    button.ZOrder(0);
  }
  for (int i = 0; i <= 8; ++i) {
    anNiuPressed(i) = false;
    anNiuHover(i) = false;
    ui::Image& button = f.AnNiu(i);
    SizeScaled(button, i == 0 ? 50 : 60, 30);
    LoadGifRes(ResButton(NormalPictureOf(i)), kGif, button);
  }
  anNiuPressed(2) = true;

  PlaceAt(f.AnNiu(0), 573, 730);
  PlaceAt(f.AnNiu(1), 648, 699);
  for (int i = 2; i <= 8; ++i) {
    ui::Image& button = f.AnNiu(i);
    if (i == 5) {  // the second row starts under AnNiu(1)
      button.Left = f.AnNiu(1).Left;
      button.Top = f.AnNiu(1).Top + Y(32);
    } else {
      button.Left = f.AnNiu(i - 1).Left + X(70);
      button.Top = f.AnNiu(i - 1).Top;
    }
  }
}

void LoadSeatLabels(MainFormWindow& f) {
  for (int pos = 1; pos <= 3; ++pos) {
    f.Nid.Load(pos).Visible = true;
    f.Cash.Load(pos).Visible = true;
    f.Level.Load(pos).Visible = true;
    if (SmallScreen()) {
      f.Cash(pos).FontSize = 8;
      f.Level(pos).FontSize = 8;
      f.Level(0).FontSize = 8;
    }
  }
}

// Ready marks keep their design size 41 x 49 at both scales.
void LayOutReadyMarks(MainFormWindow& f) {
  for (int pos = 1; pos <= 3; ++pos) f.OK.Load(pos).Visible = false;
  const double places[4][2] = {{460, 630}, {60, 280}, {460, 88}, {900, 280}};
  for (int pos = 0; pos <= 3; ++pos) PlaceAt(f.OK(pos), places[pos][0], places[pos][1]);
}

// Speak(3..5): the speech pictures of the left, opposite and right seats.
void LayOutSpeech(MainFormWindow& f) {
  for (int i = 3; i <= 5; ++i) {
    ui::Image& speech = f.Speak.Load(i);
    SizeScaled(speech, 81, 81);
    speech.Stretch = true;
    speech.Visible = false;
  }
  f.Words.Visible = false;
  PlaceAt(f.Speak(3), 8, 280);
  const ui::Image& opposite = f.Tou(2);
  f.Speak(4).Left = opposite.Left + 0.8 * opposite.Width - X(60);
  f.Speak(4).Top = opposite.Top + 0.8 * opposite.Height + Y(65);
  PlaceAt(f.Speak(5), 936, 280);
}

// operZ(0) and operZ(1) share one place; operZ(2) starts 5 pixels right of operZ(0).
void LayOutDealerButtons(MainFormWindow& f) {
  for (int i = 0; i <= 2; ++i) {
    ui::Image& button = f.operZ(i);
    PlaceScaled(button, 430, 461, 66, 38);
    if (i == 2) button.Left = f.operZ(0).Left + f.operZ(0).Width + X(5);
    button.Stretch = true;
    button.Visible = false;
    button.Enabled = false;
  }
}

void LayOutBank(MainFormWindow& f) {
  if (SmallScreen()) {
    f.Bank.Width = f.Bank.Width * scaleX;
    f.Bank.Height = f.Bank.Height * scaleY;
  }
  PlaceAt(f.Bank, 699, 658);
  f.Bank.Visible = true;
  f.Bank.ZOrder(0);
}

// Time_Img and Number by Host; on a small screen the clock stands at ZhiNan's Left instead.
void LayOutCountdown(MainFormWindow& f) {
  f.Time_Img.Left = f.Host.Left - X(10);
  f.Time_Img.Top = f.Host.Top + f.Host.Height + Y(10);
  SizeScaled(f.Time_Img, 81, 38);
  f.Number.Left = f.Time_Img.Left + X(48);
  f.Number.Top = f.Time_Img.Top + Y(5);
  SizeScaled(f.Number, 24, 24);
  if (SmallScreen()) {
    f.Time_Img.Left = f.ZhiNan.Left;
    f.Number.FontSize = 12;
    f.Number.Left = f.Time_Img.Left + X(48) + 2;  // 2 unscaled
  }
}

// The claim buttons side by side; Operation(0) (chi) gets no picture from its table entry.
void LayOutClaimButtons(MainFormWindow& f) {
  PlaceAt(f.Operation(0), 358, 461);
  for (int i = 1; i <= 4; ++i) f.Operation.Load(i);
  for (int i = 0; i <= 4; ++i) {
    ui::Image& button = f.Operation(i);
    SizeScaled(button, 50, 71);
    LoadGifRes(ResOperation(3 * i), kGif, button);
    if (i >= 1) {
      button.Top = f.Operation(0).Top;
      button.Left = f.Operation(i - 1).Left + f.Operation(0).Width;
    }
    button.Enabled = false;
    button.Visible = false;
  }
}

void LoadTilesAndDice(MainFormWindow& f) {
  for (int i = 1; i <= 135; ++i) f.MJ_Image.Load(i).ZOrder(0);
  f.MJ_Image(0).ZOrder(0);
  for (int i = 1; i <= 15; ++i) LoadGifRes(ResDice(i), kGif, f.SZ_Image.Load(i));
  LoadGifRes(ResDice(0), kGif, f.SZ_Image(0));
}

void LayOutTickerAndChat(MainFormWindow& f) {
  ui::ListBox& upper = f.Sysmsg(0);
  ui::ListBox& lower = f.Sysmsg(1);
  upper.Left = X(312);
  upper.Width = X(281);
  if (SmallScreen()) {
    upper.Top = Y(696) - 2;          // 2 unscaled
    upper.Height = (Y(26) + 4) / 2;  // 4 unscaled
  } else {
    upper.Top = 696;
    upper.Height = 26.0 / 2;
  }
  lower.Left = upper.Left;
  lower.Top = upper.Top + upper.Height;
  lower.Width = upper.Width;
  lower.Height = upper.Height;
  upper.Visible = true;
  lower.Visible = true;
  PlaceScaled(f.Lbchat, 594, 694, 25, 33);
  f.FontSize = 10;

  f.Chat.Visible = true;
  f.Chat.Move(X(312), Y(732), X(250), Y(33));
}

void LayOutBird(MainFormWindow& f) {
  PlaceScaled(f.Bird, 936, 680, 82, 80);
  f.Bird.Visible = true;
  f.Bird.ZOrder(0);
  f.WebBrowser1->SetVisible(false);
  f.WebBrowser1->Move(f.Bird.Left + 2, f.Bird.Top + 2, X(82), Y(80));  // the 2s unscaled
}

// The room-rule badges and labels; on a small screen a few lie a plain-pixel offset off the scale.
void LayOutRoomRules(MainFormWindow& f) {
  const bool small = SmallScreen();
  const double valueLeft = small ? X(56) + 8 : 56;  // 8 unscaled
  const double diceTop = small ? Y(553) : 559;

  PlaceAt(f.imgBeishu, 4, 585);
  ToFrontHidden(f.imgBeishu);
  f.lblDifen.Left = valueLeft;
  f.lblDifen.Top = Y(586);
  ToFrontHidden(f.lblDifen);
  PlaceAt(f.Imgwealth, 4, 617);
  ToFrontHidden(f.Imgwealth);
  f.lbwealth.Left = valueLeft;
  f.lbwealth.Top = Y(617);
  f.lbwealth.FontSize = 18;
  ToFrontHidden(f.lbwealth);
  f.imgsezi(0).Left = X(18);
  f.imgsezi(0).Top = diceTop;
  ToFrontHidden(f.imgsezi(0));
  f.imgsezi(1).Left = small ? X(48) + 3 : 48;  // 3 unscaled
  f.imgsezi(1).Top = diceTop;
  ToFrontHidden(f.imgsezi(1));
  f.lblDifen.FontSize = 18;

  for (int i = 0; i <= 2; ++i) {
    ui::Label& rule = f.lbfont(i);
    rule.Visible = false;
    rule.Left = small ? X(424) - 10 : 424;  // 10 unscaled
    rule.Top = Y(280 + 32 * i);
  }
}

}  // namespace

void InitTableLayout() {
  MainFormWindow& f = MainForm.Get();
  readyArmed = -1;
  LayOutWildPanel(f);
  LayOutAvatars(f);
  LayOutToolbar(f);
  LoadSeatLabels(f);
  seatDrawPending = 0;
  InitSeatLabels();
  LayOutReadyMarks(f);
  LayOutSpeech(f);
  LayOutDealerButtons(f);
  handUnsettled = 0;
  hand_end::Reset();
  LayOutBank(f);
}

// Only the three images get sizes; the labels keep their design sizes.
void InitSeatLabels() {
  MainFormWindow& f = MainForm.Get();
  const double seatLefts[] = {181, 165, 509, 852};
  for (int pos = 0; pos <= 3; ++pos) {
    const double top = pos == 0 ? 700 : 15;
    PlaceAt(f.Nid(pos), seatLefts[pos], top);
    PlaceAt(f.Cash(pos), seatLefts[pos], pos == 0 ? 724 : 40);
    PlaceAt(f.Level(pos), seatLefts[pos], pos == 0 ? 744 : 64);
  }
  PlaceAt(f.Location, 760, 668);
  PlaceScaled(f.imgword1, 640, 659, 57, 13);
  PlaceScaled(f.imgword2, 640, 675, 57, 13);
  f.imgLocation.Stretch = true;
  PlaceScaled(f.imgLocation, 632, 654, 394, 39);
}

void InitTableLayout2() {
  MainFormWindow& f = MainForm.Get();
  f.ZhiNan.Visible = false;
  LayOutCountdown(f);
  LayOutClaimButtons(f);
  LoadTilesAndDice(f);
  LayOutTickerAndChat(f);
  LayOutBird(f);
  LayOutRoomRules(f);
  wealth.Fill(0);
}

}  // namespace morvast
