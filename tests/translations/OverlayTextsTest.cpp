/*
 * Checks the ten translated text tables that are laid over the English texts. A data file says
 * which overlay holds which key, and the tables are compared with it, with the English table and
 * with the loader's own list of overlays. The helpers turn tables into maps and pull placeholders
 * and web addresses out of texts, so that translations can be held against their English
 * originals. Later tests pin chosen texts and run the real loader to see an overlay's text where
 * it has one and English elsewhere. A new key or language needs matching changes in the data file,
 * in OVERLAYS and in the tables.
 */
#include "core/PreferenceManager.h"
#include "translations/LanguageChooser.h"
#include "translations/LanguageLoader.h"
#include "translations/TextTables.h"

#include "support/TestPaths.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace {
// One row per language. The key count is written here as well as in the data file, so a change
// made in just one of them is noticed.
struct OverlayCase {
  const char* code;
  TextTable (*entries)();
  std::size_t keyCount;
};

// In the order the loader compares the codes.
const OverlayCase OVERLAYS[] = {
    {"de", germanTextEntries, 268},     {"es", spanishTextEntries, 107},
    {"it", italianTextEntries, 176},    {"pt", portugueseTextEntries, 167},
    {"fa", persianTextEntries, 187},    {"fr", frenchTextEntries, 203},
    {"nl", dutchTextEntries, 177},      {"pl", polishTextEntries, 171},
    {"bo", tibetanTextEntries, 82},     {"ru", russianTextEntries, 180}};

// overlay-keys.txt: each English key followed by the codes of the overlays that hold it.
std::map<std::string, std::set<wxString>> expectedKeysByLanguage(std::set<wxString>* allKeys) {
  // If the file cannot be opened, the map and allKeys stay empty, and the comparison with the
  // English keys in the first test fails.
  std::ifstream in(zt::test::dataDir() / "translations" / "overlay-keys.txt");
  std::map<std::string, std::set<wxString>> keys;
  for (std::string line; std::getline(in, line);) {
    // Empty lines and lines starting with '#' are skipped.
    if (line.empty() || line[0] == '#') continue;
    // A line "KEY de es" adds KEY to the sets of "de" and "es". A line with a key alone adds it to
    // allKeys only, meaning that no overlay translates it.
    std::istringstream words(line);
    std::string key, code;
    words >> key;
    // Each key may have one line; a second one is reported as a failure of the running test, and
    // reading goes on.
    EXPECT_TRUE(allKeys->insert(key).second) << "listed twice: " << key;
    while (words >> code) keys[code].insert(key);
  }
  return keys;
}

// A key entered twice would keep its last text here; the uniqueness of English keys is checked in
// the tests of the English table.
std::map<wxString, wxString> englishTexts() {
  std::map<wxString, wxString> texts;
  TextTable table = englishTextEntries();
  for (std::size_t i = 0; i < table.count; ++i)
    texts[table.entries[i].key] = table.entries[i].text;
  return texts;
}

// The printf fields a caller fills, in order: "%d", "%s" and "%name%".
std::vector<wxString> fields(const wxString& text) {
  // "Zoom (%d ➤ %d)" gives "%d" twice, and a text without fields gives an empty list. Order is
  // kept because callers fill fields by position.
  std::vector<wxString> found;
  for (std::size_t i = 0; i < text.length(); ++i) {
    // A percent sign that starts none of the three known fields is passed over here; the
    // conventions test looks at percent signs separately.
    if (text[i] != '%') continue;
    if (text.Mid(i, 6) == "%name%") {
      found.push_back("%name%");
      // Five here and one from the loop pass the six characters of "%name%". Otherwise its closing
      // percent sign would be examined as the start of another field.
      i += 5;
    } else if (i + 1 < text.length() && (text[i + 1] == 'd' || text[i + 1] == 's')) {
      found.push_back(text.Mid(i, 2));
      // Skips the letter of the field just taken.
      ++i;
    }
  }
  return found;
}

