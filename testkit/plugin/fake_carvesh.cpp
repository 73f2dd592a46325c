// The fake prop plug-in library (built as Carvesh.so). It speaks the plug-in ABI, appends one line
// per call to the file named by MORVAST_FAKE_PLUGIN_LOG and answers from the script named by
// MORVAST_FAKE_PLUGIN_SCRIPT (fake_carvesh_script.h). A "throw" answer raises inside the fake and
// is turned into CARVESH_ERROR_INTERNAL at its boundary, as any plug-in must do.
//
// Log lines: the member name, then its arguments in order, separated by blanks: numbers in
// decimal, Booleans as true/false, texts in double quotes (\" \\ \n and \xNN escaped), frames as
// 544 hexadecimal digits. The credential is never written: Initdll logs credential=match or
// credential=mismatch against expect-credential, else credential=given or credential=empty.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

#include "platform/plugin/carvesh_abi.h"
#include "testkit/plugin/fake_carvesh_environment.h"
#include "testkit/plugin/fake_carvesh_script.h"

using fakecarvesh::Answer;
using fakecarvesh::kLogVariable;
using fakecarvesh::kScriptVariable;
using fakecarvesh::Script;

// Create reads the script once and keeps it here, and the calls then use it up: NextAnswer pops
// answers and GetSendBuff pops messages. Each instance therefore replays its script from the
// start, and a script file rewritten later affects only instances created after that.
struct CarveshInstance {
  Script script;
};

