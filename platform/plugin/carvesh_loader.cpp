// The plug-in folder rule and the creation sequence.
#include "platform/plugin/carvesh_loader.h"

#include <QDir>
#include <QFileInfo>

#include "platform/plugin/abi_carvesh.h"
#include "platform/plugin/opened_library.h"

namespace plugin {
namespace {

const char kMainLibrary[] = "Carvesh.so";
const char* const kHelperLibraries[] = {"VNSHOW.so", "Doltrim.so"};

// Each text completes the sentence "the plug-in library is ..." that Create raises. The switch has
// no default label, so a compiler can warn about an enumerator added later; the last return covers
// a value outside the enumeration.
const char* RefusalText(LibraryRefusal refusal) {
  switch (refusal) {
    case LibraryRefusal::None:
      return "accepted";
    case LibraryRefusal::NotAbsolute:
      return "not at an absolute path";
    case LibraryRefusal::NotAFile:
      return "missing";
    case LibraryRefusal::NotLoadable:
      return "not loadable";
    case LibraryRefusal::NoEntry:
      return "without its entry";
    case LibraryRefusal::EntryFailed:
      return "refused by its entry";
    case LibraryRefusal::WrongVersion:
      return "of another version";
    case LibraryRefusal::TableTooSmall:
      return "with a short table";
    case LibraryRefusal::MandatoryMissing:
      return "without a mandatory member";
  }
  return "refused";
}

}  // namespace

CarveshLoader::CarveshLoader(QString appPath) : appPath_(std::move(appPath)) {}

// The cleaning works on the text alone and leaves a relative folder relative, so callers test
// appPath_ themselves.
QString CarveshLoader::ToolsFile(const QString& fileName) const {
  return QDir::cleanPath(appPath_ + "/plugin/tools/" + fileName);
}

QString CarveshLoader::LibraryPath() const { return ToolsFile(kMainLibrary); }

bool CarveshLoader::LibraryPresent() const {
  return QDir::isAbsolutePath(appPath_) && QFileInfo(LibraryPath()).isFile();
}

void CarveshLoader::Register(const QString& fileName) {
  if (QDir::isAbsolutePath(appPath_) && QFileInfo(ToolsFile(fileName)).isFile())
    registered_.append(fileName);
}

std::unique_ptr<Carvesh> CarveshLoader::Create() {
  // Noted before the opening, so a main file that is present but refused stays in Registered()
  // after the raise, without the helpers.
  Register(kMainLibrary);
  // A relative folder is passed on as an empty path, which Open refuses as NotAbsolute; the error
  // then reads "the plug-in library is not at an absolute path".
  const OpenedLibrary::Opened opened =
      OpenedLibrary::Open(QDir::isAbsolutePath(appPath_) ? LibraryPath() : QString());
  if (!opened.library)
    vb::Raise(vb::ErrorNumber::ObjectNotCreated,
              std::string("the plug-in library is ") + RefusalText(opened.refusal));
  auto carvesh = std::make_unique<AbiCarvesh>(opened.library);
  // Reached only once the object exists.
  for (const char* helper : kHelperLibraries) Register(helper);
  return carvesh;
}

}  // namespace plugin
