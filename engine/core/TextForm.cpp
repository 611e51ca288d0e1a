/*
 * Turns bools, whole numbers and reals into text and back with std::to_chars and std::from_chars,
 * which ignore the C locale. The typed functions at the end are thin entries to the templates
 * above, so a float is rounded and printed as a float, never by way of double. Both parsers strip
 * a leading plus first and write their result only on success.
 */
#include "core/TextForm.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

template <typename T>
std::string FormatReal(T value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  T magnitude = std::fabs(value);
  // Zero needs its own test: it lies below 1e-5 and would otherwise come out as "0e+00".
  bool fixed = magnitude == 0 || (magnitude >= T(1e-5) && magnitude < T(1e15));
  auto result = fixed ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed)
                      : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  return std::string(buf, result.ptr);
}

// from_chars takes no '+'; a second sign after it must still fail.
std::string_view WithoutPlus(std::string_view text) {
  // "+5" becomes "5", while "+-5" and a lone "+" stay whole and fail, since from_chars stops at
  // the plus.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') {
    return text.substr(1);
  }
  return text;
}

template <typename T>
bool ParseWhole(std::string_view text, T& out) {
  text = WithoutPlus(text);
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops quietly at the first foreign character, so "12a" is caught by the end test;
  // overflow is caught by ec.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return false;
  out = value;
  return true;
}

template <typename T>
bool ParseReal(std::string_view text, T& out) {
  text = WithoutPlus(text);
  if (text.empty()) return false;
  T value{};
  auto [end, ec] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  out = value;
  return true;
}

}  // namespace

std::string FormatBool(bool value) { return value ? "True" : "False"; }
std::string FormatFloat(float value) { return FormatReal(value); }
std::string FormatDouble(double value) { return FormatReal(value); }

std::string ToLowerInvariant(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string ToUpperInvariant(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

bool ParseInt(std::string_view text, int& out) { return ParseWhole(text, out); }
bool ParseInt(std::string_view text, int64_t& out) { return ParseWhole(text, out); }
bool ParseFloat(std::string_view text, float& out) { return ParseReal(text, out); }
bool ParseDouble(std::string_view text, double& out) { return ParseReal(text, out); }

}  // namespace engine
