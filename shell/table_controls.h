// What the main tick, the dispatcher, the lobby link and the login replies do on the table window's
// controls and forms, one member per statement kind. The table window implements it over its
// controls; tests record the calls. An index outside a control array raises run-time error 9.
#pragma once

#include <QString>
#include <cstdint>

namespace net {
class Winsock;
}

namespace morvast {

class TableControls {
 public:
  virtual ~TableControls() = default;

  // The socket control of the game link.
  virtual net::Winsock& Winsock1() = 0;

  // MJ_Image(image).Visible.
  virtual bool TileVisible(std::int16_t image) = 0;
  virtual void SetTileVisible(std::int16_t image, bool visible) = 0;
  // AnNiu(button) gets the toolbar picture ResButton(resButton) through LoadGifRes.
  virtual void SetButtonPicture(std::int16_t button, std::int16_t resButton) = 0;
  // Number's caption and its ForeColor (a BGR number).
  virtual void SetNumber(const QString& caption) = 0;
  virtual void SetNumberColour(std::int32_t bgr) = 0;
  // Number and Time_Img hidden.
  virtual void HideCountdown() = 0;
  // Speak(index) hidden; Words hidden.
  virtual void HideSpeak(std::int16_t index) = 0;
  virtual void HideWords() = 0;
  // operZ(0..2) hidden and disabled.
  virtual void HideDealerButtons() = 0;
  // img_Tip hidden.
  virtual void HideTip() = 0;
  // The seat-change screen: ImgShuffle and LblShuffle shown in front, LblShuffle showing `text`,
  // TimerShuffle at 300 ms enabled, WebBrowser2 navigated to `adUrl`, in front and shown.
  virtual void OpenSeatChange(const QString& text, const QString& adUrl) = 0;
  // WebBrowser1 navigated to `url` and shown.
  virtual void ShowTablePage(const QString& url) = 0;
  // Both lines of Sysmsg emptied; Sysmsg(line) showing one text.
  virtual void ClearTicker() = 0;
  virtual void SetTickerLine(std::int16_t line, const QString& text) = 0;
  // Cash(pos)'s caption.
  virtual void SetCoinsCaption(std::int16_t pos, const QString& caption) = 0;
  // LbProp's caption.
  virtual void SetPropLabel(const QString& caption) = 0;
  // The table window's WindowState := 1.
  virtual void MinimiseTable() = 0;
  // frmReconnect loaded and kept hidden (starts reconnecting); whether it is loaded.
  virtual void LoadReconnectForm() = 0;
  virtual bool ReconnectRunning() = 0;
  // Pic1_KeyDown(keyCode, 0).
  virtual void PressKey(std::int16_t keyCode) = 0;
  // While SoundOn: SoundFile(6) played once at volume 3000.
  virtual void PlayWarningSound() = 0;
  // The seat-change screen taken down: LblShuffle and ImgShuffle hidden, TimerShuffle stopped,
  // WebBrowser2 hidden.
  virtual void CloseSeatChange() = 0;
  // The controls of the not-seated state: the avatars Tou and the labels Nid, Cash and Level emptied,
  // Hero and Score emptied and hidden, the ready marks OK hidden, operZ(0..2) hidden and disabled,
  // Speak(0..5), Words, VNP_Image and VN_Image hidden, Talk.Text1 and Chat emptied, frmOtherExit and
  // frmExit and every "speakbox" form unloaded, AnNiu(2) back to ResButton(4), lbwealth "0" and
  // hidden with Imgwealth.
  virtual void ClearForLobby() = 0;
};

// The table window's controls, set once by start-up. Raises run-time error 424 while none is set.
TableControls& Table();
void SetTableControls(TableControls* controls);

}  // namespace morvast
