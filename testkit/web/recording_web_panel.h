// A web panel that loads nothing: it records the addresses it was asked to load (after the panel's
// address check), raises its events and takes right clicks when a test asks.
#pragma once

#include <QList>
#include <QUrl>

#include "platform/web/web_panel.h"

namespace testkit {

class RecordingWebPanel final : public web::WebPanel {
  Q_OBJECT

 public:
  using web::WebPanel::WebPanel;

  // The addresses loaded, in order.
  const QList<QUrl>& Loaded() const { return loaded_; }
  int BroughtToFront() const { return broughtToFront_; }

  void BringToFront() override { ++broughtToFront_; }
  void RaiseNavigateError() { emit NavigateError(); }
  // The download ended with the document at `url`.
  void RaiseDownloadComplete(const QUrl& url) { EndDownload(url); }
  void RaiseDocumentComplete() { emit DocumentComplete(); }
  // A right click in the page: whether its context menu would open.
  bool RightClick() const { return ContextMenuOpens(); }

 protected:
  void Load(const QUrl& address) override { loaded_.append(address); }

 private:
  QList<QUrl> loaded_;
  int broughtToFront_ = 0;
};

}  // namespace testkit