// Every web address in the text, each up to the next blank.
std::vector<wxString> addresses(const wxString& text) {
  std::vector<wxString> found;
  wxString rest = text;
  for (int at; (at = rest.Find("://")) != wxNOT_FOUND || (at = rest.Find("www.")) != wxNOT_FOUND;) {
    // The match lies inside the address, so the start is moved back to the last blank or the
    // beginning of the text, which takes in the scheme.
    std::size_t start = at;
    while (start > 0 && !wxIsspace(rest[start - 1])) --start;
    // The address ends at the next blank or at the end of the text, so a bracket or full stop
    // directly attached to it is part of the result.
    std::size_t end = at;
    while (end < rest.length() && !wxIsspace(rest[end])) ++end;
    found.push_back(rest.Mid(start, end - start));
    // The search goes on behind the address just taken. The rest gets shorter every time, so the
    // loop ends and no address is found twice.
    rest = rest.Mid(end);
  }
  return found;
}

// Builds a new map at every call and returns it by value, so callers may use operator[] on the
// result without changing anything shared. An unknown code is reported as a failure and gives an
// empty map.
std::map<wxString, wxString> overlayTexts(const char* code) {
  for (const OverlayCase& overlay : OVERLAYS) {
    // The std::string makes this a comparison of characters; two char pointers would be compared
    // by address.
    if (std::string(overlay.code) != code) continue;
    std::map<wxString, wxString> texts;
    TextTable table = overlay.entries();
    for (std::size_t i = 0; i < table.count; ++i)
      texts[table.entries[i].key] = table.entries[i].text;
    return texts;
  }
  ADD_FAILURE() << "no overlay " << code;
  return {};
}

// The language is stored before the texts load: nobody may be asked.
struct UnaskedChooser : LanguageChooser {
  wxString chooseLanguage() override {
    // Being asked is a failure of the running test, but an empty answer still lets the loading
    // finish.
    ADD_FAILURE() << "asked for a language";
    return wxString();
  }
};

// The language store after start-up with the built-in tables and the given "LANGUAGE".
struct LoadedLanguage {
  // The same two stores as at start-up: the settings that name the language and the texts that
  // loading fills.
  PreferenceManager settings{wxFileName()};
  PreferenceManager texts{wxFileName()};
  explicit LoadedLanguage(const char* code) {
    // The language must be stored before loadLanguage runs, since that value decides which overlay
    // is used and whether the chooser is asked.
    settings.Add("LANGUAGE", code, false);
    UnaskedChooser chooser;
    loadLanguage(settings, texts, chooser);
  }
};
}  // namespace

TEST(OverlayTexts, EachOverlayHoldsExactlyItsKeysOnceAndIsWiredUnderItsCode) {
  std::set<wxString> fixtureKeys;
  std::map<std::string, std::set<wxString>> expected = expectedKeysByLanguage(&fixtureKeys);
  const std::map<wxString, wxString> english = englishTexts();
  std::set<wxString> englishKeys;
  for (const auto& entry : english) englishKeys.insert(entry.first);
  // Ends the test if the data file and the English table disagree, because the per-language
  // comparisons below rest on that file.
  ASSERT_EQ(fixtureKeys, englishKeys);

  const std::vector<LanguageOverlay>& builtIn = languageOverlays();
  // The loop indexes OVERLAYS by the position in the loader's list, so a longer list would read
  // past its end; the test stops here instead.
  ASSERT_EQ(builtIn.size(), std::size(OVERLAYS));
  for (std::size_t n = 0; n < builtIn.size(); ++n) {
    const OverlayCase& overlay = OVERLAYS[n];
    SCOPED_TRACE(overlay.code);
    // Compared by position, so the order of the languages has to agree as well as their codes.
    EXPECT_EQ(std::string(builtIn[n].code), overlay.code);
    // Checks the data file against the count in OVERLAYS, independently of the table itself.
    EXPECT_EQ(expected[overlay.code].size(), overlay.keyCount);

    TextTable table = overlay.entries();
    std::set<wxString> seen;
    for (std::size_t i = 0; i < table.count; ++i) {
      const wxString key = table.entries[i].key;
      // Checked on the raw table, since a map would silently merge a key entered twice.
      EXPECT_TRUE(seen.insert(key).second) << "twice: " << key;
      // A misspelt key would load without complaint but be looked up by nobody, so each one must
      // exist in English.
      EXPECT_EQ(english.count(key), 1u) << "not an English key: " << key;
    }
    EXPECT_EQ(seen, expected[overlay.code]);

    // An overlay may come without a builder, as the loader's tests show; here all ten need one,
    // and calling a null pointer would crash the test run.
    ASSERT_NE(builtIn[n].build, nullptr);
    std::unique_ptr<preferenceMap> built = builtIn[n].build();
    // Equal sizes mean that no entry was lost on the way from the table to the map.
    EXPECT_EQ(built->size(), table.count);
    for (std::size_t i = 0; i < table.count; ++i)
      EXPECT_EQ((*built)[table.entries[i].key], wxString(table.entries[i].text));
  }
}

