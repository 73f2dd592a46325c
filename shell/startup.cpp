// The table window's load, resize and unload handlers.
#include "shell/startup.h"

#include <memory>
#include <variant>

#include "extras/chat/speak_boxes.h"
#include "extras/props/prop_start.h"
#include "extras/props/props.h"
#include "ground/boss_turn_seconds.h"
#include "ground/data.h"
#include "ground/main_form.h"
#include "ground/peers.h"
#include "ground/pictures.h"
#include "ground/rings.h"
#include "ground/sound.h"
#include "ground/state_dump.h"
#include "platform/bus/window.h"
#include "platform/net/winsock.h"
#include "platform/ui/app.h"
#include "platform/ui/form.h"
#include "platform/ui/surface.h"
#include "platform/vb/end_program.h"
#include "platform/vb/error_report.h"
#include "platform/vb/guard.h"
#include "play/sheets/hand_end.h"
#include "play/toolbar/toolbar.h"
#include "shell/command_line.h"
#include "shell/dump_contents.h"
#include "shell/input_seam.h"
#include "shell/lobby_link.h"
#include "shell/main_tick.h"
#include "shell/reconnect.h"
#include "shell/socket_events.h"
#include "shell/table_window_events.h"
#include "shell/window_chrome.h"
#include "table/between_hands.h"
#include "table/scale.h"
#include "table/seat_records.h"
#include "table/table_layout.h"
#include "wire/session_token.h"

