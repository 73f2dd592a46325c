/*
 * Drives the two send paths, SendCmd for a record and SendMsg for a finished frame, and inspects
 * what they leave in the send ring. Both stamp the session token at bytes 260 and 261, raise
 * sendPending and reset sendTick. These are globals shared by all the tests, so the fixture's
 * SetUp must reset them before each one.
 */
#include "wire/frame_writer.h"

#include <gtest/gtest.h>

#include "ground/data.h"
#include "platform/text/gbk.h"
#include "tests/wire/frame_link_fixture.h"
#include "wire/commands.h"

namespace morvast {
namespace {

using testing::Bytes;
using testing::FrameLink;
using testing::ServerFrame;

using FrameWriter = FrameLink;

// Removes the oldest queued frame; on an empty ring the expectation fails and a blank frame comes
// back.
MsgFrame TakeQueued() {
  MsgFrame frame;
  EXPECT_TRUE(TakeSendFrame(frame));
  return frame;
}

CmdInfo Command(std::int16_t cmd) {
  CmdInfo info;
  info.Cmd = cmd;
  return info;
}

// Comparing the whole frame also proves that every byte not set below is zero. The word -2 goes
// out as FF FE, high byte first.
TEST_F(FrameWriter, SendCmdQueuesTheHeaderAndTheTokenWithAZeroPayload) {
  sessionToken(0) = 0x5A;
  sessionToken(1) = 0xA5;
  CmdInfo info = Command(CmdOperate);
  info.Seat = 4;
  info.value(0) = -2;
  info.value(1) = 0x2015;
  SendCmd(info);
  EXPECT_TRUE(sendPending);
  EXPECT_EQ(sendTick, 0);
  const MsgFrame frame = TakeQueued();
  MsgFrame expected;
  expected(3) = 7;
  expected(6) = 4;
  expected(8) = 0xFF;
  expected(9) = 0xFE;
  expected(10) = 0x20;
  expected(11) = 0x15;
  expected(260) = 0x5A;
  expected(261) = 0xA5;
  EXPECT_EQ(frame, expected);
}

// The token 01 02 arrives with command 16; the later command 29 carries EE EE but does not replace
// it.
TEST_F(FrameWriter, FramesCarryTheTokenOfTheLastServerFrame) {
  AppendArrived(Bytes(ServerFrame(16, {{260, 0x01}, {261, 0x02}})));
  AppendArrived(Bytes(ServerFrame(29, {{260, 0xEE}, {261, 0xEE}})));
  ASSERT_TRUE(ReceiveMsg());
  ASSERT_TRUE(ReceiveMsg());
  SendCmd(Command(CmdKeepAlive));
  MsgFrame plugin = ServerFrame(static_cast<std::uint8_t>(CmdProp), {{20, 0x77}});
  SendMsg(plugin);
  EXPECT_EQ(plugin(260), 0x01);  // written into the caller's frame
  // A braced list is evaluated left to right, so the SendCmd frame is checked first, then the
  // SendMsg one.
  for (const MsgFrame& frame : {TakeQueued(), TakeQueued()}) {
    EXPECT_EQ(frame(260), 0x01);
    EXPECT_EQ(frame(261), 0x02);
  }
}

// SetUp erased the token, so stamping it leaves these payload bytes as they were.
TEST_F(FrameWriter, SendMsgQueuesTheFrameWhole) {
  sendPending = false;
  MsgFrame plugin =
      ServerFrame(static_cast<std::uint8_t>(CmdProp), {{5, 1}, {16, 0x41}, {271, 0x42}});
  SendMsg(plugin);
  EXPECT_TRUE(sendPending);
  EXPECT_EQ(sendTick, 0);
  EXPECT_EQ(TakeQueued(), plugin);
}

// The limit counts characters, not bytes: 100 letters give 100 bytes, 100 Chinese characters give
// 200. The emoji is two UTF-16 units but becomes a single question mark.
TEST_F(FrameWriter, ChatTextIsCutToItsLimits) {
  const QString han(100, QChar(0x4E2D));  // 中, D6 D0 in GBK
  struct Case {
    const char* name;
    QString text;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"AsciiCutTo100Characters", QString(150, u'a'), QByteArray(100, 'a')},
      {"HundredDoubleByteCharactersFill200Bytes", han, text::ToGbk(han)},
      {"DoubleByteCharactersCutTo100", han + han, text::ToGbk(han)},
      {"MixedText", QStringLiteral("hi中"), QByteArray("hi\xD6\xD0")},
      {"EuroSignIsNotSentAsALoneHighByte", QStringLiteral("€a中"), QByteArray("?a\xD6\xD0")},
      {"UnmappableCharacterIsAQuestionMark", QStringLiteral("a😀b"), QByteArray("a?b")},
  };
  for (const Case& c : cases) EXPECT_EQ(ChatTextBytes(c.text), c.bytes) << c.name;
  EXPECT_EQ(text::ToGbk(han).size(), 200);
}

// The text starts at byte 16, so 200 bytes end at 215 and byte 216 must still be zero. Sending
// clears chatText, so the same text can't go out twice.
TEST_F(FrameWriter, ChatFrameCarriesTheTextAndEmptiesIt) {
  chatText = QString(100, QChar(0x4E2D));
  CmdInfo info = Command(CmdChat);
  info.value(1) = 2;
  SendCmd(info);
  EXPECT_TRUE(chatText.isEmpty());
  const MsgFrame frame = TakeQueued();
  EXPECT_EQ(frame(16), 0xD6);
  EXPECT_EQ(frame(17), 0xD0);
  EXPECT_EQ(frame(214), 0xD6);
  EXPECT_EQ(frame(215), 0xD0);
  EXPECT_EQ(frame(216), 0);
  EXPECT_EQ(frame(11), 2);
}

// The tick keeps the 5 from SetUp, which shows that the send returned before touching the link's
// state.
TEST_F(FrameWriter, ChatWithoutTextQueuesNothing) {
  SendCmd(Command(CmdChat));
  EXPECT_FALSE(sendPending);
  EXPECT_EQ(sendTick, 5);
  EXPECT_EQ(SendFramesWaiting(), 0u);
}

TEST_F(FrameWriter, OtherCommandsIgnoreTheChatText) {
  chatText = QStringLiteral("hello");
  SendCmd(Command(CmdDiscard));
  EXPECT_EQ(chatText, "hello");
  EXPECT_EQ(TakeQueued()(16), 0);
}

// The ring holds 127 frames. The 128th is lost without disturbing those queued, yet sendPending is
// still raised.
TEST_F(FrameWriter, FullSendRingDropsTheNewFrameOnly) {
  for (int i = 0; i < 127; ++i) SendCmd(Command(CmdKeepAlive));
  sendPending = false;
  SendCmd(Command(CmdDiscard));
  EXPECT_TRUE(sendPending);
  EXPECT_EQ(SendFramesWaiting(), 127u);
  for (int i = 0; i < 127; ++i) EXPECT_EQ(TakeQueued()(3), CmdKeepAlive) << i;
}

}  // namespace
}  // namespace morvast
