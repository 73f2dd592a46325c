// The start-up benchmark's yardstick: the least a Qt Widgets program does to show a 1024 x 768
// window. Once the window's first frame is painted it creates the file its one argument names.
#include <QApplication>
#include <QFile>
#include <QWidget>

namespace {

class Window final : public QWidget {
 public:
  explicit Window(QString shownFile) : shownFile_(std::move(shownFile)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    if (shown_) return;
    shown_ = true;
    QFile(shownFile_).open(QIODevice::WriteOnly);
  }

 private:
  QString shownFile_;
  bool shown_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) return 2;
  Window window(QString::fromLocal8Bit(argv[1]));
  window.resize(1024, 768);
  window.show();
  return QApplication::exec();
}