namespace morvast {

namespace {

// The framed window's sizes and its frame's edges, in twips.
constexpr double kFramedHeight = 11940;  // 796 pixels
constexpr double kFramedWidth = 15600;   // 1040 pixels
constexpr double kFrameTop = 300, kFrameBottom = 120;
constexpr double kFrameSide = 120;

// One direction of the window's size: the size and place properties along it, the screen size in
// pixels up to which the window fills the screen, the framed window's size and its frame's two
// edges.
struct WindowAxis {
  ui::Property<double> ui::Placement::*size;
  ui::Property<double> ui::Placement::*place;
  int fillUpToPixels;
  double framedSize, frameLead, frameTrail;
};

constexpr WindowAxis kVertical{&ui::Placement::Height, &ui::Placement::Top, kTableHeight,
                               kFramedHeight,          kFrameTop,           kFrameBottom};
constexpr WindowAxis kHorizontal{&ui::Placement::Width, &ui::Placement::Left, kTableWidth,
                                 kFramedWidth,          kFrameSide,           kFrameSide};

constexpr int kMusicVolume = 3000;
constexpr std::int16_t kCustomLobbyTurnSeconds = 15;
constexpr std::int16_t kTurnSeconds = 8;
constexpr double kLocationFontSmall = 10;
constexpr int kLongRoomName = 10;

const QString kWarning = QStringLiteral("警告");

// The services start-up sets up once and hands to the modules.
struct StartServices {
  std::unique_ptr<bus::Window> clientWindow;
};

StartServices& Services() {
  static auto* const services = new StartServices();  // lives until the process ends
  return *services;
}

[[noreturn]] void StartupFailureExit() {
  ui::MsgBox(QStringLiteral("游戏启动失败！"));
  RestoreLobby();
  vb::EndProgram(vb::ExitCode::StartupFailure);
}

// The platform pieces the modules reach: the table window's events, the socket, the lobby restore
// of the rings, the state dump and the orderly end.
void SetUpServices(MainFormWindow& form) {
  InstallTableWindowEvents(form);
  InstallSocketEvents();
  AddStateDumpContents();
  vb::AddShutdownStep(ReleasePropObject);
  vb::AddShutdownStep(ReleaseSound);
}

void RefuseSecondCopy() {
  if (!ui::App.PrevInstance()) return;
  ui::MsgBox(QStringLiteral(" Morvast麻将游戏已经运行！"), ui::vbOKOnly, kWarning);
  RestoreLobby();
  vb::EndProgram(vb::ExitCode::SecondCopy);
}

void ResetChrome(MainFormWindow& form) {
  firstReady = -1;
  turnSeconds = kTurnSeconds;
  hand_end::Abandon();
  form.WebBrowser2->SetVisible(false);
  ShowTitleButtonsNormal(form);
}

// Up to the table's size the window fills the screen along the axis (the screen's size there in
// pixels and in twips) and Pic1 fills the window; beyond it the window takes its framed size, its
// skin is drawn and Pic1 lies inside the frame.
void SizeWindowAlong(MainFormWindow& form, const WindowAxis& axis, int screenPixels,
                     double screenTwips) {
  ui::Placement& window = form;
  ui::Placement& table = form.Pic1;
  if (screenPixels <= axis.fillUpToPixels) {
    window.*axis.size = screenTwips;
    window.*axis.place = 0;
    table.*axis.size = (window.*axis.size)();
    table.*axis.place = 0;
  } else {
    window.*axis.size = axis.framedSize;
    window.*axis.place = 0;
    DrawSkin(form);
    table.*axis.size = window.*axis.size - (axis.frameLead + axis.frameTrail);
    table.*axis.place = axis.frameLead;
  }
}

void ResetLinkState() {
  web1Error = 0;
  web2Error = 0;
  StopTickJobs();
  chatReady = -1;
  handIdleCount = 0;
  connecting = 0;
}

void StartSound() {
  MusicOn = -1;
  SystemSoundOn = -1;
  SoundOn = -1;
  InitSoundPath(ui::App.Path());
  if (SoundOn != -1) return;
  InitSound(SoundDevice());
  StopSound();
  PlaySound(SoundFile(1), 1);
  SetSoundVolume(kMusicVolume);
}

void ResetSeatChange() {
  g_bCanRecon = 0;
  shuffleStep = 0;
  CloseSeatChangeScreen(ShuffleTimer::Stopped);
  shuffleText(0) = QStringLiteral("正在随机换座中..");
  shuffleText(1) = QStringLiteral("正在随机换座中...");
  shuffleText(2) = QStringLiteral("正在随机换座中....");
  shuffleText(3) = QStringLiteral("正在随机换座中.....");
  between_hands::Unseated();
  chatBlinkCount = 0;
  playerCount = 0;
  handStarted = 0;
}

void ResetHandState() {
  handCount = 0;
  handUnsettled = 0;
  outImage = -1;
  blinkPrevImage = -15;
}

// The room's name in Location: font 10 on a small screen, 2 points less for a long name.
void ShowRoomName(MainFormWindow& form, const QString& roomName) {
  if (SmallScreen()) form.Location.FontSize = kLocationFontSmall;
  if (roomName.size() > kLongRoomName) form.Location.FontSize = form.Location.FontSize - 2;
  form.Location.Caption = roomName;
  form.Location.ZOrder(0);
}

// Reads the lobby's line into the module values; an empty line ends the program, any other fault
// fails start-up.
CommandLine ReadCommandLine(MainFormWindow& form, const QString& text) {
  ParsedCommandLine parsed = ParseCommandLine(text);
  if (const auto* failure = std::get_if<CommandLineFailure>(&parsed)) {
    if (failure->fault == CommandLineFault::NotFromLobby) {
      ui::MsgBox(QStringLiteral("本游戏需从游戏大厅中启动！"), ui::vbOKOnly, kWarning);
      vb::EndProgram(vb::ExitCode::NotFromLobby);
    }
    vb::WriteExitLine(vb::ExitCode::StartupFailure, CommandLineFailureText(*failure));
    StartupFailureExit();
  }
  CommandLine line = std::get<CommandLine>(std::move(parsed));
  custom(0).Name = line.LoginName;
  Prop_Account = line.LoginName;
  Prop_Credential = line.LoginTicket;
  ServerHost = line.ServerHost;
  ServerPort = line.ServerPort;
  ShowRoomName(form, line.RoomName);
  ProxyType = line.ProxyType;
  ProxyHost = line.ProxyHost;
  ProxyPort = line.ProxyPort;
  ProxyUser = line.ProxyUser;
  proxyUserLen = static_cast<std::uint8_t>(line.ProxyUser.size());
  ProxyPass = line.ProxyPass;
  proxyPassLen = static_cast<std::uint8_t>(line.ProxyPass.size());
  customLobbyOn = line.customLobbyOn;
  GameCaption = line.GameCaption;
  Prop_swicth = line.Prop_swicth;
  Prop_InitArg = line.Prop_InitArg;
  return line;
}

void ApplyLobbyMode(MainFormWindow& form, const CommandLine& line) {
  if (customLobbyOn != 0) {
    form.Caption = GameCaption;
    turnSeconds = kCustomLobbyTurnSeconds;
  }
  lobbyCaption = line.lobbyCaption;  // field 12 in custom-lobby mode, else the default caption
}

// The client's bus window under the window's caption; the lobby's messages reach subwndproc.
void TakeLobbyMessages(MainFormWindow& form) {
  auto window = std::make_unique<bus::Window>(form.Caption());
  window->onRestore = [&form] { form.WindowState = 0; };
  window->onMinimise = [&form] { form.WindowState = 1; };
  window->onClose = [&form] { form.Unload(); };
  window->Listen();
  OldWndProc = window->SetWindowProc(subwndproc);
  Services().clientWindow = std::move(window);
}

void RunStartup(MainFormWindow& form, const QString& text) {
  ResetBuffers();
  RefuseSecondCopy();
  ResetChrome(form);
  const int screenWidth = ui::Screen.WidthPixels();
  const int screenHeight = ui::Screen.HeightPixels();
  SizeWindowAlong(form, kVertical, screenHeight, ui::Screen.Height());
  SizeWindowAlong(form, kHorizontal, screenWidth, ui::Screen.Width());
  if (screenHeight > kTableHeight && screenWidth <= kTableWidth)
    DrawSkin(form);  // the frame and the title controls at the final width
  ChooseScale(form, screenWidth, screenHeight);
  ResetLinkState();
  StartSound();
  ResetSeatChange();
  InitImageId(scaleX);
  InitTableLayout();
  ResetHandState();
  CommandLine line = ReadCommandLine(form, text);
  form.Sysmsg(0).Clear();
  form.Sysmsg(0).AddItem(QStringLiteral("正在连接服务器..."));
  SetTimerBongEnabled(false);
  directRecv = -1;
  loginBuf = LoginFrame(Prop_Account, Prop_Credential);
  KeepLoginFrame(loginBuf);
  line.LoginTicket.clear();  // only Prop_Credential and the login frame keep it
  ConnectToServer();
  ApplyLobbyMode(form, line);
  RestoreLobby();
  form.Show();
  InitTableLayout2();
  custom(0).Seat = 0;
  reconnected = 0;
  sessionOver = 0;
  TakeLobbyMessages(form);
}

}  // namespace

void UseSmallTable(MainFormWindow& form) {
  form.Pic1.Picture = ui::Picture();
  form.Pic1.PaintPicture(form.Pic2.Picture, 0, 0, form.Pic2.Width, form.Pic2.Height);
  form.Pic1.ZOrder(1);
  form.Host.Move(6, 192);
  form.Zhuang.Move(45, 192);
  form.Time_Img.Move(6, 223);
  form.Number.Move(53, 224);
  form.Sysmsg(0).FontSize = 8;
  form.Sysmsg(1).FontSize = 8;
}

void ChooseScale(MainFormWindow& form, int screenWidth, int screenHeight) {
  if (screenHeight >= kTableHeight && screenWidth >= kTableWidth) {
    scaleY = kFullScale;
    scaleX = kFullScale;
    return;
  }
  scaleY = kSmallScale;
  scaleX = kSmallScale;
  UseSmallTable(form);
}

void InstallStartup() {
  MainFormWindow::SetLoadHandler(MainForm_Load);
  MainFormWindow::SetResizeHandler(MainForm_Resize);
  MainFormWindow::SetUnloadHandler(MainForm_Unload);
}

void MainForm_Load(MainFormWindow& form) {
  const QString text = ui::Command();
  // Known before anything can restore the lobby's window, so early failures restore the right one.
  lobbyCaption = LobbyCaptionOf(text);
  SetUpServices(form);
  try {
    RunStartup(form, text);
  } catch (const vb::ProgramEnded&) {
    throw;
  } catch (const std::exception& error) {
    vb::WriteErrorExitLine(vb::ExitCode::StartupFailure, "MainForm_Load", &error);
    StartupFailureExit();
  }
  StartInputSeam();
  WriteStateDump();
}

void MainForm_Resize(MainFormWindow& form) {
  if (form.WindowState == 1) {
    for (ui::Form* box : SpeakBoxForms()) box->Hide();
    return;
  }
  form.Window().raise();
  form.Window().activateWindow();
  if (bossHidden != 0) {
    turnSeconds = TakeSavedTurnSeconds(kTurnSeconds);
    bossHidden = 0;
  }
  MinimiseLobby();
  timeoutCount = 0;
  if (Prop_GameDllState > 0) FixBuffPos();
  if (handCount > 0) {
    for (frmSpeakBoxForm* box : SpeakBoxForms()) {
      box->tmrFadeIn.Enabled = false;
      SetAlpha(*box, 0);
      box->Hide();
      SetTopMost(*box, true);
    }
  }
}

void MainForm_Unload(MainFormWindow&) {
  if (bus::Window* window = ClientWindow()) window->SetWindowProc(OldWndProc);
  if (SoundOn != 0) StopSound();
  ui::UnloadForms({"frmExit", "frmOtherExit", "frmReconnect", "Hero", "VosSet", "huifu",
                   "Information", "Score", "Talk"});
  for (ui::Form* box : SpeakBoxForms()) box->Unload();
  if (Prop_GameDllState > 0) ExitProp(1);
  ReleasePropObject();
  vb::EndProgram(vb::ExitCode::Normal);
}

bus::Window* ClientWindow() { return Services().clientWindow.get(); }

}  // namespace morvast
