/*
 * Turns text into a positive speed factor, with 1 for whatever it cannot use whole.
 */
#include "platform/vbtime/time_scale.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace timescale {

namespace {

constexpr std::string_view kBlanks = " \t\n\v\f\r";

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);
}

}  // namespace

// std::from_chars reads in the C locale always, never the one the application has set.
double Parse(const char* text) {
  std::string_view number = Trimmed(text != nullptr ? text : "");
  // std::from_chars takes a minus but no plus. Only one plus is dropped, so "++2" still fails and
  // gives 1.
  if (number.starts_with('+')) number.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // Parsing must reach the end: "1,5" stops at the comma after reading 1, so it counts as
  // malformed.
  const bool whole = error == std::errc() && end == number.data() + number.size();
  return whole && !number.empty() && std::isfinite(value) && value > 0 ? value : 1.0;
}

double FromEnvironment() { return Parse(std::getenv("MORVAST_TIME_SCALE")); }

}  // namespace timescale
