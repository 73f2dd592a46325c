// The frames target's mutations under libFuzzer: its own, and one time in four a link loss put in
// at a record boundary, with a successful reconnect reply as the new link's first frame, so that
// losses in every state the inputs reach are tried and the property after the reply is checked on
// them. Half the losses close the link at the boundary, half cut the next record.
#include <cstdint>
#include <cstring>
#include <random>

#include "fuzz/link/records.h"
#include "testkit/session/deliver.h"
#include "wire/commands.h"
#include "wire/msg_frame.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

using morvast::fuzz::kRecordBytes;

QByteArray ReconnectAccepted() {
  morvast::MsgFrame reply = morvast::testing::ServerFrame(morvast::CmdReconnectReply);
  reply(morvast::ValueLow(3)) = 1;
  return morvast::testing::Bytes(reply);
}

std::size_t PutInLinkLoss(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                          std::minstd_rand& random) {
  QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const qsizetype records = input.size() / kRecordBytes;
  const qsizetype at = static_cast<qsizetype>(random() % (records + 1));
  const bool cut = at < records && random() % 2 == 0;
  const qsizetype cutBytes = cut ? 1 + static_cast<qsizetype>(random() % (kRecordBytes - 1)) : 0;
  input.insert((at + (cut ? 1 : 0)) * kRecordBytes, ReconnectAccepted());
  input.insert(at * kRecordBytes, morvast::fuzz::LinkLossRecord(cutBytes));
  if (static_cast<std::size_t>(input.size()) > maxSize)
    return LLVMFuzzerMutate(data, size, maxSize);
  std::memcpy(data, input.constData(), static_cast<std::size_t>(input.size()));
  return static_cast<std::size_t>(input.size());
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int seed) {
  std::minstd_rand random(seed);
  if (random() % 4 != 0) return LLVMFuzzerMutate(data, size, maxSize);
  return PutInLinkLoss(data, size, maxSize, random);
}