TEST(OverlayTexts, TextsKeepTheConventionsOfTheirEnglishText) {
  const std::map<wxString, wxString> english = englishTexts();
  // Texts that a caller appends a value to: the blank separates the two.
  const std::set<wxString> appendedTo = {"REPLACE_LABEL", "LAST_OPENED", "INFO_LABEL_VERSION",
                                         "INFO_LABEL_PLAYER", "ERROR_CANT_SET_HOTKEY"};
  for (const OverlayCase& overlay : OVERLAYS) {
    TextTable table = overlay.entries();
    for (std::size_t i = 0; i < table.count; ++i) {
      const wxString key = table.entries[i].key;
      const wxString text = table.entries[i].text;
      // Names the language and key in each failure below, as most of these checks would otherwise
      // print just a text or a yes or no.
      SCOPED_TRACE(std::string(overlay.code) + " " + key.ToStdString());
      EXPECT_FALSE(text.empty());
      EXPECT_FALSE(text.StartsWith(" "));
      EXPECT_EQ(text.Find('\t'), wxNOT_FOUND);
      // The fields must agree in kind and order, not just in number: a "%s" where the caller
      // passes a number for "%d" would be filled wrongly.
      EXPECT_EQ(fields(text), fields(english.at(key)));
      // Only texts whose English text holds a percent sign hold one: the others are shown
      // without formatting, and a stray field would not be filled.
      EXPECT_EQ(text.Find('%') != wxNOT_FOUND, english.at(key).Find('%') != wxNOT_FOUND);
      // These texts must end in a blank; for the others a blank at the end is neither asked for
      // nor forbidden.
      if (appendedTo.count(key)) {
        EXPECT_TRUE(text.EndsWith(" "));
      }
      for (const wxString& address : addresses(text))
        EXPECT_TRUE(address.StartsWith("https://")) << address;
    }
  }
}

