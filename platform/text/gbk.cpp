#include "platform/text/gbk.h"

#include <iconv.h>

#include <array>

namespace text {
namespace {

constexpr char kUnmapped = '?';

// One converter each way, opened on first use and kept for the run (one thread). When the system
// lacks GBK the descriptor stays invalid and every non-ASCII character converts to "?".
class Converter {
 public:
  Converter(const char* to, const char* from) : descriptor_(iconv_open(to, from)) {}
  ~Converter() {
    if (valid()) iconv_close(descriptor_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts one character's bytes; returns the output length, or 0 when it has no conversion.
  std::size_t Convert(const char* in, std::size_t inSize, char* out, std::size_t outSize) {
    if (!valid()) return 0;
    char* input = const_cast<char*>(in);  // iconv's interface; the input is not written
    char* output = out;
    std::size_t inLeft = inSize;
    std::size_t outLeft = outSize;
    const std::size_t result = iconv(descriptor_, &input, &inLeft, &output, &outLeft);
    if (result == static_cast<std::size_t>(-1) || inLeft != 0) {
      iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
      return 0;
    }
    return outSize - outLeft;
  }

 private:
  bool valid() const { return descriptor_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t descriptor_;
};

Converter& Encoder() {
  static Converter converter("GBK", "UTF-32LE");
  return converter;
}

Converter& Decoder() {
  static Converter converter("UTF-32LE", "GBK");
  return converter;
}

bool IsTrailByte(uint8_t byte) { return byte >= 0x40 && byte <= 0xFE && byte != 0x7F; }

// The bytes of the character that starts at `at`: 2 for a lead byte followed by a trail byte or a
// zero, else 1.
std::size_t CharacterLength(const uint8_t* bytes, std::size_t size, std::size_t at) {
  if (!IsGbkLeadByte(bytes[at]) || at + 1 >= size) return 1;
  const uint8_t next = bytes[at + 1];
  return next == 0 || IsTrailByte(next) ? 2 : 1;
}

// The GBK form of one code point as a number: below 0x100 one byte, else lead * 256 + trail.
uint16_t EncodeWithIconv(char32_t character) {
  const std::array<char, 4> in = {
      static_cast<char>(character & 0xFF), static_cast<char>((character >> 8) & 0xFF),
      static_cast<char>((character >> 16) & 0xFF), static_cast<char>((character >> 24) & 0xFF)};
  std::array<char, 8> out{};
  const std::size_t size = Encoder().Convert(in.data(), in.size(), out.data(), out.size());
  if (size == 1) return static_cast<uint8_t>(out[0]);
  if (size == 2)
    return static_cast<uint16_t>(static_cast<uint8_t>(out[0]) << 8 | static_cast<uint8_t>(out[1]));
  return static_cast<uint8_t>(kUnmapped);
}

// Conversions are looked up once per character and kept: 0 marks one not looked up yet (no
// character outside ASCII converts to 0). GBK maps only characters of the basic plane.
uint16_t Encode(char32_t character) {
  if (character < 0x80) return static_cast<uint16_t>(character);
  if (character > 0xFFFF) return static_cast<uint8_t>(kUnmapped);
  static std::array<uint16_t, 0x10000> known{};
  uint16_t& entry = known[character];
  if (entry == 0) entry = EncodeWithIconv(character);
  return entry;
}

void AppendGbk(char32_t character, QByteArray& out) {
  const uint16_t encoded = Encode(character);
  if (encoded > 0xFF) out.append(static_cast<char>(encoded >> 8));
  out.append(static_cast<char>(encoded & 0xFF));
}

char16_t DecodeWithIconv(const uint8_t* bytes, std::size_t size) {
  std::array<char, 8> out{};
  const std::size_t length =
      Decoder().Convert(reinterpret_cast<const char*>(bytes), size, out.data(), out.size());
  if (length != 4 || out[2] != 0 || out[3] != 0) return kUnmapped;
  return static_cast<char16_t>(static_cast<uint8_t>(out[1]) << 8 | static_cast<uint8_t>(out[0]));
}

// The character of one GBK character of one or two bytes, "?" when it has none.
char16_t Decode(const uint8_t* bytes, std::size_t size) {
  if (size != 2) return DecodeWithIconv(bytes, size);
  static std::array<char16_t, 126 * 256> known{};
  char16_t& entry = known[static_cast<std::size_t>(bytes[0] - 0x81) * 256 + bytes[1]];
  if (entry == 0) entry = DecodeWithIconv(bytes, size);
  return entry;
}

// Calls `visit` with each code point of a UTF-16 text; a lone surrogate is passed as itself.
template <typename Visit>
void ForEachCodePoint(const QString& text, Visit&& visit) {
  const qsizetype size = text.size();
  for (qsizetype i = 0; i < size; ++i) {
    const QChar unit = text[i];
    if (unit.isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate()) {
      visit(QChar::surrogateToUcs4(unit, text[i + 1]));
      ++i;
    } else {
      visit(static_cast<char32_t>(unit.unicode()));
    }
  }
}

}  // namespace

QByteArray ToGbk(const QString& text) {
  QByteArray out;
  out.reserve(text.size() * 2);
  ForEachCodePoint(text, [&out](char32_t character) { AppendGbk(character, out); });
  return out;
}

int GbkWidth(char32_t character) { return Encode(character) > 0xFF ? 2 : 1; }

QString FromGbkField(const uint8_t* bytes, std::size_t size) {
  QString out;
  if (bytes == nullptr) return out;
  out.reserve(static_cast<qsizetype>(size));
  std::size_t i = 0;
  while (i < size && bytes[i] != 0) {
    const std::size_t length = CharacterLength(bytes, size, i);
    if (length == 2 && bytes[i + 1] == 0) {
      out.append(QChar(kUnmapped));
    } else if (bytes[i] < 0x80) {
      out.append(QChar(bytes[i]));
    } else if (length == 1 && IsGbkLeadByte(bytes[i])) {
      out.append(QChar(kUnmapped));  // a lone lead byte: at the end, or before a non-trail byte
    } else {
      out.append(QChar(Decode(&bytes[i], length)));
    }
    i += length;
  }
  return out;
}

QString FromGbkField(const QByteArray& bytes) {
  return FromGbkField(reinterpret_cast<const uint8_t*>(bytes.constData()),
                      static_cast<std::size_t>(bytes.size()));
}

QChar FromGbkPair(uint8_t first, uint8_t second) {
  if (!IsGbkLeadByte(first) || !IsTrailByte(second)) return QChar(kUnmapped);
  const std::array<uint8_t, 2> pair = {first, second};
  return QChar(Decode(pair.data(), pair.size()));
}

std::size_t GbkCutLength(const QByteArray& bytes, std::size_t limit) {
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
  const std::size_t size = static_cast<std::size_t>(bytes.size());
  std::size_t boundary = 0;
  while (boundary < size) {
    const std::size_t next = boundary + CharacterLength(data, size, boundary);
    if (next > limit) break;
    boundary = next;
  }
  return boundary;
}

QByteArray ToAnsiBytes(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  ForEachCodePoint(text, [&out](char32_t character) {
    out.append(character <= 0xFF ? static_cast<char>(character) : kUnmapped);
  });
  return out;
}

}  // namespace text
