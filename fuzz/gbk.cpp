// GBK field decoding and encoding: any bytes decode, the decoded text encodes back to bytes that
// decode to the same text, a text of GBK characters survives encode then decode, and a cut never
// splits a character.
#include "platform/text/gbk.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

#include "fuzz/support/check.h"

namespace {

// The input's bytes read as UTF-16 code units, the text a player could type (no zero, which ends
// a field).
QString TypedText(const std::uint8_t* data, std::size_t size) {
  QString typed;
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    const char16_t unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    if (unit != 0) typed.append(QChar(unit));
  }
  return typed;
}

bool AllInGbk(const QString& text) {
  for (const char32_t character : text.toUcs4()) {
    if (character != U'?' && text::ToGbk(QStringView(QChar::fromUcs4(character)).toString()) == "?")
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString decoded = text::FromGbkField(data, size);
  const QByteArray encoded = text::ToGbk(decoded);
  MORVAST_FUZZ_CHECK(text::FromGbkField(encoded) == decoded);

  int width = 0;
  for (const char32_t character : decoded.toUcs4()) width += text::GbkWidth(character);
  MORVAST_FUZZ_CHECK(width == encoded.size());

  const QByteArray raw(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const std::size_t limit = size == 0 ? 0 : data[0] % (size + 1);
  const std::size_t cut = text::GbkCutLength(raw, limit);
  MORVAST_FUZZ_CHECK(cut <= limit);
  MORVAST_FUZZ_CHECK(text::GbkCutLength(raw.left(static_cast<qsizetype>(cut)), cut) == cut);

  const QString typed = TypedText(data, size);
  if (AllInGbk(typed)) MORVAST_FUZZ_CHECK(text::FromGbkField(text::ToGbk(typed)) == typed);
  return 0;
}
