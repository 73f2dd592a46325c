// The picture generator: draws every picture of the catalog and writes it as GIF, with a Qt
// resource file listing them, into the folder given as the only argument. The same input gives the
// same bytes.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

#include "resources/art/catalog.h"
#include "resources/art/gif_writer.h"
#include "resources/art/style.h"

namespace {

int Fail(const QString& message) {
  std::fprintf(stderr, "picture generator: %s\n", qPrintable(message));
  return 1;
}

// Qt's resource compiler takes the listed paths relative to the list file, so the file goes into
// the output folder itself, above "gif" and "design".
bool WriteQrc(const QString& folder) {
  QFile file(folder + QStringLiteral("/morvast_pictures.qrc"));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  QTextStream out(&file);
  out << "<RCC>\n  <qresource prefix=\"/morvast\">\n";
  for (const morvast::art::PictureSpec& spec : morvast::art::Catalog())
    out << "    <file>" << morvast::art::ResourceFileName(spec) << "</file>\n";
  out << "  </qresource>\n</RCC>\n";
  // The text stream buffers its output, so a failed write shows in file.error() only after the
  // flush.
  out.flush();
  return file.error() == QFile::NoError;
}

}  // namespace

int main(int argc, char** argv) {
  // The platform is chosen when QGuiApplication is built, so this has to come before it. It lets
  // the program run without a display, and a value already set is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) return Fail(QStringLiteral("usage: morvast_picture_generator <output folder>"));
  // Checked before anything is drawn, so without the font the run ends with no picture written.
  if (!morvast::art::LoadArtFont())
    return Fail(QStringLiteral("WenQuanYi Micro Hei could not be loaded"));
  const QString folder = QString::fromLocal8Bit(argv[1]);
  // WriteGif creates no folders, so both must exist first; mkpath also succeeds when they already
  // do.
  for (const char* sub : {"gif", "design"})
    if (!QDir().mkpath(folder + QLatin1Char('/') + QLatin1String(sub)))
      return Fail(QStringLiteral("cannot create %1").arg(folder));
  // The first failure ends the run with exit code 1. Pictures written before it stay, but the
  // resource list is not written.
  for (const morvast::art::PictureSpec& spec : morvast::art::Catalog()) {
    const QString path = folder + QLatin1Char('/') + morvast::art::ResourceFileName(spec);
    QString error;
    if (!morvast::art::WriteGif(morvast::art::Render(spec), spec.transparent, path, &error))
      return Fail(QStringLiteral("%1: %2").arg(path, error));
  }
  if (!WriteQrc(folder)) return Fail(QStringLiteral("cannot write the resource list"));
  return 0;
}
