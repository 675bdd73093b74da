// The time-stamp format as the time model reads it: a pattern in which "HH", "H", "MM",
// "M", "SS", "S", "mmm", "mm" and "m" are tokens and every other character is literal.
// A run of one letter is cut into tokens from the left, longest token first ("HHH" is
// "HH" then "H"). Internal to src/timemodel: the public operations are the free functions
// of TimestampUtils.h and Timestamp::stringToMillis.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "timemodel/ClassicRegex.h"

namespace zt::timemodel {

enum class TimeToken { Literal, HH, H, MM, M, SS, S, mmm, mm, m, Frame };

enum TimeField { HOURS = 0, MINUTES = 1, SECONDS = 2, FRACTION = 3, FIELD_COUNT = 4 };

template <class CharT>
struct FormatPiece {
  TimeToken token;
  std::basic_string<CharT> literal;  // only for TimeToken::Literal
};

// withFrames: every "f" is the frame token (25 frames per second) instead of a literal.
template <class CharT>
std::vector<FormatPiece<CharT>> tokenizeFormat(const std::basic_string<CharT>& format,
                                               bool withFrames);

// Renders the pieces for a time of at least 0 ms; hours are not wrapped.
template <class CharT>
std::basic_string<CharT> renderFormat(const std::vector<FormatPiece<CharT>>& pieces,
                                      long long ms);

// Which digits each token stands for in an expression made from a format.
enum class PatternFlavor {
  Find,       // what timeToString writes ("H" one or more digits, "M"/"S" one or two)
  Estimator,  // the paragraph-time computation's looser expression
  ParseField  // one field captured leniently, the others as in Find
};

// The expression of the pieces; literal characters are escaped. For ParseField, the
// field's first token is capturing group 1 and its later tokens are not captured.
// Where digit fields follow each other with no literal between them (or only digits),
// the first field of variable width keeps its width and the later ones stand for one
// digit ("HH" two): such fields cannot be told apart anyway, and trying every split of a
// long digit run would take the engine ages.
template <class CharT>
std::basic_string<CharT> formatPattern(const std::vector<FormatPiece<CharT>>& pieces,
                                       PatternFlavor flavor, TimeField field = HOURS);

// Everything derived from one format, built once and shared (immutable).
struct CompiledFormat {
  bool hasTokens = false;
  std::shared_ptr<const WideRegex> find;                 // null: nothing is ever found
  std::shared_ptr<const NarrowRegex> fields[FIELD_COUNT];  // null: the field gives 0
  std::string estimatorPattern;
};

// The compiled form of a UTF-8 format, from a small process-wide cache.
std::shared_ptr<const CompiledFormat> compiledFormat(const std::string& utf8Format);

}  // namespace zt::timemodel