TEST(OverlayTexts, QuotedRowsAreKeptExactly) {
  struct Row {
    const char* code;
    const char* key;
    const wchar_t* text;  // null: the overlay lacks the key
  };
  // The same three keys for nine languages, each with a plain sentence or fields to fill. The
  // texts are wide literals because they hold characters of several scripts.
  const Row rows[] = {
      {"de", "ERROR_HOTKEY_IS_USED", L"Der gewählte Hotkey %s wird bereits für %s verwendet."},
      {"de", "CHANGE_AFTER_RESTART",
       L"Diese Einstellung wird erst nach einem Neustart von Zettora wirksam!"},
      {"de", "TOOLTIP_TEXTZOOM_PLUS_WITH_INFO", L"Textansicht vergrößern (%d ➤ %d)"},
      {"es", "ERROR_HOTKEY_IS_USED", L"Este atajo ya se está usando. %s => %s"},
      {"es", "CHANGE_AFTER_RESTART", nullptr},
      {"es", "TOOLTIP_TEXTZOOM_PLUS_WITH_INFO", nullptr},
      {"pt", "ERROR_HOTKEY_IS_USED", L"Este atalho %s já está em uso por %s."},
      {"pt", "CHANGE_AFTER_RESTART", L"Esta mudança terá efeito após o programa ser reiniciado!"},
      {"pt", "TOOLTIP_TEXTZOOM_PLUS_WITH_INFO", L"Mais zoom no texto (%d ➤ %d)"},
      {"fa", "ERROR_HOTKEY_IS_USED", L"میانبر %s در حال حاضر در حال استفاده می باشد %s."},
      {"fa", "CHANGE_AFTER_RESTART",
       L"تاثیر این تغییر بعد از شروع مجدد برنامه Zettora ظاهر می شود!"},
      {"fa", "TOOLTIP_TEXTZOOM_PLUS_WITH_INFO", L"افزایش بزرگ نمایی متن (%d ➤ %d)"},
      {"fr", "ERROR_HOTKEY_IS_USED", L"Le raccourci clavier choisi %s est déjà utilisé pour %s"},
      {"fr", "CHANGE_AFTER_RESTART",
       L"Ce paramètre n'entre en vigueur qu'au prochain démarrage de Zettora."},
      {"fr", "TOOLTIP_TEXTZOOM_PLUS_WITH_INFO", L"Agrandir l'affichage du texte (%d ➤ %d)"},
      {"pl", "ERROR_HOTKEY_IS_USED", L"Wybrany skrót klawiaturowy %s jest już używany w %s."},
      {"pl", "CHANGE_AFTER_RESTART",
       L"Zmiany zostaną wprowadzone po ponownym uruchomieniu programu Zettora!"},
      {"pl", "TOOLTIP_TEXTZOOM_PLUS_WITH_INFO", L"Przybliż (%d ➤ %d)"},
      {"ru", "ERROR_HOTKEY_IS_USED", L"Выбранный Хоткис %s  используется уже для %s"},
      {"ru", "CHANGE_AFTER_RESTART",
       L"Эта установка вступает в силу только после перезапуска Zettora!"},
      {"ru", "TOOLTIP_TEXTZOOM_PLUS_WITH_INFO", L"Zoom увеличить (%d ➤ %d)"},
      {"bo", "ERROR_HOTKEY_IS_USED", L"འཐེབ་གཞོང་མྱུར་ལམ་འདི་བེད་སྤྱོད་བཏང་ཟིན། %s => %s"},
      {"bo", "CHANGE_AFTER_RESTART",
       L"སྒྱུར་བཅོས་འདི་སྒྲ་ཕབ་མཉེན་ཆས་བསྐྱར་དུ་སྒོ་ཕྱེས་རྗེས་མངོན་ཡོང་།"},
      {"bo", "TOOLTIP_TEXTZOOM_PLUS_WITH_INFO", nullptr},
      {"nl", "ERROR_HOTKEY_IS_USED", L"De gekozen sneltoets %s is al in gebruik voor %s."},
      {"nl", "CHANGE_AFTER_RESTART", L"Deze verandering werkt pas na het herstarten van Zettora!"},
      {"nl", "TOOLTIP_TEXTZOOM_PLUS_WITH_INFO", L"Inzoomen (%d ➤ %d)"},
      {"it", "ERROR_HOTKEY_IS_USED",
       L"Il tasto di scelta rapida %s selezionato è già utilizzato per %s."},
      {"it", "CHANGE_AFTER_RESTART", L"Questo cambiamento avrà effetto solo al riavvio di Zettora!"},
      {"it", "TOOLTIP_TEXTZOOM_PLUS_WITH_INFO", L"Zoom in del testo (%d ➤ %d)"},
  };
  for (const Row& row : rows) {
    const std::map<wxString, wxString> texts = overlayTexts(row.code);
    // Identifies the row, since the checks below do not print its code or key.
    SCOPED_TRACE(std::string(row.code) + " " + row.key);
    const auto found = texts.find(row.key);
    // A null text asks for the key to be absent, so a translation added later must be entered in
    // the row as well.
    if (row.text == nullptr)
      EXPECT_EQ(found, texts.end());
    else if (found == texts.end())
      ADD_FAILURE() << "missing";
    else
      EXPECT_EQ(found->second, wxString(row.text));
  }

  // The two fields follow their own sentence and are filled in the English order.
  for (const char* code : {"es", "bo"}) {
    // The first value lands before the arrow and the second behind it, so the result must end in "
    // CTRL+S => Save".
    const wxString text = overlayTexts(code).at("ERROR_HOTKEY_IS_USED");
    EXPECT_TRUE(wxString::Format(text, "CTRL+S", "Save").EndsWith(" CTRL+S => Save")) << code;
  }
}

