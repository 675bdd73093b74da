// Regular expressions of the time model: Perl syntax, Boost's engine, character classes of
// the classic "C" locale (so that "\s" never takes a byte of a UTF-8 sequence, whatever
// the process locale is). Compiling and matching never throw: an expression that does not
// compile, or a match the engine gives up on as too complex, counts as "no match".
// Compiled expressions are immutable and may be shared between threads.
#pragma once

#include <memory>
#include <string>

#include <boost/regex.hpp>

namespace zt::timemodel {

using NarrowRegex = boost::regex;
using WideRegex = boost::wregex;

// Null when the pattern does not compile.
std::shared_ptr<const NarrowRegex> compileNarrow(const std::string& pattern);
std::shared_ptr<const WideRegex> compileWide(const std::wstring& pattern);

// The same through a small process-wide cache keyed by the pattern text, so that a
// caller that runs often (the paragraph-time computation) compiles each pattern once.
std::shared_ptr<const NarrowRegex> cachedNarrow(const std::string& pattern);

// The whole text must match. False on any engine error.
bool safeMatch(const char* begin, const char* end, boost::cmatch& what, const NarrowRegex& re);
bool safeMatch(const char* begin, const char* end, const NarrowRegex& re);

// Leftmost match at or after begin; false on any engine error.
bool safeSearch(const char* begin, const char* end, boost::cmatch& what, const NarrowRegex& re,
                boost::match_flag_type flags = boost::match_default);
bool safeSearch(const wchar_t* begin, const wchar_t* end, boost::wcmatch& what,
                const WideRegex& re, boost::match_flag_type flags = boost::match_default);

// Makes sure the engine's own process-wide tables exist. Objects that run regular
// expressions from their destructors (by joining worker threads) call this before they
// are constructed, so that those tables outlive them.
void warmUpRegexEngine();

}  // namespace zt::timemodel
