/*
 * Puts server frames into the receive ring and checks what ReceiveMsg takes out of it. A
 * successful call takes the oldest whole frame, copies it to Msg, fills recvInfo, and updates the
 * seat names and the session token where the command calls for it. These results are globals, so
 * the tests read them after the call, and several appended frames need as many calls. Too few
 * bytes give false and leave the ring alone, while a bad read position ends the program.
 */
#include "protocol/receive/frame_reader.h"

#include <gtest/gtest.h>

#include "platform/vb/runtime_error.h"
#include "tests/wire/frame_link_fixture.h"
#include "wire/commands.h"

namespace morvast {
namespace {

using testing::Bytes;
using testing::FrameLink;
using testing::ServerFrame;

using FrameReader = FrameLink;

MsgFrame SeatNameFrame(std::uint8_t seatCode, const char* name16) {
  MsgFrame msg = ServerFrame(static_cast<std::uint8_t>(CmdSeatName), {{frame::kSeat, seatCode}});
  // The limit is tested first, so a 16-byte name fills the field and no terminator is written
  // after it.
  for (long i = 0; i < frame::kSeatNameBytes && name16[i] != '\0'; ++i) {
    msg(frame::kSeatName + i) = static_cast<std::uint8_t>(name16[i]);
  }
  return msg;
}

TEST_F(FrameReader, CopiesTheFrameAndItsRecord) {
  // Byte 6 is 0x24, of which the low half is the seat code 4; byte 9 is the low byte of value(0);
  // byte 271 is the frame's last.
  const MsgFrame sent = ServerFrame(5, {{6, 0x24}, {9, 7}, {100, 0xAB}, {271, 0xCD}});
  AppendArrived(Bytes(sent));
  ASSERT_TRUE(ReceiveMsg());
  EXPECT_EQ(Msg, sent);
  EXPECT_EQ(recvInfo.Cmd, 5);
  EXPECT_EQ(recvInfo.Seat, 4);
  EXPECT_EQ(recvInfo.value(0), 7);
}

TEST_F(FrameReader, SeatNameEndsAtTheFirstZeroByteAndIsAppended) {
  MsgFrame inner = SeatNameFrame(4, "abc");
  inner(frame::kSeatName + 4) = 'x';  // after the zero byte: ignored
  AppendArrived(Bytes(inner));
  AppendArrived(Bytes(SeatNameFrame(4, "def")));
  AppendArrived(Bytes(SeatNameFrame(0x21, "ABCDEFGHIJKLMNOP")));  // 16 bytes, no zero; seat code 1
  while (ReceiveMsg()) {
  }
  EXPECT_EQ(seatNames(2), "abcdef");  // seat code 4 is seat index 2
  EXPECT_EQ(seatNames(0), "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(seatNames(1), "");
  EXPECT_EQ(seatNames(3), "");
}

TEST_F(FrameReader, ReadPositionAdvancesOneFrameWhateverTheCommand) {
  const std::uint8_t commands[] = {0, 3, 17, 19, 29, 44, 255};
  for (std::uint8_t cmd : commands) {
    const std::uint32_t before = recvRead;
    AppendArrived(Bytes(ServerFrame(cmd, {{frame::kSeat, 8}, {frame::kSeatName, 'z'}})));
    ASSERT_TRUE(ReceiveMsg()) << int(cmd);
    EXPECT_EQ(recvRead, (before + 272) % kRingBytes) << int(cmd);
  }
  // Seven frames carried a z for seat code 8, yet one z is stored: a single command of the list
  // writes names.
  EXPECT_EQ(seatNames(3), "z");
}

// A read position set out of the ring's range raises before any byte is copied: the reader's error
// exit restores the lobby and ends the program.
TEST_F(FrameReader, AFrameThatCannotBeReadEndsAfterRestoringTheLobby) {
  // Taken modulo the ring size, the write position is one frame ahead of this one, so a whole
  // frame seems to wait and the copy is tried.
  recvRead = kRingBytes + 5;
  recvWrite = 5 + 272;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(EndCodeOf([] { ReceiveMsg(); }), vb::ExitCode::DispatchError);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "morvast: exit 7: run-time error 9 (subscript out of range) in ReceiveMsg, no command "
            "being dispatched\n");
  EXPECT_EQ(lobbyRestores, 1);
}

TEST_F(FrameReader, NothingIsReadUntilAWholeFrameWaits) {
  AppendArrived(Bytes(ServerFrame(1)).left(271));
  EXPECT_FALSE(ReceiveMsg());
  EXPECT_EQ(recvRead, 0u);
  EXPECT_EQ(RecvBytesWaiting(), 271u);
}

TEST_F(FrameReader, KeepsTheTokenOfTheLastFrameButNotOfAReconnectReply) {
  AppendArrived(Bytes(ServerFrame(16, {{260, 0x11}, {261, 0x22}})));
  // Command 200 shows that the token is kept for other commands too; the reconnect reply after it
  // must leave 0x33 and 0x44 in place.
  AppendArrived(Bytes(ServerFrame(200, {{260, 0x33}, {261, 0x44}})));
  AppendArrived(Bytes(ServerFrame(29, {{260, 0x99}, {261, 0x99}})));
  ASSERT_TRUE(ReceiveMsg());
  EXPECT_EQ(sessionToken(0), 0x11);
  EXPECT_EQ(sessionToken(1), 0x22);
  ASSERT_TRUE(ReceiveMsg());
  ASSERT_TRUE(ReceiveMsg());
  EXPECT_EQ(sessionToken(0), 0x33);
  EXPECT_EQ(sessionToken(1), 0x44);
}

}  // namespace
}  // namespace morvast
