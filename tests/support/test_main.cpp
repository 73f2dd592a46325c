// Entry of the client's tests: the table window's web panels record what they are asked to load; a
// test may install others before the window's first touch.
#include <memory>

#include "ground/main_form.h"
#include "testkit/web/recording_web_panel.h"
#include "tests/support/qt_test_run.h"

int main(int argc, char** argv) {
  return morvast::testing::RunQtTests(argc, argv, [] {
    morvast::MainFormWindow::SetWebPanelFactory(
        [](QWidget&) { return std::make_unique<testkit::RecordingWebPanel>(); });
  });
}