TEST(OverlayTexts, NamedTextsCallTheProgramByItsName) {
  struct Named {
    const char* key;
    // The overlays whose text for this key must hold the name; languages left out of the list are
    // not checked.
    std::vector<const char*> codes;
  };
  const Named named[] = {
      {"AUTOSAVE_DIR_ERROR", {"es", "fa", "fr"}},
      {"CHANGE_AFTER_RESTART", {"de", "fa", "fr", "pl", "ru", "nl", "it"}},
      {"ERROR_MISSING_DEPENDENCIES", {"pt", "fa", "it"}},
      {"ERROR_START_UPDATE", {"de", "fr", "pl", "ru", "nl"}},
      {"INFO_LABEL_VERSION", {"de", "pt", "fa", "fr", "pl", "ru", "nl", "it"}},
      {"LOAD_LAST_PROJECT", {"de", "es", "fr", "pl", "nl", "it"}},
      {"NEWS_HINT_70_10", {"de"}},
      {"NEWS_HINT_HEADLINE", {"de"}},
      {"OPTION_INFO_AUTOSAVE", {"de", "fr", "pl", "ru", "nl"}},
      {"OPTION_INFO_HOTKEYS", {"pt", "fa", "nl", "it"}},
      {"SUPPORT_MAIL_SUBJECT", {"de", "fa", "fr", "ru"}},
      {"UNSUPPORTED_OS_VERSION", {"de", "fa", "fr", "ru"}},
      {"WAVEFORM_LOAD_ERROR", {"fa", "nl", "it"}},
  };
  // Indexing the temporary map gives an empty text for a missing key, so a lost translation fails
  // the search for the name instead of throwing.
  for (const Named& entry : named)
    for (const char* code : entry.codes)
      EXPECT_NE(overlayTexts(code)[entry.key].Find("Zettora"), wxNOT_FOUND)
          << code << " " << entry.key;

  const std::map<wxString, wxString> german = overlayTexts("de");
  // The short form is searched with a blank in front so that the letters inside a longer word do
  // not count.
  EXPECT_NE(overlayTexts("pt")["WAVEFORM_LOAD_ERROR"].Find(" zt"), wxNOT_FOUND);
  EXPECT_TRUE(german.at("NEWS_HINT_70_4").Find(" zt ") != wxNOT_FOUND);
  EXPECT_TRUE(german.at("NEWS_HINT_70_14").StartsWith("zt "));
  EXPECT_NE(german.at("NEWS_HINT_70_13").Find("Varnelle"), wxNOT_FOUND);
  EXPECT_NE(german.at("NEWS_HINT_70_14").Find("Varnelle"), wxNOT_FOUND);
}

TEST(OverlayTexts, WebAddressesPointWhereTheirLanguageNeedsThem) {
  const std::map<wxString, wxString> english = englishTexts();
  const std::map<wxString, wxString> german = overlayTexts("de");
  // German manual and help page, on the site of the English ones.
  const wxString site = "https://www.halvengard.com/";
  // A translated page must be on the same site as the English one but differ from it. The last
  // check makes the whole value one address: with a blank or a word beside it, the list would not
  // equal the value itself.
  for (const char* key : {"MANUAL_LINK", "FAQ_URL"}) {
    EXPECT_TRUE(german.at(key).StartsWith(site)) << key;
    EXPECT_NE(german.at(key), english.at(key)) << key;
    EXPECT_EQ(addresses(german.at(key)), std::vector<wxString>{german.at(key)}) << key;
  }
  EXPECT_TRUE(german.at("MANUAL_LINK").EndsWith(".pdf"));
  // Here the overlay holds the key but repeats the English address.
  EXPECT_EQ(overlayTexts("fa").at("FAQ_URL"), english.at("FAQ_URL"));

  // The product page that offers the codec pack, as the English waveform error names it.
  const std::vector<wxString> productPage = addresses(english.at("WAVEFORM_LOAD_ERROR"));
  // Exactly one address is needed; with none, translations without an address would pass the
  // comparison below.
  ASSERT_EQ(productPage.size(), 1u);
  struct WithPage {
    const char* code;
    const char* key;
  };
  const WithPage withPage[] = {{"pt", "WAVEFORM_LOAD_ERROR"}, {"fa", "WAVEFORM_LOAD_ERROR"},
                               {"nl", "WAVEFORM_LOAD_ERROR"}, {"it", "WAVEFORM_LOAD_ERROR"},
                               {"bo", "WAVEFORM_LOAD_ERROR"}, {"bo", "NO_VALID_MEDIA"},
                               {"bo", "ERROR_NO_MEDIA_TRANSKRIPT"}};
  // The lists are compared whole, so a translation with a second address fails as well as one with
  // a different address.
  for (const WithPage& entry : withPage)
    EXPECT_EQ(addresses(overlayTexts(entry.code).at(entry.key)), productPage)
        << entry.code << " " << entry.key;
}

