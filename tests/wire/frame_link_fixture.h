// Shared set-up of the frame tests: empty rings, a fresh session token, a lobby that counts its
// restores and a terminator that throws instead of ending the process.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "ground/data.h"
#include "ground/lobby_door.h"
#include "ground/rings.h"
#include "platform/bus/system_messages.h"
#include "platform/vb/end_program.h"
#include "protocol/receive/frame_reader.h"
#include "table/seat_records.h"
#include "wire/frame_writer.h"
#include "wire/msg_frame.h"
#include "wire/session_token.h"

namespace morvast::testing {

class FrameLink : public ::testing::Test {
 protected:
  void SetUp() override {
    vb::ResetEndProgramForTests();
    vb::SetTerminator([](vb::ExitCode code) { throw vb::ProgramEnded{code}; });
    ResetBuffers();
    recvBuf.Erase();
    sendBuf.Erase();
    proxyBuf.Erase();
    proxyRead = 0;
    proxyWrite = 0;
    directRecv = -1;
    dataArrived = false;
    recvTick = 5;
    sendPending = false;
    sendTick = 5;
    sessionToken.Erase();
    seatNames.Erase();
    chatText.clear();
    lobbyRestores = 0;
    SetLobbyBus({[](const QString&) { return bus::Handle{7}; },
                 [](bus::Handle, std::uint32_t, std::int32_t, std::int32_t) { return 1; },
                 [this](bus::Handle, std::uint32_t msg, std::int32_t wParam, std::int32_t) {
                   if (msg == bus::WM_SYSCOMMAND && wParam == bus::SC_RESTORE) ++lobbyRestores;
                   return 0;
                 }});
  }

  void TearDown() override {
    SetLobbyBus(RealLobbyBus());
    vb::SetTerminator(nullptr);
    vb::ResetEndProgramForTests();
  }

  // The exit code of the program's end that `action` causes; fails when it does not end.
  template <typename Action>
  vb::ExitCode EndCodeOf(Action&& action) {
    try {
      std::forward<Action>(action)();
    } catch (const vb::ProgramEnded& ended) {
      return ended.code;
    }
    ADD_FAILURE() << "the program did not end";
    return vb::ExitCode::Normal;
  }

  int lobbyRestores = 0;
};

// A frame from the server: command low byte, then (offset, byte) pairs.
inline MsgFrame ServerFrame(std::uint8_t cmd,
                            std::initializer_list<std::pair<long, std::uint8_t>> bytes = {}) {
  MsgFrame msg;
  msg(frame::kCommandLow) = cmd;
  for (const auto& [offset, value] : bytes) msg(offset) = value;
  return msg;
}

inline QByteArray Bytes(const MsgFrame& msg) {
  return QByteArray(reinterpret_cast<const char*>(msg.data()),
                    static_cast<qsizetype>(frame::kSize));
}

}  // namespace morvast::testing
