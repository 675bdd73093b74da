/*
 * Parses, prints, compares and increments version numbers under two rule sets, v2 and v1. Text
 * goes through a lenient parse into Fields, and one macro defines the members that both namespaces
 * share. Ordering runs through comparePrecedence, which looks at the three numbers and then at the
 * pre-release. The sets differ in the build part: v2 leaves it out of == and <, while v1 counts it
 * in both. Malformed text is accepted silently, so a caller who cares about the pre-release and
 * build asks IsWellFormed.
 */
#include "app/SemVer.h"

#include <cstdlib>
#include <sstream>
#include <tuple>
#include <vector>

namespace semver {
namespace {

// Neutral carrier between parse and the two Version types, which are unrelated classes.
struct Fields {
  std::uint32_t major = 0, minor = 0, patch = 1;
  std::string prerelease, build;
};

std::uint32_t toNumber(const std::string& piece) {
  // A piece that does not begin with a number gives 0 instead of an error.
  return static_cast<std::uint32_t>(std::strtoul(piece.c_str(), nullptr, 0));
}

// Each getline consumes up to the next separator, so "1.2.3-rc.1+b.5" yields 1, 2, 3, "rc.1" and
// "b.5". When the text runs out, the fields read so far are kept and the others hold their
// defaults.
Fields parse(const std::string& text) {
  Fields f;
  std::istringstream in(text);
  std::string piece;
  if (!std::getline(in, piece, '.')) return f;
  f.major = toNumber(piece);
  if (!std::getline(in, piece, '.')) return f;
  f.minor = toNumber(piece);
  if (!std::getline(in, piece, '-')) return f;
  f.patch = toNumber(piece);
  if (!std::getline(in, piece, '+')) return f;
  f.prerelease = piece;
  // Takes the remainder unsplit, including further "+" signs.
  std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  f.build = rest;
  return f;
}

// "rc.1" gives "rc" and "1", "a..b" gives an empty identifier in the middle, and an empty text
// gives none. A dot at the very end adds nothing, which identifiersWellFormed makes up for with
// its own test.
std::vector<std::string> splitIdentifiers(const std::string& text) {
  std::vector<std::string> identifiers;
  std::size_t begin = 0;
  while (begin < text.size()) {
    const std::size_t dot = text.find('.', begin);
    if (dot == std::string::npos) {
      identifiers.push_back(text.substr(begin));
      break;
    }
    identifiers.push_back(text.substr(begin, dot - begin));
    begin = dot + 1;
  }
  return identifiers;
}

// True for an empty identifier too, so a caller to whom that matters must test for emptiness
// first.
bool isNumericIdentifier(const std::string& identifier) {
  for (char c : identifier)
    if (c < '0' || c > '9') return false;
  return true;
}

// Decimal values of any length, without overflow.
int compareNumeric(const std::string& a, const std::string& b) {
  // Leading zeros are dropped first; then the longer number is the larger, and at equal length
  // text order is numeric order. "007" against "12" becomes "7" against "12" and gives -1, while
  // "000" and "0" both shrink to nothing and are equal.
  const std::size_t za = a.find_first_not_of('0'), zb = b.find_first_not_of('0');
  const std::string da = za == std::string::npos ? "" : a.substr(za);
  const std::string db = zb == std::string::npos ? "" : b.substr(zb);
  if (da.size() != db.size()) return da.size() < db.size() ? -1 : 1;
  const int c = da.compare(db);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Compares pair by pair, and the first difference decides. "rc.2" is below "rc.10" because 2 and
// 10 compare as numbers, and "1" is below "alpha" because a numeric identifier ranks below a
// textual one.
int compareIdentifiers(const std::string& a, const std::string& b) {
  const std::vector<std::string> left = splitIdentifiers(a), right = splitIdentifiers(b);
  for (std::size_t i = 0; i < left.size() && i < right.size(); ++i) {
    const bool ln = isNumericIdentifier(left[i]), rn = isNumericIdentifier(right[i]);
    int c;
    if (ln && rn)
      c = compareNumeric(left[i], right[i]);
    else if (ln != rn)
      c = ln ? -1 : 1;
    else {
      // Unsigned bytes; a common beginning puts the shorter first.
      const int raw = left[i].compare(right[i]);
      c = raw < 0 ? -1 : (raw > 0 ? 1 : 0);
    }
    if (c != 0) return c;
  }
  // All shared identifiers were equal, so the longer list wins: "alpha" is below "alpha.1".
  if (left.size() == right.size()) return 0;
  return left.size() < right.size() ? -1 : 1;
}

// An empty text is fine, since it means the part is absent. Otherwise each identifier must be
// non-empty and made of ASCII letters, digits and hyphens.
bool identifiersWellFormed(const std::string& text) {
  if (text.empty()) return true;
  for (const std::string& identifier : splitIdentifiers(text)) {
    if (identifier.empty()) return false;
    for (char c : identifier) {
      const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                      (c >= '0' && c <= '9') || c == '-';
      if (!ok) return false;
    }
    // Refuses "01" but lets "0" and "01a" pass.
    if (isNumericIdentifier(identifier) && identifier.size() > 1 && identifier[0] == '0')
      return false;
  }
  // "a." splits into "a" alone; the trailing empty identifier is not well formed.
  return text.back() != '.';
}

template <class V>
bool triplesBelow(const V& a, const V& b) {
  // tie compares left to right, so 1.9.9 is below 2.0.0 whatever the later numbers are. It is a
  // template because v1 and v2 each have their own Version type.
  return std::tie(a.major, a.minor, a.patch) < std::tie(b.major, b.minor, b.patch);
}

// -1, 0, 1 by numbers and pre-release (build ignored).
template <class V>
int comparePrecedence(const V& a, const V& b) {
  if (triplesBelow(a, b)) return -1;
  if (triplesBelow(b, a)) return 1;
  // With equal numbers, a version without a pre-release ranks above one that has it: 1.0.0-rc.1 is
  // below 1.0.0. Both cases are settled here, so compareIdentifiers gets two non-empty texts.
  if (a.prerelease.empty() && b.prerelease.empty()) return 0;
  if (a.prerelease.empty()) return 1;
  if (b.prerelease.empty()) return -1;
  return compareIdentifiers(a.prerelease, b.prerelease);
}

template <class V>
std::ostream& print(std::ostream& stream, const V& v) {
  stream << v.major << '.' << v.minor << '.' << v.patch;
  // The separators appear only with their part, so a plain version prints as 1.2.3.
  if (!v.prerelease.empty()) stream << '-' << v.prerelease;
  if (!v.build.empty()) stream << '+' << v.build;
  return stream;
}

}  // namespace

// Defines the members whose code is the same in both namespaces, so a change here alters v1 and v2
// together. The Next functions pass on the numbers alone: the next minor version of 1.2.3-rc.1 is
// 1.3.0. Satisfies means not below the other by the three numbers, so 2.0.0 satisfies 1.5.0 and
// the pre-release plays no part. IsWellFormed looks at the two text parts.
#define ZT_SEMVER_COMMON(NS)                                                              \
  NS::Version::Version(const std::string& text) {                                         \
    Fields f = parse(text);                                                               \
    major = f.major;                                                                      \
    minor = f.minor;                                                                      \
    patch = f.patch;                                                                      \
    prerelease = f.prerelease;                                                            \
    build = f.build;                                                                      \
  }                                                                                       \
  NS::Version::Version(std::uint32_t major, std::uint32_t minor, std::uint32_t patch,     \
                       std::string prerelease, std::string build)                         \
      : major(major), minor(minor), patch(patch), prerelease(std::move(prerelease)),      \
        build(std::move(build)) {}                                                        \
  NS::Version NS::Version::NextMajorVersion() const { return Version(major + 1, 0, 0); }  \
  NS::Version NS::Version::NextMinorVersion() const {                                     \
    return Version(major, minor + 1, 0);                                                  \
  }                                                                                       \
  NS::Version NS::Version::NextPatchVersion() const {                                     \
    return Version(major, minor, patch + 1);                                              \
  }                                                                                       \
  bool NS::Version::Satisfies(const Version& other) const {                               \
    return !triplesBelow(*this, other);                                                   \
  }                                                                                       \
  bool NS::Version::IsWellFormed() const {                                                \
    return identifiersWellFormed(prerelease) && identifiersWellFormed(build);             \
  }                                                                                       \
  std::ostream& NS::operator<<(std::ostream& stream, const Version& version) {            \
    return print(stream, version);                                                        \
  }

ZT_SEMVER_COMMON(v2)
ZT_SEMVER_COMMON(v1)
#undef ZT_SEMVER_COMMON

bool v2::Version::Equals(const Version& other) const {
  // Stricter than ==: 1.0.0+a and 1.0.0+b are equal to the operator but not to Equals.
  return *this == other && build == other.build;
}

bool v2::operator==(const Version& a, const Version& b) {
  return std::tie(a.major, a.minor, a.patch, a.prerelease) ==
         std::tie(b.major, b.minor, b.patch, b.prerelease);
}

bool v2::operator<(const Version& a, const Version& b) { return comparePrecedence(a, b) < 0; }

bool v1::operator==(const Version& a, const Version& b) {
  // Unlike in v2, the build belongs to the identity here, in step with the v1 ordering below.
  return std::tie(a.major, a.minor, a.patch, a.prerelease, a.build) ==
         std::tie(b.major, b.minor, b.patch, b.prerelease, b.build);
}

bool v1::operator<(const Version& a, const Version& b) {
  const int c = comparePrecedence(a, b);
  // The build decides only when numbers and pre-release tie.
  if (c != 0) return c < 0;
  // Equal builds must give false, or a version would be less than itself and sorting would break.
  if (a.build == b.build) return false;
  // A missing build ranks lowest, the reverse of a missing pre-release: 1.0.0 is below 1.0.0+2,
  // which is below 1.0.0+10.
  if (a.build.empty()) return true;
  if (b.build.empty()) return false;
  return compareIdentifiers(a.build, b.build) < 0;
}

}  // namespace semver
