// One client's connection to the people's table: cuts what it sends into 272-byte frames and
// sends the table's frames with the link's own rolling session token. The link closes itself on
// a frame that is no client frame (bytes 0..1 not zero, byte 2 not zero), on a flood (more than
// kFloodFrames frames within a second), and on a client that stops reading (bytes waiting to be
// written for longer than the stall bound, or more than kMostBacklog of them). Writes never wait:
// what the socket does not take at once waits in the link's own buffer.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "testkit/server/frame.h"

namespace testkit {

inline constexpr int kFloodFrames = 200;
inline constexpr qint64 kMostBacklog = 1 << 20;

class SeatLink {
 public:
  using OnFrame = std::function<void(SeatLink& link, const ClientFrame& frame)>;
  using OnClosed = std::function<void(SeatLink& link, const std::string& why)>;

  // Takes over `socket` (its parent is cleared); `stallMs` the longest wait of unwritten bytes.
  SeatLink(QTcpSocket* socket, int stallMs, OnFrame onFrame, OnClosed onClosed);
  ~SeatLink();
  SeatLink(const SeatLink&) = delete;
  SeatLink& operator=(const SeatLink&) = delete;

  void Send(ServerFrame frame);
  bool Open() const { return open_; }
  // Closes the connection once what was sent is written (`flush`), or at once; `why` goes to the
  // closed callback.
  void Close(const std::string& why, bool flush = true);
  // The token of the frame sent last.
  std::array<std::uint8_t, 2> LastToken() const { return lastToken_; }
  // Whether a frame of the client came within the last `ms` milliseconds (its keep-alives keep
  // coming while it is there).
  bool HeardWithin(int ms) const { return heard_.elapsed() < ms; }
  // Whether the client's frame answers a frame sent with `token` or later.
  bool AnswersSince(const ClientFrame& frame, const std::array<std::uint8_t, 2>& token) const;

 private:
  void OnReadable();
  void OnWritten();
  bool Flooding();

  std::unique_ptr<QTcpSocket> socket_;
  int stallMs_;
  OnFrame onFrame_;
  OnClosed onClosed_;
  QByteArray pending_;
  QTimer stall_;
  QElapsedTimer second_;
  QElapsedTimer heard_;  // since the client's last frame, or the link's start
  int inSecond_ = 0;
  std::uint16_t nextToken_ = 0x0101;
  std::array<std::uint8_t, 2> lastToken_{};
  bool open_ = true;
};

}  // namespace testkit
