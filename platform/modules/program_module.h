// The program's own modules: shared libraries holding what is too heavy to load at start (the web
// engine, the sound library), loaded on first use from <program folder>/modules by absolute path,
// never from a search path. Each is a Qt plug-in whose root object offers one interface. GUI thread
// only.
#pragma once

#include <QObject>
#include <QString>

namespace modules {

// <folder of the running executable>/modules/<name>.so (the real program folder, not App.Path).
QString ProgramModulePath(const QString& name);

// The root object of the module at `path`, loaded the first time it is asked for and kept to the
// end of the program; null (with one warning naming the path and the reason) when the module is
// missing, not loadable or has no root object.
QObject* ModuleObject(const QString& path);

// The module's root object as `Interface` (declared with Q_DECLARE_INTERFACE); null when the
// module cannot be loaded or offers another interface.
template <typename Interface>
Interface* ModuleInterface(const QString& path) {
  return qobject_cast<Interface*>(ModuleObject(path));
}

}  // namespace modules
