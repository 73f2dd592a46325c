// Helper process of the application tests: prints "prev=<0|1>" and "command=<Command()>".
#include <QCoreApplication>
#include <cstdio>

#include "platform/ui/app.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::printf("prev=%d\ncommand=%s\n", ui::App.PrevInstance() ? 1 : 0,
              ui::Command().toUtf8().constData());
  return 0;
}
