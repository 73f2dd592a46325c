// Each member converts its arguments to the C records, calls the entry, frees what the plug-in
// handed out, and applies the outs only when the call succeeded.
#include "platform/plugin/abi_carvesh.h"

#include <QByteArray>
#include <QByteArrayView>
#include <algorithm>
#include <climits>
#include <cstring>
#include <initializer_list>
#include <string>

namespace plugin {
namespace {

// Frees the buffers the plug-in handed out in one call when the call's scope ends.
class Handouts {
 public:
  // Build this after the entry returns and before Check: the pointers are then the ones the
  // plug-in left, and a raise from Check or from a later conversion still frees them on its way
  // out.
  Handouts(void (*release)(void*), std::initializer_list<void*> data)
      : release_(release), data_(data) {}
  ~Handouts() {
    // A field the plug-in did not fill is still null from the zeroed record and is skipped.
    for (void* data : data_)
      if (data) release_(data);
  }
  // A copy would release the same buffers a second time.
  Handouts(const Handouts&) = delete;
  Handouts& operator=(const Handouts&) = delete;

 private:
  void (*release_)(void*);
  std::vector<void*> data_;
};

// `why` completes the sentence: "Initdll" with "failed with code 1" gives "plug-in member Initdll
// failed with code 1".
[[noreturn]] void RaiseFailed(const char* member, const std::string& why) {
  vb::Raise(kCarveshCallFailed, std::string("plug-in member ") + member + " " + why);
}

// Lines after a Check run only on success, so cleanup that a failed call needs too must be done or
// set up before it.
void Check(CarveshStatus status, const char* member) {
  if (status != CARVESH_OK) RaiseFailed(member, "failed with code " + std::to_string(status));
}

// A UTF-8 copy of a text that lives as long as the call.
class Utf8 {
 public:
  explicit Utf8(const QString& text) : bytes_(text.toUtf8()) {}
  // Points into bytes_, so the Utf8 must outlive the entry's use of the view. The size counts
  // bytes, not characters: "é" gives 2.
  CarveshText view() const { return {bytes_.constData(), static_cast<uint32_t>(bytes_.size())}; }
  // Zeroes this UTF-8 copy only; the caller's QString keeps its content.
  void Wipe() { std::fill(bytes_.begin(), bytes_.end(), '\0'); }