namespace {

// The file is opened, appended to and closed for each line, so a reader can see a call's line
// while the library is still loaded. With the variable unset or empty, or when the file can't be
// opened, the line is dropped and the call goes on.
void Log(const std::string& line) {
  const char* path = std::getenv(kLogVariable);
  if (!path || !*path) return;
  if (FILE* file = std::fopen(path, "a")) {
    std::fputs((line + "\n").c_str(), file);
    std::fclose(file);
  }
}

// The length comes from size, not from a terminator, and data isn't read when size is 0. Bytes
// from 0x80 up pass through unchanged, so UTF-8 text stays readable in the log.
std::string Quote(const char* data, uint32_t size) {
  std::string out = "\"";
  for (uint32_t i = 0; i < size; ++i) {
    // Unsigned, because a plain char may be negative for bytes from 0x80 up, and those would then
    // pass the c < 0x20 test below.
    const unsigned char c = static_cast<unsigned char>(data[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c < 0x20 || c == 0x7f) {
      // Five characters hold a backslash, the x, two digits and the terminator; c is at most 0x7f
      // here, so two digits are enough.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string Quote(CarveshText text) { return Quote(text.utf8, text.size); }
std::string Bool(int32_t value) { return value ? "true" : "false"; }

// Writes the high four bits first, so the byte 0x1f becomes "1f" and the result has exactly two
// digits per byte.
std::string Hex(const uint8_t* bytes, std::size_t size) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < size; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

// The next answer of a member; the last one repeats; `fallback` when the script has none.
Answer NextAnswer(CarveshInstance* self, const std::string& member, long long fallback) {
  auto found = self->script.answers.find(member);
  if (found == self->script.answers.end() || found->second.empty())
    return Answer{Answer::Kind::Value, fallback};
  // Copied before the pop, which destroys the queue's front. With the answers 5 and 7 queued, the
  // first call gets 5 and every later one 7, because the last entry is never popped.
  Answer answer = found->second.front();
  if (found->second.size() > 1) found->second.pop_front();
  return answer;
}

// Logs the call, then runs the member's work unless the answer is a failure.
template <typename Work>
CarveshStatus Member(CarveshInstance* self, const std::string& member, const std::string& arguments,
                     long long fallback, Work&& work) noexcept {
  // No exception may cross the C interface, so everything thrown from here on ends as a status.
  // The log line comes first, which means that calls scripted to throw or fail are logged too.
  try {
    Log(arguments.empty() ? member : member + " " + arguments);
    const Answer answer = NextAnswer(self, member, fallback);
    if (answer.kind == Answer::Kind::Throw)
      throw std::runtime_error(member + " failed as scripted");
    // The scripted number becomes the status as it stands. Since work is skipped, the caller's
    // output fields keep what they held before the call.
    if (answer.kind == Answer::Kind::Error) return static_cast<CarveshStatus>(answer.value);
    work(answer.value);
    return CARVESH_OK;
  } catch (const std::bad_alloc&) {
    return CARVESH_ERROR_OUT_OF_MEMORY;
  } catch (...) {
    return CARVESH_ERROR_INTERNAL;
  }
}

// Uses malloc because Release gives the memory back with free; the two must stay a pair. A count
// of 0 returns null without calling malloc, whose result for 0 bytes may itself be null and would
// then be mistaken for a failure.
template <typename Value>
Value* Allocate(std::size_t count) {
  if (count == 0) return nullptr;
  auto* data = static_cast<Value*>(std::malloc(count * sizeof(Value)));
  if (!data) throw std::bad_alloc();
  return data;
}

// Makes a copy that belongs to the caller and is to be freed through Release. The script's own
// data stays here, so the same picture or text can be handed out again on the next call.
CarveshBytes HandOut(const void* data, std::size_t size) {
  uint8_t* copy = Allocate<uint8_t>(size);
  // For size 0 both pointers may be null, which memcpy doesn't permit even when it has nothing to
  // copy.
  if (size) std::memcpy(copy, data, size);
  return CarveshBytes{copy, static_cast<uint32_t>(size)};
}

CarveshBytes HandOut(const std::string& text) { return HandOut(text.data(), text.size()); }
CarveshBytes HandOut(const std::vector<uint8_t>& bytes) {
  return HandOut(bytes.data(), bytes.size());
}

// Without a list the field keeps the caller's values. A short list overwrites only the leading
// elements and surplus values are dropped: for N = 2, the list 5 changes to[0] alone and the list
// 5 6 7 writes 5 and 6.
template <typename Field, std::size_t N>
void Fill(Field (&to)[N], const std::optional<std::vector<int32_t>>& from) {
  if (!from) return;
  for (std::size_t i = 0; i < N && i < from->size(); ++i) to[i] = static_cast<Field>((*from)[i]);
}

// The overload for arrays of pairs, which the compiler prefers as the more specialised one. The
// list is flat, so its index 5 lands in to[2][1], and an odd count leaves the second half of its
// last pair untouched.
template <std::size_t Rows>
void Fill(int32_t (&to)[Rows][2], const std::optional<std::vector<int32_t>>& from) {
  if (!from) return;
  for (std::size_t i = 0; i < Rows * 2 && i < from->size(); ++i) to[i / 2][i % 2] = (*from)[i];
}

CarveshStatus Create(CarveshInstance** out) {
  try {
    Script script = fakecarvesh::ReadScript(std::getenv(kScriptVariable));
    // Logged before the refusal is returned, so that a refused attempt appears in the log as well.
    // In that case *out is not written.
    Log(script.createFail ? "create refused" : "create");
    if (script.createFail) return CARVESH_ERROR_FAILED;
    *out = new CarveshInstance{std::move(script)};
    return CARVESH_OK;
  } catch (...) {
    // Whatever is thrown while reading the script or building the instance is reported with this
    // one status.
    return CARVESH_ERROR_OUT_OF_MEMORY;
  }
}

void Destroy(CarveshInstance* self) {
  Log("destroy");
  delete self;
}

// Matches the malloc in Allocate. Null is fine here, so an empty buffer can be released like any
// other.
void Release(void* data) { std::free(data); }

// Returns only a verdict, which is what keeps the text itself out of the log line built by
// Initdll. The comparison takes precedence: when a non-empty credential is expected, an empty one
// is logged as a mismatch, not as empty.
std::string Credential(const CarveshInstance* self, CarveshText credential) {
  const std::string given(credential.utf8 ? credential.utf8 : "", credential.size);
  if (self->script.expectedCredential)
    return given == *self->script.expectedCredential ? "credential=match" : "credential=mismatch";
  return given.empty() ? "credential=empty" : "credential=given";
}

CarveshStatus Initdll(CarveshInstance* self, const CarveshInitArgs* a, int32_t* started) {
  const std::string arguments = Quote(a->account) + " " + Credential(self, a->credential) + " " +
                                Quote(a->mode) + " " + std::to_string(a->window) + " " +
                                Quote(a->name) + " " + std::to_string(a->scale) + " " +
                                std::to_string(a->init_arg);
  // The fallback 1 makes an unscripted start succeed. An answer of error or throw leaves *started
  // unwritten.
  return Member(self, "Initdll", arguments, 1, [&](long long value) { *started = value != 0; });
}

// The answer only decides *boxesOn, with 0 as the fallback. The geometry is written for any value
// answer, even when the boxes are reported as off.
CarveshStatus GetBaoInfo(CarveshInstance* self, CarveshBoxInfo* io, int32_t* boxesOn) {
  return Member(self, "GetBaoInfo", "", 0, [&](long long value) {
    // A reference, because the geometry isn't used up: each successful call writes the same values
    // again, with fresh copies of the pictures.
    const fakecarvesh::BoxGeometry& g = self->script.boxes;
    Fill(io->box_places, g.places);
    Fill(io->center, g.center);
    Fill(io->seat_targets, g.seats);
    Fill(io->label_anchor, g.label);
    Fill(io->coin_pace, g.pace);
    Fill(io->closed_size, g.closedSize);
    Fill(io->open_size, g.openSize);
    if (g.closedPicture) {
      io->closed_picture = HandOut(*g.closedPicture);
      // The bit is added with |= so that the others survive. It also tells a picture set to zero
      // bytes (null data, size 0, bit set) from one the script doesn't mention (bit not set by
      // this call).
      io->assigned |= CARVESH_BOX_CLOSED_PICTURE;
    }
    if (g.openPicture) {
      io->open_picture = HandOut(*g.openPicture);
      io->assigned |= CARVESH_BOX_OPEN_PICTURE;
    }
    *boxesOn = value != 0;
  });
}

CarveshStatus CheckSendBuff(CarveshInstance* self, int16_t* waiting) {
  // The queue length serves as the fallback, so it counts only while the script has no answers for
  // this member. With three messages queued it gives 3, and after one GetSendBuff 2.
  const auto queued = static_cast<long long>(self->script.messages.size());
  return Member(self, "CheckSendBuff", "", queued,
                [&](long long value) { *waiting = static_cast<int16_t>(value); });
}

CarveshStatus GetSendBuff(CarveshInstance* self, CarveshSendBuff* io) {
  auto& queue = self->script.messages;
  // Built before the work runs, since io->kind is both input and output: the log shows the kind
  // the caller passed in, not the one delivered.
  const std::string arguments = "kind=" + std::to_string(io->kind);
  return Member(self, "GetSendBuff", arguments, 0, [&](long long) {
    // An empty queue still answers CARVESH_OK, and io stays as the caller filled it.
    if (queue.empty()) return;
    // Copied out because the pop below destroys the queue's front. A call answered with error or
    // throw never gets here and so leaves the message queued.
    const fakecarvesh::Message message = queue.front();
    queue.pop_front();
    io->kind = message.kind;
    if (message.frame) {
      // Cleared first so that a scripted frame shorter than the field ends in zeros instead of the
      // caller's old bytes; a longer one is cut to the field's size.
      std::memset(io->frame, 0, sizeof io->frame);
      std::memcpy(io->frame, message.frame->data(),
                  std::min(message.frame->size(), sizeof io->frame));
    }
    Fill(io->style, message.style);
    if (message.text) {
      io->text = HandOut(*message.text);
      io->assigned |= CARVESH_SEND_TEXT;
    }
    if (message.picture) {
      io->picture = HandOut(*message.picture);
      io->assigned |= CARVESH_SEND_PICTURE;
    }
    if (message.layout) {
      io->layout.data = Allocate<int32_t>(message.layout->size());
      if (!message.layout->empty())
        std::memcpy(io->layout.data, message.layout->data(),
                    message.layout->size() * sizeof(int32_t));
      // Counts elements, not bytes. An empty layout gives null data and count 0 but still sets its
      // bit below.
      io->layout.count = static_cast<uint32_t>(message.layout->size());
      io->assigned |= CARVESH_SEND_LAYOUT;
    }
  });
}

CarveshStatus RecMsg(CarveshInstance* self, const uint8_t frame[CARVESH_FRAME_SIZE]) {
  // The member strings are the keys of the script's answer lines as well as the log names. They
  // must keep this exact spelling, here Rec_MSG although the function is RecMsg.
  return Member(self, "Rec_MSG", Hex(frame, CARVESH_FRAME_SIZE), 0, [](long long) {});
}

CarveshStatus SetUserinfo(CarveshInstance* self, const CarveshUserInfo* u, int32_t* accepted) {
  const std::string arguments = Quote(u->nickname) + " " + Quote(u->account) + " " +
                                std::to_string(u->seat_code) + " " + std::to_string(u->position) +
                                " " + Bool(u->credit_not_zero) + " " + std::to_string(u->sex) +
                                " " + Quote(u->area) + " " + Quote(u->avatar);
  // Accepts by default; a scripted 0 or false turns the user down while the call itself still
  // returns CARVESH_OK.
  return Member(self, "SetUserinfo", arguments, 1,
                [&](long long value) { *accepted = value != 0; });
}

CarveshStatus GetScoreInfo(CarveshInstance* self, CarveshScoreInfo* io, int16_t* ready) {
  return Member(self, "GetScoreInfo", "", 1, [&](long long value) {
    *ready = static_cast<int16_t>(value);
    // Only 1 delivers data; any other value goes to *ready alone. Scripting the answers 0 and then
    // 1 makes the score arrive on the second call.
    if (value != 1) return;
    const fakecarvesh::ScoreData& score = self->script.score;
    for (const auto& [seat, text] : score.texts) {
      // The script parser takes any number as a seat, so the range is checked here, before it
      // indexes the array.
      if (seat < 0 || seat >= CARVESH_SEAT_COUNT) continue;
      io->texts[seat] = HandOut(text);
      // One bit per seat: seat 3 sets 1u << 3, which is 8.
      io->assigned |= 1u << seat;
    }
    for (int row = 0; row < 2; ++row) {
      // Row 0 takes the score-name texts, row 1 the score-box texts.
      for (const auto& [seat, text] : row == 0 ? score.names : score.boxes) {
        if (seat < 0 || seat >= CARVESH_SEAT_COUNT) continue;
        io->boxes[row][seat] = HandOut(text);
        io->assigned |= CARVESH_SCORE_BOX_BIT(row, seat);
      }
    }
    // Coins have no bit in assigned; a seat without a score-coin line keeps the caller's value.
    for (const auto& [seat, coin] : score.coins)
      if (seat >= 0 && seat < CARVESH_SEAT_COUNT) io->coins[seat] = coin;
  });
}

// A member without results: it logs its arguments and answers ok, throw or error N.
CarveshStatus Plain(CarveshInstance* self, const char* member, const std::string& arguments) {
  // The fallback 0 is never looked at, because the work is empty: any value answer simply means
  // ok.
  return Member(self, member, arguments, 0, [](long long) {});
}

CarveshStatus ClearUser(CarveshInstance* s, int16_t position) {
  return Plain(s, "ClearUser", std::to_string(position));
}
CarveshStatus Ainit(CarveshInstance* s, CarveshText file) { return Plain(s, "Ainit", Quote(file)); }
CarveshStatus RecState(CarveshInstance* s, int16_t kind, int32_t state, int32_t hasPosition,
                       int16_t position) {
  // The position is logged only when hasPosition is set, so the line reads "rec_state 2 true"
  // without one and "rec_state 2 true 5" with position 5.
  return Plain(s, "rec_state",
               std::to_string(kind) + " " + Bool(state) +
                   (hasPosition ? " " + std::to_string(position) : ""));
}
CarveshStatus SetKeyDown(CarveshInstance* s, int16_t key) {
  return Plain(s, "SetKeyDown", std::to_string(key));
}
CarveshStatus SetBankState(CarveshInstance* s, int16_t state) {
  return Plain(s, "setbankstate", std::to_string(state));
}
CarveshStatus FixBuffPos(CarveshInstance* s) { return Plain(s, "FixBuffPos", ""); }
CarveshStatus UpdataMyProp(CarveshInstance* s, int32_t value) {
  return Plain(s, "UpdataMyProp", Bool(value));
}
CarveshStatus InitShowNext(CarveshInstance* s, int32_t value) {
  return Plain(s, "InitShowNext", Bool(value));
}
CarveshStatus InitShowEnd(CarveshInstance* s) { return Plain(s, "InitShowEnd", ""); }
CarveshStatus ShowGif(CarveshInstance* s, int16_t which, int32_t value) {
  return Plain(s, "ShowGif", std::to_string(which) + " " + Bool(value));
}
CarveshStatus InitExit(CarveshInstance* s, int16_t flag) {
  return Plain(s, "InitExit", std::to_string(flag));
}

CarveshApi FullTable() {
  // Zeroed first, so an entry that isn't assigned below reads as null. A new member needs its
  // assignment here and its name in LeaveOut if scripts are to remove it.
  CarveshApi api{};
  api.size = sizeof(CarveshApi);
  api.abi_version = CARVESH_ABI_VERSION;
  api.create = Create;
  api.destroy = Destroy;
  api.release = Release;
  api.initdll = Initdll;
  api.check_send_buff = CheckSendBuff;
  api.get_send_buff = GetSendBuff;
  api.set_userinfo = SetUserinfo;
  api.get_score_info = GetScoreInfo;
  api.init_exit = InitExit;
  api.get_bao_info = GetBaoInfo;
  api.rec_msg = RecMsg;
  api.clear_user = ClearUser;
  api.ainit = Ainit;
  api.rec_state = RecState;
  api.set_key_down = SetKeyDown;
  api.set_bank_state = SetBankState;
  api.fix_buff_pos = FixBuffPos;
  api.updata_my_prop = UpdataMyProp;
  api.init_show_next = InitShowNext;
  api.init_show_end = InitShowEnd;
  api.show_gif = ShowGif;
  return api;
}

// Nulls the entries the script names as missing.
void LeaveOut(CarveshApi& api, const std::set<std::string>& missing) {
  using Clear = void (*)(CarveshApi&);
  // The lambdas capture nothing, which lets them convert to plain function pointers. A name in the
  // script that isn't listed here has no effect.
  const std::pair<const char*, Clear> entries[] = {
      {"Initdll", [](CarveshApi& a) { a.initdll = nullptr; }},
      {"CheckSendBuff", [](CarveshApi& a) { a.check_send_buff = nullptr; }},
      {"GetSendBuff", [](CarveshApi& a) { a.get_send_buff = nullptr; }},
      {"SetUserinfo", [](CarveshApi& a) { a.set_userinfo = nullptr; }},
      {"GetScoreInfo", [](CarveshApi& a) { a.get_score_info = nullptr; }},
      {"InitExit", [](CarveshApi& a) { a.init_exit = nullptr; }},
      {"GetBaoInfo", [](CarveshApi& a) { a.get_bao_info = nullptr; }},
      {"Rec_MSG", [](CarveshApi& a) { a.rec_msg = nullptr; }},
      {"ClearUser", [](CarveshApi& a) { a.clear_user = nullptr; }},
      {"Ainit", [](CarveshApi& a) { a.ainit = nullptr; }},
      {"rec_state", [](CarveshApi& a) { a.rec_state = nullptr; }},
      {"SetKeyDown", [](CarveshApi& a) { a.set_key_down = nullptr; }},
      {"setbankstate", [](CarveshApi& a) { a.set_bank_state = nullptr; }},
      {"FixBuffPos", [](CarveshApi& a) { a.fix_buff_pos = nullptr; }},
      {"UpdataMyProp", [](CarveshApi& a) { a.updata_my_prop = nullptr; }},
      {"InitShowNext", [](CarveshApi& a) { a.init_show_next = nullptr; }},
      {"InitShowEnd", [](CarveshApi& a) { a.init_show_end = nullptr; }},
      {"ShowGif", [](CarveshApi& a) { a.show_gif = nullptr; }},
  };
  for (const auto& [name, clear] : entries)
    if (missing.count(name)) clear(api);
}

}  // namespace

extern "C" CARVESH_EXPORT CarveshStatus morvast_carvesh_entry(uint32_t host_version,
                                                              CarveshApi* table) {
  try {
    // Logged before the script is read or the version checked, so a refused attempt leaves its
    // line too.
    Log("entry " + std::to_string(host_version));
    const Script script = fakecarvesh::ReadScript(std::getenv(kScriptVariable));
    // Both refusals return before the caller's table is touched.
    if (script.entryFail || host_version != CARVESH_ABI_VERSION) return CARVESH_ERROR_VERSION;
    CarveshApi api = FullTable();
    LeaveOut(api, script.entryMissing);
    // Changes only the version the table reports; the check above compares the host with the real
    // constant.
    api.abi_version = script.entryVersion.value_or(CARVESH_ABI_VERSION);
    // Taken before the copy, which overwrites table->size. A host with a smaller table receives
    // just the leading part that fits.
    const uint32_t filled = std::min<uint32_t>(table->size, sizeof(CarveshApi));
    std::memcpy(table, &api, filled);
    // The script can lower the reported size but not raise it: with 160 bytes filled, 80 is
    // reported as 80 and 500 as 160. The entries beyond a lowered size have still been written.
    table->size = std::min(filled, script.entryTableSize.value_or(filled));
    return CARVESH_OK;
  } catch (...) {
    return CARVESH_ERROR_INTERNAL;
  }
}
