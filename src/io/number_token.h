#pragma once

#include "geometry/base/model_bounds.h"

#include <optional>
#include <string>

// Whether a number token may start with '+' as well as '-'.
enum class LeadingPlus { Allowed, Refused };

// True for an optional sign followed by one or more digits, nothing else.
bool looksLikeInteger(const std::string& token, LeadingPlus plus);
// True for a decimal number: [sign] (digits [. [digits]] | . digits) [(e|E) [sign] digits].
// Keeps out what strtof would also take: hex floats, "inf", "nan".
bool looksLikeDecimal(const std::string& token, LeadingPlus plus);

// The value of a token that looksLikeInteger; nothing when it lies beyond long long.
std::optional<long long> integerValue(const std::string& token);
// The nearest float to a token that looksLikeDecimal; nothing when it lies beyond the float
// range (a value too small for a float rounds towards zero instead).
std::optional<float> decimalValue(const std::string& token);

// Every number read from a file lies within the model range (kModelRange, geometry/model_bounds.h).

// True when |value| <= kModelRange (so never for infinity or NaN).
bool withinModelRange(float value);
// Reads a token that must be a decimal number within the model range into `value`; returns
// an empty string on success, otherwise the problem: "expected a number", "number too large
// for a float" or "outside -1000000..1000000".
std::string readModelNumber(const std::string& token, LeadingPlus plus, float& value);