TEST(OverlayTexts, LoadingALanguageShowsItsTextsAndEnglishForEveryKeyItLacks) {
  std::set<wxString> allKeys;
  std::map<std::string, std::set<wxString>> expected = expectedKeysByLanguage(&allKeys);
  const std::map<wxString, wxString> english = englishTexts();
  for (const OverlayCase& overlay : OVERLAYS) {
    SCOPED_TRACE(overlay.code);
    // Goes through loadLanguage, so the choice by code and the laying over English are tested
    // along with the tables.
    LoadedLanguage loaded(overlay.code);
    const std::map<wxString, wxString> own = overlayTexts(overlay.code);
    for (const auto& [key, englishText] : english) {
      // The data file decides which side applies: the overlay's own text for a key listed under
      // this code, the English one otherwise.
      if (expected[overlay.code].count(key))
        EXPECT_EQ(loaded.texts.GetPref(key), own.at(key)) << key;
      else
        EXPECT_EQ(loaded.texts.GetPref(key), englishText) << key;
    }
  }

  struct Shown {
    const char* code;
    const char* key;
    const wchar_t* text;
  };
  // The loop above takes its expected texts from the tables the program uses, so these rows state
  // the outcome in plain words. Spanish has its own "Guardar" but shows the English "Save
  // successful", because it lacks that key.
  const Shown shown[] = {
      {"es", "SAVE_LABEL", L"Guardar"},
      {"es", "SAVE_SUCCESS", L"Save successful"},
      {"es", "CHANGE_AFTER_RESTART", L"This change takes effect after restarting Zettora!"},
      {"bo", "SPEAKER_KEY_LABEL", L"Speaker %d"},
      {"bo", "SAVE_LABEL", L"ཉར་ཚགས"},
      {"fa", "SAVE_LABEL", L"ذخیره"},
      {"fa", "STATIC_PAGE_WIDTH_LABEL", L"Fixed width and font for precise speaker overlapping"},
      {"de", "STATIC_PAGE_WIDTH_LABEL", L"Feste Breite und Schrift für genaue Sprecherüberlappungen"},
      {"de", "NEWS_HINT_70_1", L"Augenschonender Vollbildmodus (F11)"},
      {"ru", "NEWS_HINT_70_1", L"Eye friendly full screen mode (F11)"},
  };
  for (const Shown& entry : shown)
    EXPECT_EQ(LoadedLanguage(entry.code).texts.GetPref(entry.key), wxString(entry.text))
        << entry.code << " " << entry.key;
}

TEST(OverlayTexts, CallersFillTheFieldsOfTranslatedTexts) {
  const std::map<wxString, wxString> german = overlayTexts("de");
  // The abbreviation is joined to "%d " and becomes part of the format, as with the English text.
  EXPECT_EQ(wxString::Format("%d " + german.at("MINUTES_SHORT"), 12), "12 Min.");
  // The first value is the old size and the second the new one, so translations keep the order of
  // the English fields.
  EXPECT_EQ(wxString::Format(german.at("TOOLTIP_TEXTZOOM_MINUS_WITH_INFO"), 3, 2),
            wxString(L"Textansicht verkleinern (3 ➤ 2)"));
  EXPECT_EQ(wxString::Format(overlayTexts("fr").at("TIMESTAMP_FORMAT_RECOGNIZED"), "#HH:MM:SS#"),
            wxString(L"Le format d'horodatage #HH:MM:SS# a été reconnu. Faut-il l'utiliser ?"));
  // The field stands at the end of the text, and a number of two digits must appear in full.
  EXPECT_EQ(wxString::Format(overlayTexts("ru").at("AUTOTEXT_LABEL"), 10), wxString(L"Текст 10"));
}
