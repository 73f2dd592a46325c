// An embedded web page panel, a windowed control of a table container. Geometry is in the
// container's pixels, stored exactly as set.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>

#include "platform/web/html_document.h"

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
  // The document of the last download that ended (null before the first); each replaces it.
  const std::shared_ptr<HtmlDocument>& Document() const { return document_; }

 signals:
  // The page or one of its frames failed to load.
  void NavigateError();
  // A navigation ended, loaded or not; Document() is the document it left.
  void DownloadComplete();
  // A document of the page completed: the page's own or one of its frames'.
  void DocumentComplete();

 protected:
  // Starts loading an address that passed the check.
  virtual void Load(const QUrl& address) = 0;
  // The geometry or the visibility changed.
  virtual void Apply() {}
  // A download ended with the document at `url`: the panel's document is replaced, then
  // DownloadComplete.
  void EndDownload(const QUrl& url);
  // A right click in the page: whether its context menu opens, as the panel's document answers.
  bool ContextMenuOpens() const { return document_ && document_->ContextMenuOpens(); }

 private:
  std::shared_ptr<HtmlDocument> document_;
  bool visible_ = false;
  double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

}  // namespace web
