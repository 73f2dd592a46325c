// One opened plug-in library: loaded by absolute path, its entry called and its function table
// checked. The library stays loaded as long as any holder of the shared pointer lives.
#pragma once

#include <QString>
#include <memory>

#include "platform/plugin/carvesh_abi.h"

namespace plugin {

enum class LibraryRefusal {
  None,
  NotAbsolute,       // the path is relative: it would depend on the current directory
  NotAFile,          // missing, or not a regular file
  NotLoadable,       // the dynamic loader refused it
  NoEntry,           // it does not export CARVESH_ENTRY_NAME
  EntryFailed,       // the entry returned a failure
  WrongVersion,      // the table reports another ABI version
  TableTooSmall,     // the table is smaller than the host's CarveshApi
  MandatoryMissing,  // a mandatory entry is null
};

class OpenedLibrary {
 public:
  struct Opened {
    std::shared_ptr<const OpenedLibrary> library;  // null when refused
    LibraryRefusal refusal = LibraryRefusal::None;
  };

  // Opens the file at the absolute `path` (RTLD_NOW | RTLD_LOCAL; never a search path).
  static Opened Open(const QString& path);

  ~OpenedLibrary();
  OpenedLibrary(const OpenedLibrary&) = delete;
  OpenedLibrary& operator=(const OpenedLibrary&) = delete;

  const CarveshApi& api() const { return api_; }

 private:
  OpenedLibrary(void* handle, const CarveshApi& api) : handle_(handle), api_(api) {}
  void* handle_;
  CarveshApi api_;
};

}  // namespace plugin
