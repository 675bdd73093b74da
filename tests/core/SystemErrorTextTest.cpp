// The system's error texts beside the program's own: in the interface's language where an
// installed locale of it has them (scripts/setup.sh installs the German one).
#include "core/SystemErrorText.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace {

TEST(SystemErrorText, SpeaksTheInterfacesLanguageWhereTheSystemHasIt) {
  const wxString own = wxString(std::strerror(EIO), wxConvLibc);
  struct Case {
    const char* language;
    wxString expected;
  };
  const Case cases[] = {
      {"de", wxString::FromUTF8("Eingabe-/Ausgabefehler")},
      // No locale of it installed, or no language: the process's own words.
      {"bo", own},
      {"", own},
      {"not-a-language", own},
  };
  for (const Case& c : cases) {
    setSystemErrorLanguage(c.language);
    EXPECT_EQ(c.expected, systemErrorText(EIO)) << c.language;
  }
  setSystemErrorLanguage("de");
  EXPECT_EQ(wxString::FromUTF8("Keine Berechtigung"), systemErrorText(EACCES));
  setSystemErrorLanguage("");
}

}  // namespace