 private:
  QByteArray bytes_;
};

// Returns a view, not a copy: it is valid only until Handouts releases the buffer. Null with size
// 0 passes as empty, while null with size 3 raises.
QByteArrayView BytesOf(const CarveshBytes& bytes, const char* member) {
  if (!bytes.data && bytes.size > 0) RaiseFailed(member, "handed out a null buffer");
  if (bytes.size > INT_MAX) RaiseFailed(member, "handed out an oversized buffer");
  return QByteArrayView(reinterpret_cast<const char*>(bytes.data),
                        static_cast<qsizetype>(bytes.size));
}

// Decoding makes a copy of its own, so the text outlives the release of the buffer.
QString TextOf(const CarveshBytes& bytes, const char* member) {
  return QString::fromUtf8(BytesOf(bytes, member));
}

// An empty buffer gives a null picture without trying to decode. With the picture's bit set, that
// null picture replaces the caller's.
Picture PictureOf(const CarveshBytes& bytes, const char* member) {
  QByteArrayView encoded = BytesOf(bytes, member);
  return encoded.isEmpty() ? Picture() : Picture::fromData(encoded);
}

// Copies the elements, so the result outlives the buffer. A count of 0 gives an empty vector, even
// when the pointer is null.
std::vector<int32_t> LongsOf(const CarveshLongs& longs, const char* member) {
  if (!longs.data && longs.count > 0) RaiseFailed(member, "handed out a null array");
  return std::vector<int32_t>(longs.data, longs.data + longs.count);
}

bool Assigned(uint32_t assigned, uint32_t bit) { return (assigned & bit) != 0; }

// `rows` must fit both sides, as nothing here checks it: CARVESH_BOX_COUNT is 15 and BoxPlaces
// runs from 0 to 14.
template <typename Array2>
void CopyIn(const Array2& from, int32_t (*to)[2], long rows) {
  for (long i = 0; i < rows; ++i)
    for (long j = 0; j < 2; ++j) to[i][j] = from(i, j);
}

template <typename Array2>
void CopyOut(const int32_t (*from)[2], Array2& to, long rows) {
  for (long i = 0; i < rows; ++i)
    for (long j = 0; j < 2; ++j) to(i, j) = from[i][j];
}

}  // namespace

// library_ is set first because api() reads through it. When this raises, the destructor does not
// run, so destroy is never called with a null instance.
AbiCarvesh::AbiCarvesh(std::shared_ptr<const OpenedLibrary> library)
    : library_(std::move(library)) {
  CarveshInstance* self = nullptr;
  if (api().create(&self) != CARVESH_OK || !self)
    vb::Raise(vb::ErrorNumber::ObjectNotCreated, "the plug-in refused to create its object");
  self_ = self;
}

// The members go after this body, so library_ still holds the plug-in's code while destroy runs.
AbiCarvesh::~AbiCarvesh() { api().destroy(self_); }

bool AbiCarvesh::Initdll(const QString& account, const QString& credential, const QString& mode,
                         uint64_t window, const QString& name, int16_t scale, int16_t initArg) {
  // These locals own the bytes that `args` points to, so they have to live until the entry has
  // returned.
  Utf8 accountText(account), credentialText(credential), modeText(mode), nameText(name);
  const CarveshInitArgs args{accountText.view(),
                             credentialText.view(),
                             modeText.view(),
                             window,
                             nameText.view(),
                             scale,
                             initArg};
  int32_t started = 0;
  const CarveshStatus status = api().initdll(self_, &args, &started);
  // Comes before Check, which may raise: the credential's copy is cleared after a failed call too.
  credentialText.Wipe();
  Check(status, "Initdll");
  return started != 0;
}

bool AbiCarvesh::GetBaoInfo(BoxPlaces& boxPlaces, LongPair& center, SeatTargets& seatTargets,
                            LongPair& labelAnchor, CoinPace& coinPace, Picture& closedPicture,
                            LongPair& closedSize, Picture& openPicture, LongPair& openSize) {
  // Without the entry the answer is "no boxes", and the outs stay untouched.
  if (!api().get_bao_info) return false;
  // Zeroed, so that picture pointers and `assigned` bits the plug-in does not set read as "nothing
  // handed out". The geometry is then filled with the caller's values, so a field the plug-in
  // leaves alone comes back unchanged.
  CarveshBoxInfo io{};
  CopyIn(boxPlaces, io.box_places, CARVESH_BOX_COUNT);
  CopyIn(seatTargets, io.seat_targets, CARVESH_SEAT_COUNT);
  std::copy(center.begin(), center.end(), io.center);
  std::copy(labelAnchor.begin(), labelAnchor.end(), io.label_anchor);
  std::copy(coinPace.begin(), coinPace.end(), io.coin_pace);
  std::copy(closedSize.begin(), closedSize.end(), io.closed_size);
  std::copy(openSize.begin(), openSize.end(), io.open_size);
  int32_t boxesOn = 0;
  const CarveshStatus status = api().get_bao_info(self_, &io, &boxesOn);
  Handouts handouts(api().release, {io.closed_picture.data, io.open_picture.data});
  Check(status, "GetBaoInfo");
  // Both pictures are converted before the first out is written, because PictureOf can raise on a
  // bad buffer and the caller's values must then be intact.
  const Picture closed = Assigned(io.assigned, CARVESH_BOX_CLOSED_PICTURE)
                             ? PictureOf(io.closed_picture, "GetBaoInfo")
                             : closedPicture;
  const Picture open = Assigned(io.assigned, CARVESH_BOX_OPEN_PICTURE)
                           ? PictureOf(io.open_picture, "GetBaoInfo")
                           : openPicture;
  CopyOut(io.box_places, boxPlaces, CARVESH_BOX_COUNT);
  CopyOut(io.seat_targets, seatTargets, CARVESH_SEAT_COUNT);
  std::copy(std::begin(io.center), std::end(io.center), center.begin());
  std::copy(std::begin(io.label_anchor), std::end(io.label_anchor), labelAnchor.begin());
  std::copy(std::begin(io.coin_pace), std::end(io.coin_pace), coinPace.begin());
  std::copy(std::begin(io.closed_size), std::end(io.closed_size), closedSize.begin());
  std::copy(std::begin(io.open_size), std::end(io.open_size), openSize.begin());
  closedPicture = closed;
  openPicture = open;
  return boxesOn != 0;
}

int16_t AbiCarvesh::CheckSendBuff() {
  // Starts at 0, so an entry that succeeds without writing it reports nothing waiting.
  int16_t waiting = 0;
  Check(api().check_send_buff(self_, &waiting), "CheckSendBuff");
  return waiting;
}

void AbiCarvesh::GetSendBuff(Picture& picture, QString& text, Frame& frame, int16_t& kind,
                             std::vector<int32_t>& layout, LabelStyle& style) {
  // The caller's picture, text and layout are not passed in; only frame, kind and style carry
  // current values to the plug-in.
  CarveshSendBuff io{};
  std::copy(frame.begin(), frame.end(), io.frame);
  io.kind = kind;
  std::copy(style.begin(), style.end(), io.style);
  const CarveshStatus status = api().get_send_buff(self_, &io);
  Handouts handouts(api().release, {io.picture.data, io.text.data, io.layout.data});
  Check(status, "GetSendBuff");
  const bool newPicture = Assigned(io.assigned, CARVESH_SEND_PICTURE);
  const bool newText = Assigned(io.assigned, CARVESH_SEND_TEXT);
  const bool newLayout = Assigned(io.assigned, CARVESH_SEND_LAYOUT);
  // Each conversion can raise, so the results wait in locals until all three are done. A set
  // layout bit with count 0 gives an empty vector that erases the caller's layout; a clear bit
  // leaves that layout as it was.
  Picture pictureOut = newPicture ? PictureOf(io.picture, "GetSendBuff") : Picture();
  QString textOut = newText ? TextOf(io.text, "GetSendBuff") : QString();
  std::vector<int32_t> layoutOut =
      newLayout ? LongsOf(io.layout, "GetSendBuff") : std::vector<int32_t>();
  if (newPicture) picture = std::move(pictureOut);
  if (newText) text = std::move(textOut);
  if (newLayout) layout = std::move(layoutOut);
  // Copied back without asking for a bit: a value the plug-in did not touch is still the one sent
  // in.
  std::copy(std::begin(io.frame), std::end(io.frame), frame.begin());
  kind = io.kind;
  std::copy(std::begin(io.style), std::end(io.style), style.begin());
}

void AbiCarvesh::Rec_MSG(const Frame& frame) {
  if (!api().rec_msg) return;
  // The `const` in the entry's signature cannot bind code behind a C boundary, so the pointer
  // handed over leads to this local.
  Frame copy = frame;
  Check(api().rec_msg(self_, copy.data()), "Rec_MSG");
}

bool AbiCarvesh::SetUserinfo(const QString& nickname, const QString& account, uint8_t seatCode,
                             int16_t position, bool creditNotZero, uint8_t sex, const QString& area,
                             const QString& avatar) {
  Utf8 nicknameText(nickname), accountText(account), areaText(area), avatarText(avatar);
  const CarveshUserInfo user{
      nicknameText.view(), accountText.view(), seatCode, position, creditNotZero ? 1 : 0, sex,
      areaText.view(),     avatarText.view()};
  // Refusal and failure differ: CARVESH_OK with 0 here returns false, while any other status
  // raises.
  int32_t accepted = 0;
  Check(api().set_userinfo(self_, &user, &accepted), "SetUserinfo");
  return accepted != 0;
}

void AbiCarvesh::ClearUser(int16_t position) {
  // A null optional entry makes the call a silent no-op; the other optional members below do the
  // same.
  if (api().clear_user) Check(api().clear_user(self_, position), "ClearUser");
}

void AbiCarvesh::Ainit(const QString& file) {
  if (!api().ainit) return;
  Utf8 fileText(file);
  Check(api().ainit(self_, fileText.view()), "Ainit");
}

void AbiCarvesh::rec_state(int16_t kind, bool state, std::optional<int16_t> position) {
  if (!api().rec_state) return;
  // An absent position crosses as the pair (0, 0) and a given position 0 as (1, 0), so the plug-in
  // can tell them apart.
  Check(api().rec_state(self_, kind, state ? 1 : 0, position ? 1 : 0, position.value_or(0)),
        "rec_state");
}

void AbiCarvesh::SetKeyDown(int16_t key) {
  if (api().set_key_down) Check(api().set_key_down(self_, key), "SetKeyDown");
}

void AbiCarvesh::setbankstate(int16_t state) {
  if (api().set_bank_state) Check(api().set_bank_state(self_, state), "setbankstate");
}

void AbiCarvesh::FixBuffPos() {
  if (api().fix_buff_pos) Check(api().fix_buff_pos(self_), "FixBuffPos");
}

void AbiCarvesh::UpdataMyProp(bool value) {
  if (api().updata_my_prop) Check(api().updata_my_prop(self_, value ? 1 : 0), "UpdataMyProp");
}

void AbiCarvesh::InitShowNext(bool value) {
  if (api().init_show_next) Check(api().init_show_next(self_, value ? 1 : 0), "InitShowNext");
}

void AbiCarvesh::InitShowEnd() {
  if (api().init_show_end) Check(api().init_show_end(self_), "InitShowEnd");
}

int16_t AbiCarvesh::GetScoreInfo(ScoreTexts& texts, ScoreCoins& coins, ScoreBoxes& boxes) {
  // Only the coins go in with current values; texts and boxes start as null buffers.
  CarveshScoreInfo io{};
  std::copy(coins.begin(), coins.end(), io.coins);
  int16_t ready = 0;
  const CarveshStatus status = api().get_score_info(self_, &io, &ready);
  // Names all 12 buffers, 4 texts and 2 rows of 4 boxes. The list is written out by hand, so it
  // has to change together with CARVESH_SEAT_COUNT or the rows.
  Handouts handouts(api().release, {io.texts[0].data, io.texts[1].data, io.texts[2].data,
                                    io.texts[3].data, io.boxes[0][0].data, io.boxes[0][1].data,
                                    io.boxes[0][2].data, io.boxes[0][3].data, io.boxes[1][0].data,
                                    io.boxes[1][1].data, io.boxes[1][2].data, io.boxes[1][3].data});
  Check(status, "GetScoreInfo");
  // Work on copies: a bad buffer at a later seat raises after earlier seats were converted, and
  // the caller must not see half a result.
  ScoreTexts textsOut = texts;
  ScoreBoxes boxesOut = boxes;
  for (long seat = 0; seat < CARVESH_SEAT_COUNT; ++seat) {
    // Texts use bits 0 to 3 and boxes bits 4 to 11: seat 2 has text bit 1u << 2, and its box in
    // row 1 has bit 4 + 1 * 4 + 2 = 10.
    if (Assigned(io.assigned, 1u << seat)) textsOut(seat) = TextOf(io.texts[seat], "GetScoreInfo");
    for (long row = 0; row < 2; ++row)
      if (Assigned(io.assigned, CARVESH_SCORE_BOX_BIT(row, seat)))
        boxesOut(row, seat) = TextOf(io.boxes[row][seat], "GetScoreInfo");
  }
  // Applied whatever `ready` says; the caller has to look at the returned value itself.
  texts = std::move(textsOut);
  boxes = std::move(boxesOut);
  std::copy(std::begin(io.coins), std::end(io.coins), coins.begin());
  return ready;
}

void AbiCarvesh::ShowGif(int16_t which, bool value) {
  if (api().show_gif) Check(api().show_gif(self_, which, value ? 1 : 0), "ShowGif");
}

// A mandatory entry, so it is called without a null test. The instance stays alive afterwards; the
// destructor is what destroys it.
void AbiCarvesh::InitExit(int16_t flag) { Check(api().init_exit(self_, flag), "InitExit"); }

}  // namespace plugin
