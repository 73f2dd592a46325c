/*
 * Turns a table of named variable addresses into one JSON object: DumpFields visits each address,
 * and the ValueAt overload for its pointer type reads the variable.
 */
#include "ground/dump_fields.h"

#include <QJsonValue>

namespace morvast {
namespace {

QJsonValue ValueAt(const bool* v) { return *v; }
QJsonValue ValueAt(const std::uint8_t* v) { return *v; }
QJsonValue ValueAt(const std::int16_t* v) { return *v; }
QJsonValue ValueAt(const std::int32_t* v) { return *v; }
// QJsonValue has no constructor for long, so without the cast the choice between its number
// constructors is ambiguous.
QJsonValue ValueAt(const long* v) { return static_cast<qint64>(*v); }
QJsonValue ValueAt(const double* v) { return *v; }
QJsonValue ValueAt(const QString* v) { return *v; }

}  // namespace

QJsonObject DumpFields(std::initializer_list<DumpField> fields) {
  QJsonObject object;
  for (const DumpField& field : fields) {
    object.insert(QLatin1String(field.name),
                  std::visit([](auto address) { return ValueAt(address); }, field.address));
  }
  return object;
}

}  // namespace morvast
