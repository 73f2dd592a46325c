// The script of the fake prop plug-in: what its entry reports and what its members answer.
// Plain C++ only: the fake library links nothing of the client.
//
// One directive per line; blank lines and lines starting with '#' are skipped; an unknown or
// malformed line is ignored, as is a malformed field of a message line. TEXT runs to the end of
// the line, with \n for a line break and \\ for a backslash. HEX is bytes as hexadecimal digits.
//   entry-version N           the ABI version the table reports
//   entry-table-size N        the table size the entry reports, in bytes
//   entry-missing MEMBER      the entry leaves that member's function null
//   entry-fail                the entry refuses the host's version
//   create-fail               create fails
//   expect-credential TEXT    Initdll logs credential=match or credential=mismatch
//   answer MEMBER ANSWER      queues one answer of MEMBER: a number, true, false, ok, throw, error
//   N;
//                             each call takes the next answer, the last one repeats
//   message KIND [frame=HEX] [layout=N,N,..] [style=N,N,N,N,N] [picture=HEX] [text=TEXT]
//                             queues one message for GetSendBuff (CheckSendBuff counts the queue
//                             unless it has answers); only the fields named are written
//   bao-places N*30 | bao-center X Y | bao-seats N*8 | bao-label X Y | bao-pace MS STEPS |
//   bao-closed-size W H | bao-open-size W H | bao-closed-picture HEX | bao-open-picture HEX
//                             the geometry GetBaoInfo writes
//   score-text SEAT TEXT | score-coin SEAT VALUE | score-name SEAT TEXT | score-box SEAT TEXT
//                             what GetScoreInfo writes when it answers 1
// MEMBER is a member name as the client calls it: Initdll, GetBaoInfo, CheckSendBuff, GetSendBuff,
// Rec_MSG, SetUserinfo, ClearUser, Ainit, rec_state, SetKeyDown, setbankstate, FixBuffPos,
// UpdataMyProp, InitShowNext, InitShowEnd, GetScoreInfo, ShowGif, InitExit.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fakecarvesh {

struct Answer {
  enum class Kind { Value, Throw, Error };
  Kind kind = Kind::Value;
  long long value = 0;  // the value, or the error code
};

struct Message {
  int16_t kind = 0;
  std::optional<std::vector<uint8_t>> frame;
  std::optional<std::vector<int32_t>> layout;
  std::optional<std::vector<int32_t>> style;
  std::optional<std::vector<uint8_t>> picture;
  std::optional<std::string> text;
};

struct BoxGeometry {
  std::optional<std::vector<int32_t>> places, center, seats, label, pace, closedSize, openSize;
  std::optional<std::vector<uint8_t>> closedPicture, openPicture;
};

struct ScoreData {
  std::map<int, std::string> texts, names, boxes;
  std::map<int, double> coins;
};

struct Script {
  std::optional<uint32_t> entryVersion;
  std::optional<uint32_t> entryTableSize;
  std::set<std::string> entryMissing;
  bool entryFail = false;
  bool createFail = false;
  std::optional<std::string> expectedCredential;
  std::map<std::string, std::deque<Answer>> answers;
  std::deque<Message> messages;
  BoxGeometry boxes;
  ScoreData score;
};

// Reads the script file; a missing or unreadable file gives the empty script (every default).
Script ReadScript(const char* path);

}  // namespace fakecarvesh
