// The plug-in object backed by one instance created through an opened library's function table.
#pragma once

#include <memory>

#include "platform/plugin/carvesh.h"
#include "platform/plugin/opened_library.h"

namespace plugin {

// Forwards each Carvesh member to the matching entry of the library's C table, passing self_
// along. Mandatory entries are called directly, so the table must have been checked before the
// library gets here; optional ones are tested for null at each call. Outs are written only after
// the status and the handed-out buffers have proved good.
class AbiCarvesh final : public Carvesh {
 public:
  // Creates the instance; raises vb::RuntimeError ObjectNotCreated when the library's create fails.
  explicit AbiCarvesh(std::shared_ptr<const OpenedLibrary> library);
  ~AbiCarvesh() override;  // destroys the instance; the library closes with its last holder
  // Two objects sharing one self_ would destroy the instance twice.
  AbiCarvesh(const AbiCarvesh&) = delete;
  AbiCarvesh& operator=(const AbiCarvesh&) = delete;

  bool Initdll(const QString& account, const QString& credential, const QString& mode,
               uint64_t window, const QString& name, int16_t scale, int16_t initArg) override;
  bool GetBaoInfo(BoxPlaces& boxPlaces, LongPair& center, SeatTargets& seatTargets,
                  LongPair& labelAnchor, CoinPace& coinPace, Picture& closedPicture,
                  LongPair& closedSize, Picture& openPicture, LongPair& openSize) override;
  int16_t CheckSendBuff() override;
  void GetSendBuff(Picture& picture, QString& text, Frame& frame, int16_t& kind,
                   std::vector<int32_t>& layout, LabelStyle& style) override;
  void Rec_MSG(const Frame& frame) override;
  bool SetUserinfo(const QString& nickname, const QString& account, uint8_t seatCode,
                   int16_t position, bool creditNotZero, uint8_t sex, const QString& area,
                   const QString& avatar) override;
  void ClearUser(int16_t position) override;
  void Ainit(const QString& file) override;
  void rec_state(int16_t kind, bool state, std::optional<int16_t> position) override;
  void SetKeyDown(int16_t key) override;
  void setbankstate(int16_t state) override;
  void FixBuffPos() override;
  void UpdataMyProp(bool value) override;
  void InitShowNext(bool value) override;
  void InitShowEnd() override;
  int16_t GetScoreInfo(ScoreTexts& texts, ScoreCoins& coins, ScoreBoxes& boxes) override;
  void ShowGif(int16_t which, bool value) override;
  void InitExit(int16_t flag) override;

 private:
  // The reference is good only while library_ holds the library.
  const CarveshApi& api() const { return library_->api(); }

  // Shared ownership keeps the plug-in's code loaded for as long as this object may call it.
  std::shared_ptr<const OpenedLibrary> library_;
  // Set once, after create succeeded, and not null in a fully constructed object.
  CarveshInstance* self_ = nullptr;
};

}  // namespace plugin
