/*
 * Finds and builds the speech bubbles, with the list of loaded forms as the only register: no
 * pointer is kept here, and a bubble belongs to a seat through its Tag. ShowSpeakBox loads a form,
 * lets MakeSpeakRegion tag and shape it, then parks it and makes it top-most. Shaping comes before
 * parking, because parking measures from the size that shaping sets.
 */
#include "extras/chat/speak_boxes.h"

#include <QImage>

#include "extras/chat/speak_box_form.h"
#include "platform/ui/form.h"
#include "platform/vb/guard.h"

namespace morvast {

namespace {

QString SeatTag(int seat) { return QString::number(seat) + QStringLiteral("speak"); }

// The colour of the picture's top-left pixel; `fallback` for an empty picture.
ui::Color TopLeftColour(const ui::Picture& picture, ui::Color fallback) {
  const QImage image = picture.Pixmap().toImage();
  if (image.isNull()) return fallback;
  const QRgb pixel = image.pixel(0, 0);
  return ui::RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

}  // namespace

std::vector<frmSpeakBoxForm*> SpeakBoxForms() {
  std::vector<frmSpeakBoxForm*> boxes;
  for (ui::Form* form : ui::LoadedForms()) {
    auto* box = dynamic_cast<frmSpeakBoxForm*>(form);
    if (box && box->Caption() == QStringLiteral("speakbox")) boxes.push_back(box);
  }
  return boxes;
}

frmSpeakBoxForm* SpeakBoxOf(int seat) {
  const QString tag = SeatTag(seat);
  for (frmSpeakBoxForm* box : SpeakBoxForms()) {
    if (box->Tag() == tag) return box;
  }
  return nullptr;
}

void ShowSpeakBox(int seat) {
  if (SpeakBoxOf(seat)) return;
  frmSpeakBoxForm& box = ui::LoadNew<frmSpeakBoxForm>();
  // 0 is below 1, so MakeSpeakRegion picks the picture's corner colour.
  ui::Color background = 0;
  MakeSpeakRegion(box, seat, background);
  vb::Step([&] { box.PrepareForSeat(seat); });
  vb::Step([&] { SetTopMost(box, true); });
}

bool MakeSpeakRegion(frmSpeakBoxForm& form, int seat, ui::Color& background) {
  // Must precede the tagging: the new form is already among the loaded ones and would be found by
  // its own tag.
  if (SpeakBoxOf(seat)) return false;
  form.Tag = SeatTag(seat);
  ui::Picture picture;
  vb::Step([&] {
    picture = form.imgSpeakBox(seat).Picture;
    form.picSplash.Picture = picture;
    // Picture sizes are in pixels and control sizes in twips, hence the factor. The form takes its
    // size from picSplash below.
    form.picSplash.Width = picture.WidthPixels() * ui::kTwipsPerPixel;
    form.picSplash.Height = picture.HeightPixels() * ui::kTwipsPerPixel;
  });
  form.Picture = picture;
  form.Hide();
  form.Width = form.picSplash.Width;
  form.Height = form.picSplash.Height;
  // Black is 0 as a colour, so a caller cannot ask for it explicitly; it too is replaced by the
  // corner colour.
  if (background < 1) background = TopLeftColour(picture, background);
  form.SetRegionFromPicture(picture, background);
  form.picSplash.Picture = ui::Picture();
  return true;
}

bool SetAlpha(ui::Form& form, int alpha) {
  // The last step of a fade can fall below 0, for example 30 less 50; it is refused and the form
  // keeps its alpha.
  if (alpha < 0 || alpha > 255) return false;
  form.Alpha = alpha;
  return true;
}

void SetTopMost(ui::Form& form, bool on) { form.TopMost = on; }

}  // namespace morvast
