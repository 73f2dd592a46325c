// The prop plug-in as the client calls it: one object, one member per plug-in member, outs by
// reference. A member whose call fails raises vb::RuntimeError (kCarveshCallFailed) and leaves
// every out as it was; callers that pass the plug-in's errors over run each call in vb::Step.
#pragma once

#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/vb/runtime_error.h"
#include "platform/vb/vb_array.h"

namespace plugin {

// VB's "Automation error": the run-time error of a plug-in member that failed.
inline constexpr vb::ErrorNumber kCarveshCallFailed = static_cast<vb::ErrorNumber>(440);

using Frame = std::array<uint8_t, 272>;
using Picture = QImage;  // null when the plug-in gave none or bytes that do not decode
using BoxPlaces = vb::VbArray2<int32_t, 0, 14, 0, 1>;
using SeatTargets = vb::VbArray2<int32_t, 0, 3, 0, 1>;
using LongPair = vb::VbArray<int32_t, 0, 1>;
using CoinPace = vb::VbArray<int16_t, 0, 1>;
using LabelStyle = vb::VbArray<int32_t, 0, 4>;
using ScoreTexts = vb::VbArray<QString, 0, 3>;
using ScoreCoins = vb::VbArray<double, 0, 3>;
using ScoreBoxes = vb::VbArray2<QString, 0, 1, 0, 3>;

class Carvesh {
 public:
  virtual ~Carvesh() = default;

  // `window` is the table window's native id; `scale` 1 full size, 2 scaled.
  virtual bool Initdll(const QString& account, const QString& credential, const QString& mode,
                       uint64_t window, const QString& name, int16_t scale, int16_t initArg) = 0;
  virtual bool GetBaoInfo(BoxPlaces& boxPlaces, LongPair& center, SeatTargets& seatTargets,
                          LongPair& labelAnchor, CoinPace& coinPace, Picture& closedPicture,
                          LongPair& closedSize, Picture& openPicture, LongPair& openSize) = 0;
  virtual int16_t CheckSendBuff() = 0;
  // `layout` takes the length the plug-in gives it; the other outs keep their sizes.
  virtual void GetSendBuff(Picture& picture, QString& text, Frame& frame, int16_t& kind,
                           std::vector<int32_t>& layout, LabelStyle& style) = 0;
  // The plug-in gets a copy: it cannot change the caller's frame.
  virtual void Rec_MSG(const Frame& frame) = 0;
  virtual bool SetUserinfo(const QString& nickname, const QString& account, uint8_t seatCode,
                           int16_t position, bool creditNotZero, uint8_t sex, const QString& area,
                           const QString& avatar) = 0;
  virtual void ClearUser(int16_t position) = 0;
  virtual void Ainit(const QString& file) = 0;
  virtual void rec_state(int16_t kind, bool state,
                         std::optional<int16_t> position = std::nullopt) = 0;
  virtual void SetKeyDown(int16_t key) = 0;
  virtual void setbankstate(int16_t state) = 0;
  virtual void FixBuffPos() = 0;
  virtual void UpdataMyProp(bool value) = 0;
  virtual void InitShowNext(bool value) = 0;
  virtual void InitShowEnd() = 0;
  // 1 when the outs are filled.
  virtual int16_t GetScoreInfo(ScoreTexts& texts, ScoreCoins& coins, ScoreBoxes& boxes) = 0;
  virtual void ShowGif(int16_t which, bool value) = 0;
  virtual void InitExit(int16_t flag) = 0;
};

}  // namespace plugin
