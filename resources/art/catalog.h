// Every picture the program carries: numbered GIF resources and the named design pictures of its
// forms and controls, each with the size at which its control shows it and the way it is drawn.
#pragma once

#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

namespace morvast::art {

struct PictureSpec {
  int id = 0;    // GIF resource number; 0 for a design picture
  QString name;  // design picture name (resources/design_pictures.h); empty for numbered ones
  QSize size;
  bool transparent = false;
  std::function<void(QPainter&, const QSize&)> draw;
};

// Numbered pictures by ascending id, then design pictures by name.
const std::vector<PictureSpec>& Catalog();

// The picture drawn on a transparent canvas of its size.
QImage Render(const PictureSpec& spec);

// Path inside the picture folder and inside the Qt resource prefix: "gif/<id>.gif" or
// "design/<name>.gif".
QString ResourceFileName(const PictureSpec& spec);

}  // namespace morvast::art
