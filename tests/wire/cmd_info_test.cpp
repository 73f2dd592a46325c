/*
 * Checks the translation between a raw frame and the CmdInfo record in both directions. Decoding
 * is tested on hand-built server frames, encoding against a literal 16-byte header, and then
 * records are sent through both. The two directions are not mirror images: decoding drops the
 * command's high byte and the seat's high nibble, and reads the four words as signed only for
 * command 17.
 */
#include "wire/cmd_info.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "tests/wire/frame_link_fixture.h"
#include "wire/commands.h"

namespace morvast {
namespace {

using testing::ServerFrame;

struct HeaderCase {
  const char* name;
  MsgFrame msg;
  std::int16_t cmd;
  std::uint8_t seat;
  std::array<std::int16_t, 4> values;
};

// Words used by the value rows: FF FE, 7F FF, 80 00, 01 02.
std::initializer_list<std::pair<long, std::uint8_t>> kWords = {
    {8, 0xFF}, {9, 0xFE}, {10, 0x7F}, {11, 0xFF}, {12, 0x80}, {13, 0x00}, {14, 0x01}, {15, 0x02}};

// Fills bytes 8 to 15, the four value words, with bytes whose signed, unsigned and low-byte
// readings differ.
MsgFrame WithWords(std::uint8_t cmd, std::uint8_t cmdHigh = 0) {
  MsgFrame msg = ServerFrame(cmd, {{frame::kCommandHigh, cmdHigh}});
  for (const auto& [offset, value] : kWords) msg(offset) = value;
  return msg;
}

// Command 17 reads FF FE as -2 and 80 00 as -32768; command 9 keeps only the second byte of each
// word, giving 254 and 0. A seat byte of 0x2F yields 15, and a high command byte of 1 leaves 0x12
// as 18.
TEST(DecodeCmdInfo, ReadsTheHeaderOfServerFrames) {
  const HeaderCase cases[] = {
      {"CommandHighByteIgnored", ServerFrame(0x12, {{2, 0x01}}), 18, 0, {0, 0, 0, 0}},
      {"CommandLowByteAboveSigned8Bit", ServerFrame(255), 255, 0, {0, 0, 0, 0}},
      {"SeatHighNibbleDropped", ServerFrame(2, {{6, 0x2F}}), 2, 15, {0, 0, 0, 0}},
      {"ScoreSheetWordsAreSigned", WithWords(17), 17, 0, {-2, 32767, -32768, 258}},
      {"OtherCommandsKeepTheLowByte", WithWords(9), 9, 0, {254, 255, 0, 2}},
      {"HighByteDoesNotChangeTheSignRule", WithWords(17, 0x01), 17, 0, {-2, 32767, -32768, 258}},
  };
  for (const HeaderCase& c : cases) {
    const CmdInfo info = DecodeCmdInfo(c.msg);
    EXPECT_EQ(info.Cmd, c.cmd) << c.name;
    EXPECT_EQ(info.Seat, c.seat) << c.name;
    for (long i = 0; i < 4; ++i) EXPECT_EQ(info.value(i), c.values[i]) << c.name << " value " << i;
  }
}

// Both bytes have the top bit set, so a signed reading would turn them negative.
TEST(DecodeCmdInfo, CopiesBytes5And7) {
  const CmdInfo info = DecodeCmdInfo(ServerFrame(40, {{5, 0xA5}, {7, 0x81}}));
  EXPECT_EQ(info.Byte5, 0xA5);
  EXPECT_EQ(info.Byte7, 0x81);
}

// Unlike decoding, encoding does write the command's high byte: 0x0107 becomes 01 07. Bytes 0, 1
// and 4 stay zero.
TEST(EncodeCmdInfo, WritesWordsAsTwosComplementHighByteFirst) {
  CmdInfo info;
  info.Cmd = 0x0107;
  info.Byte5 = 3;
  info.Seat = 8;
  info.Byte7 = 9;
  info.value(0) = -1;
  info.value(1) = 0x2015;
  info.value(2) = -2;
  info.value(3) = -32768;
  MsgFrame msg;
  EncodeCmdInfo(info, msg);
  const std::array<std::uint8_t, 16> header = {0,    0,    0x01, 0x07, 0,    3,    8,    9,
                                               0xFF, 0xFF, 0x20, 0x15, 0xFF, 0xFE, 0x80, 0x00};
  for (long i = 0; i < 16; ++i) EXPECT_EQ(msg(i), header[i]) << "byte " << i;
}

// The records hold only what decoding keeps: commands below 256, seats up to 15 and, outside the
// score sheet, values that fit in one unsigned byte.
TEST(CmdInfoRoundTrip, RecordsSurviveEncodeAndDecode) {
  CmdInfo scoreSheet;
  scoreSheet.Cmd = CmdScoreSheet;
  scoreSheet.Seat = 4;
  scoreSheet.value(0) = -300;
  scoreSheet.value(1) = 32767;
  scoreSheet.value(2) = -32768;
  scoreSheet.value(3) = 0;
  CmdInfo operate;
  operate.Cmd = CmdOperate;
  operate.Byte5 = 1;
  operate.Seat = 15;
  operate.Byte7 = 200;
  operate.value(0) = 255;
  operate.value(3) = 17;
  for (const CmdInfo& record : {scoreSheet, operate}) {
    MsgFrame msg;
    EncodeCmdInfo(record, msg);
    EXPECT_EQ(DecodeCmdInfo(msg), record) << "command " << record.Cmd;
  }
}

}  // namespace
}  // namespace morvast
