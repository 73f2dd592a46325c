// Start-up and shutdown: the table window's load handler runs the whole start-up in its fixed order
// (single copy, window size and scale, state, sound, pictures, layout, the lobby's command line,
// the login frame, the connection, the lobby restored, the window shown, the lobby's messages
// taken); its resize and unload handlers. Any run-time error of start-up shows "游戏启动失败！",
// restores the lobby's window and ends the program (ExitCode::StartupFailure).
#pragma once

#include <QString>
#include <cstdint>

namespace bus {
class Window;
}

namespace morvast {

class MainFormWindow;

// The command line's values start-up stores are module Data (ground/data.h); the credential
// is kept only in Prop_Credential and the login frame.

// Makes the start-up sequence MainForm's load handler; the first touch of MainForm then runs it.
void InstallStartup();

// The 800 x 600 table picture replaces the background and a few controls in Pic1 get their
// small-screen places (pixels, not scaled).
void UseSmallTable(MainFormWindow& form);

// The layout scale for a screen of that size in pixels: scaleX and scaleY full (1.0) from the
// table's 1024 x 768 on, else small (0.78125) with UseSmallTable.
void ChooseScale(MainFormWindow& form, int screenWidth, int screenHeight);

// The handlers of the table window.
void MainForm_Load(MainFormWindow& form);
void MainForm_Resize(MainFormWindow& form);
[[noreturn]] void MainForm_Unload(MainFormWindow& form);

// The client's own window on the lobby bus, listening under the window's caption from the last
// step of start-up on; null before.
bus::Window* ClientWindow();

}  // namespace morvast
