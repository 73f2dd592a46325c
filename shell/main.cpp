// The morvast executable: starts Qt, loads the table window (whose load handler runs the whole
// start-up) and runs the event loop. The program ends through vb::EndProgram with the code of its
// cause.
#include <QApplication>

#include "ground/main_form.h"
#include "shell/composition_root.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  morvast::ComposePeers();
  morvast::InstallStartup();
  morvast::MainForm.Get();
  return QApplication::exec();
}
