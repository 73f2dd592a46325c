/*
 * Keeps one 64-bit Mersenne Twister engine for the program, built and seeded on first use. A seed
 * found in the environment is remembered beside the engine, and while it is held Randomize leaves
 * the sequence alone.
 */
#include "platform/vb/rnd.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>

namespace vb {
namespace {

std::optional<uint64_t> SeedFromEnvironment() {
  const char* text = std::getenv("MORVAST_SEED");
  if (text == nullptr || *text == '\0') return std::nullopt;
  uint64_t seed = 0;
  const char* end = text + std::strlen(text);
  const auto result = std::from_chars(text, end, seed);
  // The whole text must be digits: "12x" parses 12 but stops at the x, so it is refused.
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;  // not a seed: ignored
  return seed;
}

struct Generator {
  Generator() { Start(); }
  void Start() {
    fixedSeed = SeedFromEnvironment();
    engine.seed(fixedSeed.value_or(std::random_device{}()));
  }
  std::mt19937_64 engine;
  std::optional<uint64_t> fixedSeed;
};

Generator& TheGenerator() {
  static Generator generator;
  return generator;
}

}  // namespace

float Rnd() {
  // 24 random bits are exactly representable in a float, so the result never rounds up to 1.
  constexpr float kScale = 1.0f / 16777216.0f;
  // The shift keeps the top 24 of 64 bits; all ones give 16777215 / 16777216, just under 1.
  return static_cast<float>(TheGenerator().engine() >> 40) * kScale;
}

void Randomize() {
  Generator& generator = TheGenerator();
  if (generator.fixedSeed) return;
  generator.engine.seed(std::random_device{}());
}

void ResetRandomForTests() { TheGenerator().Start(); }

}  // namespace vb
