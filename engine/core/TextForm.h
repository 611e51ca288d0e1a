// Culture-independent text forms of values, for log lines, labels, content and arguments.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// "True" or "False".
std::string FormatBool(bool value);
// The shortest text that reads back to the same value, with '.' whatever the C locale: fixed
// notation for magnitudes in [1e-5, 1e15), otherwise exponent form ("1e+20"); "NaN",
// "Infinity", "-Infinity".
std::string FormatFloat(float value);
std::string FormatDouble(double value);

// ASCII letters only change; other bytes (UTF-8 included) are kept.
std::string ToLowerInvariant(std::string_view text);
std::string ToUpperInvariant(std::string_view text);

// The whole text must be the number: an optional sign ('+' or '-'), no spaces, nothing after
// it, within range. On false `out` is untouched.
bool ParseInt(std::string_view text, int& out);
bool ParseInt(std::string_view text, int64_t& out);
// Decimal or exponent form, or what FormatFloat writes for NaN and the infinities.
bool ParseFloat(std::string_view text, float& out);
bool ParseDouble(std::string_view text, double& out);

}  // namespace engine
