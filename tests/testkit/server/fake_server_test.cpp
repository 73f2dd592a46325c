// The fake game server against a plain loopback client: frame reassembly, recording, chosen
// fragmentation, cutting the link, refusing connections, the rolling token.
#include "testkit/server/fake_server.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpSocket>
#include <sstream>

#include "testkit/server/wait_until.h"

namespace {

using testkit::FakeServer;
using testkit::Fragmentation;
using testkit::ServerFrame;
using testkit::WaitUntil;

// Tests the fake game server with a plain socket on the loopback address: what it records from the
// client, how it splits and cuts what it sends, and how it refuses connections. The fixture has
// one client connected before each test body runs. Both ends share this thread's event loop, so
// progress is made inside the wait helpers, not between plain statements. The last tests need no
// connection and check frame building, decoding and printing alone.
constexpr int kTimeoutMs = 5000;

// A client frame: command, seat, words and a token, the rest zero.
QByteArray ClientFrameBytes(std::uint16_t command, std::uint8_t seat = 4) {
  // Words 0 and 3 have unequal bytes, so swapped bytes or a wrong word index would show up after
  // decoding.
  return ServerFrame(command).Seat(seat).Word(0, 0x0102).Word(3, 0xFFFE).Token(9, 8).Encode();
}

class FakeServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.Listen());
    ConnectClient();
  }
  void ConnectClient() {
    client_.connectToHost(QHostAddress::LocalHost, server_.Port());
    ASSERT_TRUE(
        WaitUntil([&] { return client_.state() == QAbstractSocket::ConnectedState; }, kTimeoutMs));
    // The client can count as connected before the server has accepted it, and a test that sends
    // at once needs the accepted connection.
    ASSERT_TRUE(server_.WaitForConnection(1, kTimeoutMs));
  }
  // Reads what the client gets, one read per event-loop turn, until `total` bytes came.
  std::vector<qsizetype> ReadPieces(qsizetype total) {
    std::vector<qsizetype> pieces;
    // Bytes from an earlier call are dropped, so a loop of cases compares each frame alone.
    received_.clear();
    WaitUntil(
        [&] {
          const QByteArray chunk = client_.readAll();
          // Each entry is what one read found. The sizes match the server's pieces just when the
          // pieces arrive in separate turns of the event loop.
          if (!chunk.isEmpty()) pieces.push_back(chunk.size());
          received_ += chunk;
          return received_.size() >= total;
        },
        kTimeoutMs);
    return pieces;
  }

  FakeServer server_;
  QTcpSocket client_;
  QByteArray received_;
};

TEST_F(FakeServerTest, ReassemblesFramesFromAnyChunking) {
  const QByteArray first = ClientFrameBytes(2), second = ClientFrameBytes(7);
  client_.write(first.left(100));
  client_.flush();
  // Gives the server time to read the first 100 of 272 bytes, so that an empty record means it is
  // waiting for the rest and not that nothing arrived.
  testkit::RunEventsFor(50);
  EXPECT_TRUE(server_.Frames().empty());
  client_.write(first.mid(100));
  ASSERT_TRUE(server_.WaitForCommand(2, kTimeoutMs));

  for (char byte : second) {
    client_.write(&byte, 1);
    // Flushing after each byte hands it to the system at once, instead of letting the socket
    // gather the whole frame.
    client_.flush();
  }
  const auto frame = server_.WaitForCommand(7, kTimeoutMs);
  ASSERT_TRUE(frame);
  EXPECT_EQ(server_.Frames().size(), 2u);
  EXPECT_EQ(frame->connection, 1);
  EXPECT_EQ(frame->frame.seat, 4);
  EXPECT_EQ(frame->frame.words, (std::array<std::uint16_t, 4>{0x0102, 0, 0, 0xFFFE}));
  EXPECT_EQ(frame->frame.token, (std::array<std::uint8_t, 2>{9, 8}));
  // This equals the room between the four words, which end at offset 16, and the token at 260.
  EXPECT_EQ(frame->frame.payload.size(), 244);
  EXPECT_LE(server_.Frames()[0].atMs, frame->atMs);
}

TEST_F(FakeServerTest, UnfinishedFrameIsCountedAtClose) {
  client_.write(ClientFrameBytes(24) + QByteArray(5, 'x'));
  client_.disconnectFromHost();
  ASSERT_TRUE(server_.WaitForClientClose(kTimeoutMs));
  EXPECT_EQ(server_.Frames().size(), 1u);
  EXPECT_EQ(server_.Events().back().kind, testkit::LinkEvent::Kind::Closed);
  // The whole frame is recorded as usual, and the 5 bytes after it are reported with the close.
  EXPECT_EQ(server_.Events().back().strayBytes, 5);
}

TEST_F(FakeServerTest, SendsInChosenFragmentation) {
  const QByteArray frame = ServerFrame(18).Encode();
  const struct {
    // Sizes that are not listed go out as one last piece: after 10 and 200, 62 of the 272 bytes
    // remain. Every(1, 15, 5) splits just the first 5 bytes and sends the other 267 together.
    const char* name;
    Fragmentation fragmentation;
    std::vector<qsizetype> pieces;
  } cases[] = {
      {"whole", Fragmentation::Whole(), {272}},
      {"100 + 172", Fragmentation::Pieces({100}), {100, 172}},
      {"three pieces", Fragmentation::Pieces({10, 200}), {10, 200, 62}},
      {"byte at a time", Fragmentation::Every(1, 15, 5), {1, 1, 1, 1, 1, 267}},
  };
  for (const auto& c : cases) {
    server_.SendBytes(frame, c.fragmentation);
    EXPECT_EQ(ReadPieces(272), c.pieces) << c.name;
    EXPECT_EQ(received_, frame) << c.name;
  }
}

