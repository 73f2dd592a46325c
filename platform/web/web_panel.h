// An embedded web page panel, a windowed control of a table container. Geometry is in the
// container's pixels, stored exactly as set.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

namespace web {

class WebPanel : public QObject {
  Q_OBJECT

 public:
  explicit WebPanel(QObject* parent = nullptr) : QObject(parent) {}

  // Loads an http or https address. Any other address is not loaded: NavigateError follows from the
  // event loop, as for a page that fails to load. Raises nothing.
  void Navigate(const QString& address);

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  void Move(double left, double top, double width, double height);
  double Left() const { return left_; }
  double Top() const { return top_; }
  double Width() const { return width_; }
  double Height() const { return height_; }
  // Above every other windowed control of the container.
  virtual void BringToFront() = 0;

 signals:
  // The page failed to load.
  void NavigateError();
  // A navigation ended, loaded or not.
  void DownloadComplete();
  // The page's document completed.
  void DocumentComplete();

 protected:
  // Starts loading an address that passed the check.
  virtual void Load(const QUrl& address) = 0;
  // The geometry or the visibility changed.
  virtual void Apply() {}

 private:
  bool visible_ = false;
  double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

}  // namespace web
