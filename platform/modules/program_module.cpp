#include "platform/modules/program_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>
#include <map>
#include <memory>

namespace modules {
namespace {

// The loader of every module asked for, by path (null for a path refused); never unloaded, as code
// from a module may still run at the end of the program.
std::map<QString, std::unique_ptr<QPluginLoader>>& Loaders() {
  static auto* const loaders = new std::map<QString, std::unique_ptr<QPluginLoader>>();
  return *loaders;
}

std::unique_ptr<QPluginLoader> Load(const QString& path) {
  if (!QDir::isAbsolutePath(path)) {
    qWarning("module %s not loaded: not an absolute path", qPrintable(path));
    return nullptr;
  }
  auto loader = std::make_unique<QPluginLoader>(path);
  if (!loader->load()) {
    qWarning("module %s not loaded: %s", qPrintable(path), qPrintable(loader->errorString()));
    return nullptr;
  }
  return loader;
}

}  // namespace

QString ProgramModulePath(const QString& name) {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/modules/") + name +
         QStringLiteral(".so");
}

QObject* ModuleObject(const QString& path) {
  auto [entry, added] = Loaders().try_emplace(path);
  if (added) entry->second = Load(path);
  return entry->second ? entry->second->instance() : nullptr;
}

}  // namespace modules