TEST_F(FakeServerTest, StreamAndBurstKeepTheBytesInOrder) {
  QByteArray frames;
  for (std::uint8_t i = 1; i <= 3; ++i) frames += ServerFrame(i).Encode();
  // The limit is the full length, so each of the three frames becomes a piece of its own.
  server_.SendBytes(frames, Fragmentation::Every(272, 30, frames.size()));
  EXPECT_EQ(ReadPieces(frames.size()), (std::vector<qsizetype>{272, 272, 272}));
  EXPECT_EQ(received_, frames);

  server_.SendBytes(frames + "!");
  // The sizes are ignored, because TCP may deliver a burst in any split; the test is about the
  // order of the bytes.
  ReadPieces(frames.size() + 1);
  EXPECT_EQ(received_, frames + "!");
}

TEST_F(FakeServerTest, CutsTheLinkAtAChosenByte) {
  // Byte 300 is 28 bytes into the second frame, so the client gets one whole frame and a broken
  // one.
  server_.CutAfter(300);
  server_.SendBytes(ServerFrame(1).Encode() + ServerFrame(2).Encode(),
                    Fragmentation::Pieces({272}));
  ASSERT_TRUE(WaitUntil(
      [&] {
        received_ += client_.readAll();
        return client_.state() == QAbstractSocket::UnconnectedState;
      },
      kTimeoutMs));
  // Takes in whatever was still buffered when the state changed, so that the count is complete.
  received_ += client_.readAll();
  EXPECT_EQ(received_.size(), 300);
}

TEST_F(FakeServerTest, RollingTokenChangesWithEveryFrame) {
  // Starting at 0x01FF makes the second token 0x0200, which tests the carry into the high byte.
  // The token lies at offset 260 of each frame.
  server_.UseRollingToken(0x01FF);
  server_.SendFrame(ServerFrame(20));
  server_.SendFrame(ServerFrame(3));
  ReadPieces(544);
  EXPECT_EQ(received_.mid(260, 2).toHex(), "01ff");
  EXPECT_EQ(received_.mid(272 + 260, 2).toHex(), "0200");
  EXPECT_EQ(server_.LastToken(), (std::array<std::uint8_t, 2>{2, 0}));
}

TEST_F(FakeServerTest, RefusesConnectionsForAWhileThenAcceptsAgain) {
  server_.RefuseConnectionsFor(300);
  QTcpSocket refused;
  refused.connectToHost(QHostAddress::LocalHost, server_.Port());
  ASSERT_TRUE(
      WaitUntil([&] { return refused.state() == QAbstractSocket::UnconnectedState; }, kTimeoutMs));
  EXPECT_EQ(refused.error(), QAbstractSocket::ConnectionRefusedError);
  // Waiting 400 ms goes past the 300 ms of refusal.
  testkit::RunEventsFor(400);
  QTcpSocket later;
  later.connectToHost(QHostAddress::LocalHost, server_.Port());
  // The second connection is this one: the fixture's client was the first, and the refused attempt
  // must not count.
  EXPECT_TRUE(server_.WaitForConnection(2, kTimeoutMs));
}

TEST(FakeServerFrame, CredentialBytesOfLoginAndReconnectAreNeverPrinted) {
  const QByteArray secret = "TOPSECRET";
  // For these two commands the printed form must leave out the payload. The search uses hex
  // because that is how payload bytes are printed.
  for (std::uint16_t command : {18, 28}) {
    const auto frame = testkit::DecodeClientFrame(ServerFrame(command).Bytes(32, secret).Encode());
    ASSERT_TRUE(frame);
    std::ostringstream printed;
    PrintTo(*frame, &printed);
    EXPECT_EQ(printed.str().find(secret.toHex().toStdString()), std::string::npos) << command;
  }
  const auto chat = testkit::DecodeClientFrame(ServerFrame(19).Bytes(32, secret).Encode());
  // Command 19 does show its payload, which proves that the search above would find the bytes if
  // they were printed.
  EXPECT_NE(testkit::Describe(*chat).find(secret.toHex().toStdString()), std::string::npos);
}

TEST(FakeServerFrame, BuilderWritesBigEndianHeaderAndChecksOffsets) {
  const QByteArray bytes =
      ServerFrame(274).Seat(0x2F).Word(1, 0x2015).Uint32LE(268, 0xFF80FF01).Encode();
  EXPECT_EQ(bytes.size(), 272);
  // 274 is 0x0112, high byte first.
  EXPECT_EQ(bytes.mid(2, 2).toHex(), "0112");
  EXPECT_EQ(bytes.mid(6, 1).toHex(), "2f");
  EXPECT_EQ(bytes.mid(10, 2).toHex(), "2015");
  // This field is little-endian, unlike the header, so 0xFF80FF01 is stored from its lowest byte
  // up.
  EXPECT_EQ(bytes.mid(268, 4).toHex(), "01ff80ff");
  // Three bytes from offset 270 would end at 273, past the frame's 272.
  EXPECT_THROW(ServerFrame(1).Bytes(270, "abc"), std::out_of_range);
  EXPECT_THROW(ServerFrame(1).Word(4, 0), std::out_of_range);
  // One byte short of a frame must be rejected, not filled up.
  EXPECT_FALSE(testkit::DecodeClientFrame(QByteArray(271, '\0')));
}

}  // namespace
