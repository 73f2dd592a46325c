// The set-up every in-process case shares: the fakes installed, the program's end recorded
// (EndProgram throws vb::ProgramEnded), and the reset when the case ends.
// The table window is the real MainForm (loaded on first touch, without the start-up sequence), its
// pictures' tables filled for the full-size table; the sound plays on `sound`.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/ui/image.h"
#include "platform/vb/exit_code.h"
#include "testkit/session/session_fakes.h"
#include "testkit/sound/recording_device.h"
#include "testkit/web/recording_web_panel.h"

namespace morvast::testing {

struct Session {
  FakeLobby lobby;
  FakePlugin prop;
  testkit::RecordingDevice sound;
  Session();
  // The end-of-hand machine, the plug-in and the sound device as a fresh session finds them.
  ~Session();
  void RunPlugin(std::int16_t state = 1);
  // The table window's two web panels.
  testkit::RecordingWebPanel& WebBrowser1();
  testkit::RecordingWebPanel& WebBrowser2();
};

// The end of a hand from Idle through its settlement frames to the running plug-in (HandedOver),
// the sheet due.
void HandOverToPlugin();

// Sysmsg(line)'s one row, "" when it is empty.
QString Ticker(long line);
// The resource id of the picture a table control shows (0 for none).
int PictureId(const ui::Image& image);

// Runs `body` and returns the exit code it ended the program with (nullopt: it did not end it).
std::optional<vb::ExitCode> EndCodeOf(const std::function<void()>& body);

}  // namespace morvast::testing
