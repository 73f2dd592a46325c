// Module variables in the state dump by name and address: a table of fields, each name written
// once.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <variant>

namespace morvast {

struct DumpField {
  const char* name;
  std::variant<const bool*, const std::uint8_t*, const std::int16_t*, const std::int32_t*,
               const long*, const double*, const QString*>
      address;
};

// {name: value} for every field, read at the moment of the call.
QJsonObject DumpFields(std::initializer_list<DumpField> fields);

// The elements of an array (numbers, flags or texts), in order.
template <typename Array>
QJsonArray DumpList(const Array& values) {
  QJsonArray list;
  for (const auto& value : values) list.append(value);
  return list;
}

}  // namespace morvast
