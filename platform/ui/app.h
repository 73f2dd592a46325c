// The application and the screen as the program sees them, and message boxes.
#pragma once

#include <QSize>
#include <QString>
#include <optional>

namespace ui {

struct Application {
  // The program's folder: $MORVAST_APP_PATH, else the executable's folder.
  QString Path() const;
  // True when another process of the program holds the instance lock (a lock file in the bus
  // directory, taken on the first call and held for the life of the process). False when the
  // bus directory cannot be made.
  bool PrevInstance() const;
};
inline constexpr Application App{};

// All arguments after the program name, joined by single spaces.
QString Command();

struct ScreenInfo {
  // $MORVAST_SCREEN (WIDTHxHEIGHT pixels) when well formed, else the primary screen.
  int WidthPixels() const;
  int HeightPixels() const;
  double Width() const { return WidthPixels() * 15.0; }  // twips
  double Height() const { return HeightPixels() * 15.0; }
  int TwipsPerPixelX() const { return 15; }
  int TwipsPerPixelY() const { return 15; }
};
inline constexpr ScreenInfo Screen{};

// Parses "WIDTHxHEIGHT" (positive decimal numbers, nothing else); nullopt when malformed.
std::optional<QSize> ParseScreenSize(const QString& text);

// VB's button sets and answers.
enum MsgBoxStyle : int {
  vbOKOnly = 0,
  vbOKCancel = 1,
  vbAbortRetryIgnore = 2,
  vbYesNoCancel = 3,
  vbYesNo = 4,
  vbRetryCancel = 5,
  vbCritical = 16,
  vbQuestion = 32,
  vbExclamation = 48,
  vbInformation = 64,
};
enum MsgBoxResult : int {
  vbOK = 1,
  vbCancel = 2,
  vbAbort = 3,
  vbRetry = 4,
  vbIgnore = 5,
  vbYes = 6,
  vbNo = 7
};

// A modal message box; returns the answer. With $MORVAST_MSGBOX_LOG set it appends
// "title<TAB>text\n" to that file (UTF-8; a line feed, carriage return or tab in either written as
// \n, \r, \t, so one box is one line) and answers OK at once.
int MsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = {});

}  // namespace ui
