// Module variables in the state dump by name and address: a table of fields, each name written
// once.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <variant>

#include "platform/vb/vb_array.h"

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

// The rows of a two-index array, each a list of numbers.
template <typename T, long Lo1, long Hi1, long Lo2, long Hi2>
QJsonArray DumpRows(const vb::VbArray2<T, Lo1, Hi1, Lo2, Hi2>& values) {
  QJsonArray rows;
  for (long i = Lo1; i <= Hi1; ++i) {
    QJsonArray row;
    for (long j = Lo2; j <= Hi2; ++j) row.append(static_cast<double>(values(i, j)));
    rows.append(row);
  }
  return rows;
}

}  // namespace morvast
