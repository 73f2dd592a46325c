// The shared set-up and its reset, and the helpers every in-process case reads the table with.
#include "testkit/session/session.h"

#include "extras/props/props.h"
#include "ground/data.h"
#include "ground/main_form.h"
#include "ground/pictures.h"
#include "ground/sound.h"
#include "platform/vb/end_program.h"
#include "play/sheets/hand_end.h"
#include "table/table_layout.h"

namespace morvast::testing {

namespace {

constexpr float kFullScale = 1.0f;

}  // namespace

Session::Session() {
  vb::ResetEndProgramForTests();
  // Ending the program becomes a C++ exception, which unwinds to the case instead of closing the
  // process; EndCodeOf turns it back into an exit code.
  vb::SetTerminator([](vb::ExitCode code) { throw vb::ProgramEnded{code}; });
  SetLobbyBus(lobby.Bus());
  lobbyCaption = QStringLiteral("Vantro山庄");
  InitImageId(kFullScale);
  InitSoundPath(QStringLiteral("/morvast-tests/table"));
  InitSound(sound);
  InitTableLayout();
  InitTableLayout2();
}

// The body runs before the members are destroyed, so the global plug-in pointer, which may point
// at prop, is cleared and the sound released while prop and sound still exist.
Session::~Session() {
  hand_end::Abandon();
  hand_end::Reset();
  Prop_GameDll = nullptr;
  Prop_GameDllState = 0;
  ReleaseSound();
}

testkit::RecordingWebPanel& Session::WebBrowser1() {
  // The cast is unchecked: it holds only while the form's panel really is a recording one.
  return static_cast<testkit::RecordingWebPanel&>(*MainForm->WebBrowser1);
}

testkit::RecordingWebPanel& Session::WebBrowser2() {
  return static_cast<testkit::RecordingWebPanel&>(*MainForm->WebBrowser2);
}

void HandOverToPlugin() {
  // Whatever an earlier hand left open is dropped first, so the two settlement frames start from a
  // known state.
  hand_end::Abandon();
  scoreSheetDue = -1;
  hand_end::FirstSettleFrame();
  hand_end::LastScoreFrame();
}

QString Ticker(long line) {
  const ui::ListBox& ticker = MainForm->Sysmsg(line);
  return ticker.ListCount() > 0 ? ticker.List(0) : QString();
}

int PictureId(const ui::Image& image) { return image.Picture().Id(); }

void Session::RunPlugin(std::int16_t state) {
  // The global borrows this session's prop; the destructor takes it back.
  Prop_GameDll = &prop;
  Prop_GameDllState = state;
  Prop_Polling = -1;
}

std::optional<vb::ExitCode> EndCodeOf(const std::function<void()>& body) {
  try {
    // Just ProgramEnded is caught; other exceptions pass on to the caller. It relies on the
    // terminator the Session constructor installs.
    body();
  } catch (const vb::ProgramEnded& ended) {
    return ended.code;
  }
  return std::nullopt;
}

}  // namespace morvast::testing
