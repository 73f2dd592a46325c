// The test kit's command numbers (bytes 2..3 of a frame), written once for every peer, tool and
// test of the kit. The kit keeps its own list: its peers never include the client's.
#pragma once

#include <cstdint>

namespace testkit {

inline constexpr std::uint16_t kDealCommand = 1;
inline constexpr std::uint16_t kDiscardCommand = 2;
inline constexpr std::uint16_t kSeatNameCommand = 3;
inline constexpr std::uint16_t kHandStartCommand = 4;
inline constexpr std::uint16_t kDrawCommand = 5;
inline constexpr std::uint16_t kOfferCommand = 6;
inline constexpr std::uint16_t kOperateCommand = 7;
inline constexpr std::uint16_t kSettleCommand = 9;
inline constexpr std::uint16_t kWildTileCommand = 14;
inline constexpr std::uint16_t kShowHandCommand = 15;
inline constexpr std::uint16_t kContinueCommand = 16;
inline constexpr std::uint16_t kScoreSheetCommand = 17;
inline constexpr std::uint16_t kLoginCommand = 18;
inline constexpr std::uint16_t kChatCommand = 19;
inline constexpr std::uint16_t kUserInfoCommand = 20;
inline constexpr std::uint16_t kUserLeaveCommand = 21;
inline constexpr std::uint16_t kGameOverCommand = 22;
inline constexpr std::uint16_t kReadyMarkCommand = 23;
inline constexpr std::uint16_t kKeepAliveCommand = 24;
inline constexpr std::uint16_t kLaZhuangCommand = 26;
inline constexpr std::uint16_t kReconnectCommand = 28;
inline constexpr std::uint16_t kReconnectReplyCommand = 29;
inline constexpr std::uint16_t kRestoreSeatCommand = 40;
inline constexpr std::uint16_t kRestoreHeadCommand = 41;
inline constexpr std::uint16_t kPropCommand = 45;
inline constexpr std::uint16_t kPropScoreCommand = 46;
inline constexpr std::uint16_t kMyCoinsCommand = 91;
inline constexpr std::uint16_t kUserCoinsCommand = 92;

}  // namespace testkit
