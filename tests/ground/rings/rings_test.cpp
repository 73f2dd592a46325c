/*
 * Drives the ring buffers between the socket and the game through their shared global positions.
 * Arriving bytes enter by AppendArrived, which puts them in the game ring or, while directRecv is
 * 0, in the SOCKS ring. ReceiveMsg takes one whole 272-byte frame at a time out of the game ring,
 * and QueueSendFrame and TakeSendFrame do the same work for sending. Equal read and write
 * positions mean an empty ring, so a ring can hold at most one byte less than its size.
 */
#include "ground/rings.h"

#include <gtest/gtest.h>

#include <vector>

#include "ground/data.h"
#include "tests/wire/frame_link_fixture.h"

namespace morvast {
namespace {

using testing::Bytes;
using testing::FrameLink;
using testing::ServerFrame;

using Rings = FrameLink;

// The ring has 34816 bytes, which is 128 frames of 272. This is the start of the last slot, 34544:
// a frame put here ends exactly at the end, and the next one begins at 0.
constexpr std::uint32_t kLastFrameStart = kRingBytes - 272;

// Joins one frame per command. The command is repeated in byte 271, the last of the frame, so a
// test can see that a frame was copied to its end.
QByteArray Frames(std::initializer_list<std::uint8_t> commands) {
  QByteArray bytes;
  for (std::uint8_t cmd : commands) bytes += Bytes(ServerFrame(cmd, {{271, cmd}}));
  return bytes;
}

// Empties the ring of whole frames and returns their commands in the order read. A partial frame
// stays behind, as ReceiveMsg is false for it.
std::vector<int> ReadCommands() {
  std::vector<int> commands;
  while (ReceiveMsg()) commands.push_back(recvInfo.Cmd);
  return commands;
}

TEST_F(Rings, FrameInTwoPiecesIsReadOnceAfterTheSecond) {
  const QByteArray frame = Frames({5});
  AppendArrived(frame.left(100));
  EXPECT_EQ(RecvFramesWaiting(), 0u);
  EXPECT_FALSE(ReceiveMsg());
  AppendArrived(frame.mid(100));
  EXPECT_EQ(RecvFramesWaiting(), 1u);
  EXPECT_EQ(ReadCommands(), std::vector<int>{5});
}

TEST_F(Rings, ThreeFramesAndAnOddByteLeaveTheByteCounted) {
  const QByteArray fourth = Frames({4});
  AppendArrived(Frames({1, 2, 3}) + fourth.left(1));
  EXPECT_EQ(RecvFramesWaiting(), 3u);
  EXPECT_EQ(ReadCommands(), (std::vector<int>{1, 2, 3}));
  // The odd byte must stay counted, or the other 271 bytes of frame 4 would never make a whole
  // frame.
  EXPECT_EQ(RecvBytesWaiting(), 1u);
  AppendArrived(fourth.mid(1));
  EXPECT_EQ(ReadCommands(), std::vector<int>{4});
}

TEST_F(Rings, FramesWrapAroundTheEndOfTheRing) {
  recvRead = recvWrite = kLastFrameStart;
  const QByteArray frames = Frames({7, 8, 9});
  AppendArrived(frames.left(400));  // the last frame slot, then 128 bytes across the end
  AppendArrived(frames.mid(400));
  // Three frames are 816 bytes. The first 272 fill the last slot, and the other 544 leave the
  // write position at 2 * 272 after the wrap.
  EXPECT_EQ(recvWrite, 2u * 272u);
  EXPECT_EQ(ReadCommands(), (std::vector<int>{7, 8, 9}));
  EXPECT_EQ(Msg(271), 9);
  EXPECT_EQ(recvRead, 2u * 272u);
}

TEST_F(Rings, ArrivalFillingTheRingEndsAfterRestoringTheLobby) {
  struct Case {
    const char* name;
    std::uint32_t alreadyRead;  // read position, so the ring does not start empty at 0
    std::vector<qsizetype> pieces;
  };
  // The pieces of a case add up to 34816, one byte more than the ring can hold. That byte would
  // bring the write position back to the read position and make a full ring look empty.
  const Case cases[] = {
      {"OnePieceOfTheWholeRing", 0, {34816}},
      {"LastByteOfManyPieces", 0, {34000, 815, 1}},
      {"AcrossTheEnd", kLastFrameStart, {1000, 33816}},
  };
  for (const Case& c : cases) {
    // Several cases share one test, so the fixture is set up again to put the positions and the
    // count of lobby restores back.
    SetUp();
    recvRead = recvWrite = c.alreadyRead;
    // AppendArrived ends the program on overflow; EndCodeOf turns that into an exit code to
    // compare.
    const vb::ExitCode code = EndCodeOf([&c] {
      for (qsizetype size : c.pieces) AppendArrived(QByteArray(size, '\x01'));
    });
    EXPECT_EQ(code, vb::ExitCode::ReceiveOverflow) << c.name;
    EXPECT_EQ(lobbyRestores, 1) << c.name;
  }
}

TEST_F(Rings, RingHoldsOneByteLessThanItsSize) {
  AppendArrived(QByteArray(34815, '\x01'));
  EXPECT_EQ(RecvBytesWaiting(), 34815u);
  // 127 frames take 34544 bytes, and the 271 left over are one short of another frame.
  EXPECT_EQ(RecvFramesWaiting(), 127u);
  EXPECT_EQ(lobbyRestores, 0);
}

TEST_F(Rings, ArrivalRoomIsWhatTheChosenRingCanStillTake) {
  struct Case {
    const char* name;
    std::int16_t direct;
    std::uint32_t read, write;  // of the chosen ring
    std::uint32_t room;
  };
  // The room is the ring size less one, less the bytes waiting. Across the end, 272 bytes before
  // it and 100 after it make 372. In the last case read 5 and write 4 mean 1023 waiting bytes, so
  // no room is left.
  const Case cases[] = {
      {"EmptyGameRing", -1, 0, 0, 34815},
      {"GameRingWithAFrameAndAByte", -1, 0, 273, 34542},
      {"GameRingWrittenAcrossItsEnd", -1, kLastFrameStart, 100, 34815 - 372},
      {"FullGameRing", -1, 0, 34815, 0},
      {"EmptySocksRing", 0, 0, 0, 1023},
      {"SocksRingWithAReply", 0, 0, 10, 1013},
      {"FullSocksRing", 0, 5, 4, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    // The same flag selects the ring in ArrivalRoom and in the two lines below: nonzero for the
    // game ring, 0 for the SOCKS ring.
    directRecv = c.direct;
    (c.direct != 0 ? recvRead : proxyRead) = c.read;
    (c.direct != 0 ? recvWrite : proxyWrite) = c.write;
    EXPECT_EQ(ArrivalRoom(), c.room) << c.name;
  }
}

TEST_F(Rings, ArrivalRestartsTheReceiveCountOnlyWhenNoWholeFrameWaited) {
  const QByteArray frames = Frames({1, 2});
  AppendArrived(frames.left(100));
  EXPECT_TRUE(dataArrived);
  EXPECT_EQ(recvTick, 0);
  // A nonzero count shows whether the next arrival restarts it. That arrival brings the total to
  // 300 bytes, frame 1 and 28 bytes of frame 2.
  recvTick = 1;
  AppendArrived(frames.mid(100, 200));  // completes the first frame: none was waiting before
  EXPECT_EQ(recvTick, 0);
  recvTick = 1;
  AppendArrived(frames.mid(300));  // a whole frame was waiting: the count goes on
  EXPECT_EQ(recvTick, 1);
}

TEST_F(Rings, BytesGoToTheSocksRingWhileDirectRecvIsClear) {
  directRecv = 0;
  AppendArrived(QByteArray("\x05\x02", 2));
  AppendArrived(QByteArray("\x01\x00\x05", 3));
  EXPECT_EQ(proxyWrite, 5u);
  EXPECT_EQ(ProxyBytesWaiting(), 5u);
  EXPECT_EQ(proxyBuf(0), 0x05);
  EXPECT_EQ(proxyBuf(2), 0x01);
  // Bytes for the SOCKS ring must not look like game data: no frame becomes readable, dataArrived
  // stays clear and the receive count is not restarted.
  EXPECT_EQ(RecvBytesWaiting(), 0u);
  EXPECT_FALSE(dataArrived);
  EXPECT_EQ(recvTick, 5);
  EXPECT_FALSE(ReceiveMsg());
}

TEST_F(Rings, SocksRingOverflowEndsTheSameWay) {
  directRecv = 0;
  // This fills the ring to its limit without ending the program; the single byte after it is the
  // one too many.
  AppendArrived(QByteArray(1023, '\x00'));
  EXPECT_EQ(EndCodeOf([] { AppendArrived(QByteArray(1, '\x00')); }), vb::ExitCode::ReceiveOverflow);
  EXPECT_EQ(lobbyRestores, 1);
}

TEST_F(Rings, SocksRingCountsAcrossItsEndAndItsResetEmptiesIt) {
  proxyRead = 1000;
  proxyWrite = 10;
  // From 1000 to the end of the 1024-byte ring are 24 bytes, and 10 more follow from position 0.
  EXPECT_EQ(ProxyBytesWaiting(), 34u);
  directRecv = 0;
  AppendArrived(QByteArray("\x05\x02", 2));
  EXPECT_EQ(ProxyBytesWaiting(), 36u);
  // ProxyReplyByte counts from the read position: 1000 + 34 - 1024 = 10, the place where the new
  // bytes began. The last check reads the same place directly with proxyBuf(10).
  EXPECT_EQ(ProxyReplyByte(34), 0x05);
  ResetProxyBuffer();
  EXPECT_EQ(ProxyBytesWaiting(), 0u);
  AppendArrived(QByteArray("\x01", 1));
  EXPECT_EQ(ProxyReplyByte(0), 0x01) << "the next reply is read from position 0";
  EXPECT_EQ(proxyBuf(10), 0x05) << "the bytes are left as they are";
}

TEST_F(Rings, ResetBuffersDropsUnreadBytes) {
  AppendArrived(Frames({1}) + Frames({2}).left(50));
  ResetBuffers();
  EXPECT_EQ(RecvBytesWaiting(), 0u);
  AppendArrived(Frames({3}));
  EXPECT_EQ(ReadCommands(), std::vector<int>{3});
  // The reset puts the positions back to 0, so one frame read afterwards ends at 272.
  EXPECT_EQ(recvRead, 272u);
}

TEST_F(Rings, DroppingThePartialFrameKeepsWholeFramesAligned) {
  recvRead = recvWrite = kLastFrameStart;
  AppendArrived(Frames({1, 2}) + Frames({3}).left(100));  // the link is lost 100 bytes into frame 3
  // Without this step the new connection's first 172 bytes would complete frame 3, and later
  // frames would be read from the wrong offset.
  DropPartialFrame();
  EXPECT_EQ(RecvBytesWaiting(), 2u * 272u);
  AppendArrived(Frames({4}));  // the new connection starts with a whole frame
  EXPECT_EQ(ReadCommands(), (std::vector<int>{1, 2, 4}));
}

TEST_F(Rings, SendRingRefusesThe128thFrameAndKeepsTheQueuedOnes) {
  sendRead = sendWrite = kLastFrameStart;  // the queue wraps around the end too
  for (int i = 1; i <= 127; ++i) {
    ASSERT_TRUE(QueueSendFrame(ServerFrame(static_cast<std::uint8_t>(i)))) << i;
  }
  // A 128th frame would bring the write position round to the read position, which means empty.
  // Unlike the receive rings, the send ring refuses the frame and the program goes on.
  EXPECT_FALSE(QueueSendFrame(ServerFrame(200)));
  EXPECT_EQ(SendFramesWaiting(), 127u);
  MsgFrame taken;
  // Frames come out in the order they were queued, and the refused one is not among them. Once the
  // ring is empty, the same frame is accepted.
  for (int i = 1; i <= 127; ++i) {
    ASSERT_TRUE(TakeSendFrame(taken)) << i;
    EXPECT_EQ(taken(frame::kCommandLow), i);
  }
  EXPECT_FALSE(TakeSendFrame(taken));
  EXPECT_TRUE(QueueSendFrame(ServerFrame(200)));
}

}  // namespace
}  // namespace morvast
