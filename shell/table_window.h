// The table window MainForm as the controls the main tick, the dispatcher, the lobby link and the
// login replies act on, and the seat-change screen's timer. Installed by start-up.
#pragma once

#include <initializer_list>

#include "platform/time/timer.h"
#include "shell/table_controls.h"

namespace morvast {

// Unloads every loaded form with one of these names (forms that are not loaded are left alone).
void UnloadForms(std::initializer_list<const char*> names);

class TableWindowControls final : public TableControls {
 public:
  TableWindowControls();

  net::Winsock& Winsock1() override;
  bool TileVisible(std::int16_t image) override;
  void SetTileVisible(std::int16_t image, bool visible) override;
  void SetButtonPicture(std::int16_t button, std::int16_t resButton) override;
  void SetNumber(const QString& caption) override;
  void SetNumberColour(std::int32_t bgr) override;
  void HideCountdown() override;
  void HideSpeak(std::int16_t index) override;
  void HideWords() override;
  void HideDealerButtons() override;
  void HideTip() override;
  void OpenSeatChange(const QString& text, const QString& adUrl) override;
  void ShowTablePage(const QString& url) override;
  void ClearTicker() override;
  void SetTickerLine(std::int16_t line, const QString& text) override;
  void SetCoinsCaption(std::int16_t pos, const QString& caption) override;
  void SetPropLabel(const QString& caption) override;
  void MinimiseTable() override;
  // The reconnect form is not built yet: nothing is loaded and nothing runs.
  void LoadReconnectForm() override;
  bool ReconnectRunning() override;
  // The table's key handler is not built yet: the key does nothing.
  void PressKey(std::int16_t keyCode) override;
  void PlayWarningSound() override;
  void CloseSeatChange() override;
  void ClearForLobby() override;

  // The seat-change screen's timer (300 ms while the screen is up): steps LblShuffle through
  // shuffleText.
  vbtime::Timer TimerShuffle;

 private:
  void TimerShuffle_Timer();
};

}  // namespace morvast
