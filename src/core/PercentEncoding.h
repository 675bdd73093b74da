// Percent-encoding of bytes for links and query values: ASCII letters and digits and the
// given punctuation stay, every other byte becomes "%" and two upper-case hex digits.
#pragma once

#include <string>

std::string percentEncode(const std::string& bytes, const std::string& keptPunctuation);
