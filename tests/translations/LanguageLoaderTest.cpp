/*
 * Checks how the interface language is chosen and how its texts are loaded. Each test puts a
 * "LANGUAGE" value in a settings store, calls loadLanguage with a second store for the texts and a
 * chooser that counts its calls, and then looks at both stores. English serves as the base, and an
 * overlay replaces the texts it holds. Small sample overlays keep the first tests independent of
 * the real translations; the last two tests use the built-in ones.
 */
#include "translations/LanguageLoader.h"

#include "core/PreferenceManager.h"
#include "translations/LanguageChooser.h"

#include <gtest/gtest.h>

namespace {
// Gives a fixed answer instead of showing a dialog and counts how often it was asked.
class FakeChooser : public LanguageChooser {
 public:
  explicit FakeChooser(wxString answer) : answer(std::move(answer)) {}
  wxString chooseLanguage() override {
    ++asked;
    return answer;
  }
  wxString answer;
  int asked = 0;
};

// Holds a single key on purpose: every other key must then come from English.
std::unique_ptr<preferenceMap> frenchSample() {
  auto map = std::make_unique<preferenceMap>();
  (*map)["SAVE_LABEL"] = "Enregistrer";
  return map;
}

std::unique_ptr<preferenceMap> germanSample() {
  auto map = std::make_unique<preferenceMap>();
  (*map)["SAVE_LABEL"] = "Speichern";
  return map;
}

// Settings and texts are separate stores, and "LANGUAGE" is set in the first before loadLanguage
// reads it.
struct Stores {
  PreferenceManager settings{wxFileName()};
  PreferenceManager texts{wxFileName()};
  explicit Stores(const wxString& language) { settings.Add("LANGUAGE", language, false); }
};

// "es" has no builder, which stands for a language that is known but has no table; loading it must
// give English.
const std::vector<LanguageOverlay> SAMPLE_OVERLAYS = {
    {"de", germanSample}, {"es", nullptr}, {"fr", frenchSample}};
}  // namespace

TEST(LanguageLoader, FirstStartAsksAndAppliesTheChoiceAtOnce) {
  Stores stores("NONE");
  FakeChooser chooser("fr");
  loadLanguage(stores.settings, stores.texts, chooser, SAMPLE_OVERLAYS);
  EXPECT_EQ(chooser.asked, 1);
  // The answer is written back to the settings, so the next start finds a language and need not
  // ask.
  EXPECT_EQ(stores.settings.GetPref("LANGUAGE"), "fr");
  EXPECT_EQ(stores.texts.GetPref("SAVE_LABEL"), "Enregistrer");
  // A key the overlay lacks keeps its English text.
  EXPECT_EQ(stores.texts.GetPref("SAVE_SUCCESS"), "Save successful");
}

// The first-start dialog ended without a choice: English for this run, asked again next time.
TEST(LanguageLoader, NoChoiceAtTheFirstStartGivesEnglishAndLeavesItUnchosen) {
  Stores stores("NONE");
  FakeChooser chooser("");
  loadLanguage(stores.settings, stores.texts, chooser, SAMPLE_OVERLAYS);
  EXPECT_EQ(chooser.asked, 1);
  EXPECT_EQ(stores.settings.GetPref("LANGUAGE"), "NONE");
  EXPECT_EQ(stores.texts.GetPref("SAVE_LABEL"), "Save");
}

TEST(LanguageLoader, OnlyExactlyNoneAsksAndUnknownCodesGiveEnglishUnchanged) {
  struct Case {
    const char* language;
    const char* saveLabel;
  };
  // Codes are compared exactly: "DE" is not "de", and "none" is not the "NONE" that triggers the
  // question.
  const Case cases[] = {{"en", "Save"},   {"de", "Speichern"}, {"DE", "Save"},
                        {"none", "Save"}, {"", "Save"},        {"xx", "Save"},
                        {"es", "Save"}};  // a language without a table of its own yet
  for (const Case& c : cases) {
    Stores stores(c.language);
    // If the chooser were asked by mistake, its "fr" would also show in the stored language and
    // the label.
    FakeChooser chooser("fr");
    loadLanguage(stores.settings, stores.texts, chooser, SAMPLE_OVERLAYS);
    EXPECT_EQ(chooser.asked, 0) << c.language;
    // A code without texts stays stored as it was instead of being replaced by "en".
    EXPECT_EQ(stores.settings.GetPref("LANGUAGE"), c.language);
    EXPECT_EQ(stores.texts.GetPref("SAVE_LABEL"), c.saveLabel) << c.language;
  }
}

TEST(LanguageLoader, BuiltInLoadingFillsEveryKeyAndAMissingKeyStaysMissing) {
  Stores stores("en");
  FakeChooser chooser("fr");
  // Called without an overlay list, the loader uses the built-in one.
  loadLanguage(stores.settings, stores.texts, chooser);
  EXPECT_EQ(chooser.asked, 0);
  EXPECT_EQ(stores.texts.GetPref("HELP"), "Help");
  // A missing key reads as an empty text; keyExists tells it from a stored one, and reading must
  // not have created it.
  EXPECT_EQ(stores.texts.GetPref("NO_SUCH_TEXT_KEY"), "");
  EXPECT_FALSE(stores.texts.keyExists("NO_SUCH_TEXT_KEY"));
}

// An overlay may lack keys, so this holds only because English is loaded beneath it.
TEST(LanguageLoader, EveryBuiltInLanguageHasEveryEnglishKey) {
  TextTable english = englishTextEntries();
  for (const char* code : {"de", "es", "pt", "fa", "fr", "pl", "ru", "bo", "nl", "it"}) {
    Stores stores(code);
    FakeChooser chooser("fr");
    loadLanguage(stores.settings, stores.texts, chooser);
    for (std::size_t i = 0; i < english.count; ++i)
      EXPECT_FALSE(stores.texts.GetPref(english.entries[i].key).empty())
          << code << " " << english.entries[i].key;
  }
}
