#include "fuzz/support/fuzz_application.h"

#include <QApplication>
#include <memory>

#include "ground/main_form.h"
#include "shell/dump_contents.h"
#include "testkit/web/recording_web_panel.h"

// LeakSanitizer's suppressions for a target that draws text with Qt: fontconfig keeps the patterns
// of the fonts it has matched, unreachable, for the life of the process, which the fuzzer's leak
// check after an input would take for the target's leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace morvast::fuzz {

void StartApplication() {
  static int argc = 1;
  static char name[] = "morvast_fuzz";
  static char* argv[] = {name, nullptr};
  static QApplication* app = nullptr;  // lives as long as the process
  if (app) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
  app = new QApplication(argc, argv);
  MainFormWindow::SetWebPanelFactory(
      [](QWidget&) { return std::make_unique<testkit::RecordingWebPanel>(); });
  AddStateDumpContents();
}

}  // namespace morvast::fuzz
