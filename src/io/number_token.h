#pragma once

#include <string>

// Whether a number token may start with '+' as well as '-'.
enum class LeadingPlus { Allowed, Refused };

// True for an optional sign followed by one or more digits, nothing else.
bool looksLikeInteger(const std::string& token, LeadingPlus plus);
// True for a decimal number: [sign] (digits [. [digits]] | . digits) [(e|E) [sign] digits].
// Keeps out what strtof would also take: hex floats, "inf", "nan".
bool looksLikeDecimal(const std::string& token, LeadingPlus plus);
