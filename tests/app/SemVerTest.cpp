// Version numbers: parsing, precedence and the two revisions' differences.
#include "app/SemVer.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

template <class V>
std::string text(const V& v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

TEST(SemVer, ParsesWhatItCanRead) {
  struct Case {
    const char* input;
    std::uint32_t major, minor, patch;
    const char* prerelease;
    const char* build;
    const char* printed;
  } cases[] = {
      {"7.0.6", 7, 0, 6, "", "", "7.0.6"},
      {"1.2", 1, 2, 1, "", "", "1.2.1"},
      {"", 0, 0, 1, "", "", "0.0.1"},
      {"1.2.3-beta.1+exp.5", 1, 2, 3, "beta.1", "exp.5", "1.2.3-beta.1+exp.5"},
      {"1.2.3+exp", 1, 2, 3, "", "", "1.2.3"},
      {"1.2.3-a-b", 1, 2, 3, "a-b", "", "1.2.3-a-b"},
      {"010.0x1F.3", 8, 31, 3, "", "", "8.31.3"},
      {"abc", 0, 0, 1, "", "", "0.0.1"},
      {"7..", 7, 0, 1, "", "", "7.0.1"},
      {" 7. 1.2", 7, 1, 2, "", "", "7.1.2"},
      {"-1.2.3", 4294967295u, 2, 3, "", "", "4294967295.2.3"},
      {"99999999999999999999.1.1", 4294967295u, 1, 1, "", "", "4294967295.1.1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const semver::v2::Version v(c.input);
    EXPECT_EQ(v.major, c.major);
    EXPECT_EQ(v.minor, c.minor);
    EXPECT_EQ(v.patch, c.patch);
    EXPECT_EQ(v.prerelease, c.prerelease);
    EXPECT_EQ(v.build, c.build);
    EXPECT_EQ(text(v), c.printed);
    EXPECT_EQ(text(semver::v1::Version(c.input)), c.printed);
  }
}

TEST(SemVer, PrecedenceFollowsTheStandardsChain) {
  const char* chain[] = {"1.0.0-alpha", "1.0.0-alpha.1", "1.0.0-alpha.beta", "1.0.0-beta",
                         "1.0.0-beta.2", "1.0.0-beta.11", "1.0.0-rc.1", "1.0.0", "1.0.1",
                         "1.1.0", "2.0.0-alpha", "2.0.0"};
  const std::size_t n = sizeof chain / sizeof *chain;
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j) {
      SCOPED_TRACE(std::string(chain[i]) + " vs " + chain[j]);
      EXPECT_EQ(semver::v2::Version(chain[i]) < semver::v2::Version(chain[j]), i < j);
      EXPECT_EQ(semver::v1::Version(chain[i]) < semver::v1::Version(chain[j]), i < j);
      EXPECT_EQ(semver::v2::Version(chain[i]) == semver::v2::Version(chain[j]), i == j);
    }
  // Numeric identifiers of any length compare by value, below alphanumeric ones.
  EXPECT_TRUE(semver::v2::Version("1.0.0-99999999999999999999999") <
              semver::v2::Version("1.0.0-100000000000000000000000"));
  EXPECT_TRUE(semver::v2::Version("1.0.0-999") < semver::v2::Version("1.0.0-a"));
}

TEST(SemVer, BuildTextCountsOnlyInTheFirstRevision) {
  const semver::v2::Version a2(1, 0, 0, "", "a"), b2(1, 0, 0, "", "b"), none2(1, 0, 0);
  EXPECT_TRUE(a2 == b2);
  EXPECT_FALSE(a2 < b2);
  EXPECT_FALSE(b2 < a2);
  EXPECT_FALSE(a2.Equals(b2));
  EXPECT_TRUE(a2.Equals(semver::v2::Version(1, 0, 0, "", "a")));
  EXPECT_FALSE(none2 < a2);

  const semver::v1::Version a1(1, 0, 0, "", "a"), b1(1, 0, 0, "", "b"), none1(1, 0, 0);
  EXPECT_FALSE(a1 == b1);
  EXPECT_TRUE(none1 < a1);
  EXPECT_TRUE(none1 < b1);
  EXPECT_TRUE(a1 < b1);
  EXPECT_FALSE(b1 < a1);
  // A pre-release still decides before the build.
  EXPECT_TRUE(semver::v1::Version(1, 0, 0, "alpha", "z") < semver::v1::Version(1, 0, 0, "", ""));
}

TEST(SemVer, WellFormednessSatisfiesAndNextVersions) {
  EXPECT_TRUE(semver::v2::Version("1.0.0-0.3.7").IsWellFormed());
  EXPECT_TRUE(semver::v2::Version("1.0.0-x-y.7+build.01").IsWellFormed() == false);
  EXPECT_TRUE(semver::v2::Version("1.0.0-x-y.7+build.1").IsWellFormed());
  for (const char* bad : {"01", "alpha..1", "a_b", "a."}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(semver::v2::Version(1, 0, 0, bad).IsWellFormed());
    EXPECT_FALSE(semver::v1::Version(1, 0, 0, bad).IsWellFormed());
  }
  const semver::v2::Version v("1.2.3");
  EXPECT_TRUE(v.Satisfies(semver::v2::Version("1.2.3")));
  EXPECT_TRUE(v.Satisfies(semver::v2::Version("1.2.2")));
  EXPECT_FALSE(v.Satisfies(semver::v2::Version("1.3.0")));
  EXPECT_TRUE(semver::v2::Version("1.2.3-alpha").Satisfies(v));
  EXPECT_EQ(text(semver::v2::Version("1.2.3-rc+b").NextMajorVersion()), "2.0.0");
  EXPECT_EQ(text(semver::v2::Version("1.2.3-rc+b").NextMinorVersion()), "1.3.0");
  EXPECT_EQ(text(semver::v1::Version("1.2.3-rc+b").NextPatchVersion()), "1.2.4");
}

}  // namespace
