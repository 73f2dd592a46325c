// A web panel that loads nothing: it records the addresses it was asked to load (after the panel's
// address check) and raises its events when a test asks.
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
  void RaiseDownloadComplete() { emit DownloadComplete(); }
  void RaiseDocumentComplete() { emit DocumentComplete(); }

 protected:
  void Load(const QUrl& address) override { loaded_.append(address); }

 private:
  QList<QUrl> loaded_;
  int broughtToFront_ = 0;
};

}  // namespace testkit
