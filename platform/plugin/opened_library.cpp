// Opening and checking the plug-in library.
#include "platform/plugin/opened_library.h"

#include <dlfcn.h>

#include <QDir>
#include <QFileInfo>

namespace plugin {
namespace {

// A null in a member not named here does not refuse the library.
bool MandatoryPresent(const CarveshApi& api) {
  return api.create && api.destroy && api.release && api.initdll && api.check_send_buff &&
         api.get_send_buff && api.set_userinfo && api.get_score_info && api.init_exit;
}

LibraryRefusal CheckTable(CarveshEntry entry, CarveshApi& api) {
  // Cleared first, so a member the entry does not fill reads as null below. The size goes in as
  // the host's and is compared again after the call.
  api = CarveshApi{};
  api.size = sizeof(CarveshApi);
  if (entry(CARVESH_ABI_VERSION, &api) != CARVESH_OK) return LibraryRefusal::EntryFailed;
  if (api.abi_version != CARVESH_ABI_VERSION) return LibraryRefusal::WrongVersion;
  if (api.size < sizeof(CarveshApi)) return LibraryRefusal::TableTooSmall;
  if (!MandatoryPresent(api)) return LibraryRefusal::MandatoryMissing;
  return LibraryRefusal::None;
}

}  // namespace

OpenedLibrary::Opened OpenedLibrary::Open(const QString& path) {
  // An empty path also ends here. dlopen would search for a name without a slash.
  if (!QDir::isAbsolutePath(path)) return {nullptr, LibraryRefusal::NotAbsolute};
  if (!QFileInfo(path).isFile()) return {nullptr, LibraryRefusal::NotAFile};
  // RTLD_NOW makes an unresolved function fail here as NotLoadable, not at a later call.
  void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return {nullptr, LibraryRefusal::NotLoadable};
  auto entry = reinterpret_cast<CarveshEntry>(dlsym(handle, CARVESH_ENTRY_NAME));
  if (!entry) {
    dlclose(handle);
    return {nullptr, LibraryRefusal::NoEntry};
  }
  CarveshApi api;
  LibraryRefusal refusal = CheckTable(entry, api);
  if (refusal != LibraryRefusal::None) {
    dlclose(handle);
    return {nullptr, refusal};
  }
  // The constructor is private, so make_shared cannot be used. From here the destructor owns the
  // handle.
  return {std::shared_ptr<const OpenedLibrary>(new OpenedLibrary(handle, api)),
          LibraryRefusal::None};
}

// Function pointers copied out of api() are invalid after this.
OpenedLibrary::~OpenedLibrary() { dlclose(handle_); }

}  // namespace plugin
