// The shared font set: sizes, families and weights, the face choice and its fallback.
#include "core/Fonts.h"

#include <gtest/gtest.h>
#include <wx/fontenum.h>

// The fonts belong to the whole process, so this holds only while no earlier test there has called
// initFonts. Under gtest's default order it runs first in this suite; a test that builds fonts
// must not be placed above it.
TEST(Fonts, EmptyUntilBuilt)
{
    EXPECT_FALSE(Fonts::STANDARD_FONT.IsOk());
    EXPECT_FALSE(Fonts::LARGE_FONT.IsOk());
    EXPECT_FALSE(Fonts::SPEAKER_STANDARD_FONT.IsOk());
}

TEST(Fonts, BuildsTheNineSharedFonts)
{
    Fonts::initFonts();
    struct Row {
        const char* name;
        // A reference, so the checks read the shared font objects themselves and not copies of
        // them.
        const wxFont& font;
        int points;
        wxFontFamily family;
        wxFontWeight weight;
    };
    const Row rows[] = {
        {"STANDARD_FONT", Fonts::STANDARD_FONT, 9, wxFONTFAMILY_SWISS, wxFONTWEIGHT_NORMAL},
        {"STANDARD_FONT_BOLD", Fonts::STANDARD_FONT_BOLD, 9, wxFONTFAMILY_SWISS, wxFONTWEIGHT_BOLD},
        {"LARGE_FONT", Fonts::LARGE_FONT, 12, wxFONTFAMILY_SWISS, wxFONTWEIGHT_NORMAL},
        {"LARGE_FONT_BOLD", Fonts::LARGE_FONT_BOLD, 12, wxFONTFAMILY_SWISS, wxFONTWEIGHT_BOLD},
        {"BUTTON_FONT", Fonts::BUTTON_FONT, 9, wxFONTFAMILY_SWISS, wxFONTWEIGHT_NORMAL},
        {"HUGE_FONT", Fonts::HUGE_FONT, 14, wxFONTFAMILY_SWISS, wxFONTWEIGHT_NORMAL},
        {"DIALOG_TEXT_FONT", Fonts::DIALOG_TEXT_FONT, 9, wxFONTFAMILY_SWISS, wxFONTWEIGHT_NORMAL},
        {"STANDARD_MONO_FONT", Fonts::STANDARD_MONO_FONT, 12, wxFONTFAMILY_TELETYPE, wxFONTWEIGHT_NORMAL},
        {"SPEAKER_STANDARD_FONT", Fonts::SPEAKER_STANDARD_FONT, 12, wxFONTFAMILY_SWISS, wxFONTWEIGHT_NORMAL},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Stops the test at an invalid font, because the getters below need a valid one.
        ASSERT_TRUE(row.font.IsOk());
        EXPECT_EQ(row.font.GetPointSize(), row.points);
        EXPECT_EQ(row.font.GetWeight(), row.weight);
        EXPECT_EQ(row.font.GetStyle(), wxFONTSTYLE_NORMAL);
        EXPECT_FALSE(row.font.GetUnderlined());
        EXPECT_FALSE(row.font.GetFaceName().empty());
    }
    // The family the toolkit reports back for a named face may differ; the fixed-pitch
    // font must still be fixed pitch.
    EXPECT_TRUE(Fonts::STANDARD_MONO_FONT.IsFixedWidth());
}

TEST(Fonts, SansFontsShareTheChosenFaceAndTheOthersKeepTheirDefault)
{
    wxArrayString candidates;
    candidates.Add("Nimbus Sans L");
    candidates.Add("Nimbus Sans");
    // The expected face comes from the same chooser, so the test holds whether or not a candidate
    // is installed on the machine.
    const wxString chosen = Fonts::chooseFace(candidates);
    Fonts::initFonts();

    const wxFont defaultSans(9, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    // An empty choice means no candidate was found, and the fonts then carry the face the toolkit
    // picks for the sans family.
    const wxString sansFace = chosen.empty() ? defaultSans.GetFaceName() : chosen;
    for (const wxFont* font : {&Fonts::STANDARD_FONT, &Fonts::STANDARD_FONT_BOLD, &Fonts::LARGE_FONT,
                               &Fonts::LARGE_FONT_BOLD, &Fonts::BUTTON_FONT, &Fonts::HUGE_FONT,
                               &Fonts::SPEAKER_STANDARD_FONT})
        EXPECT_EQ(font->GetFaceName(), sansFace);
    // The dialog font is sans as well but keeps the toolkit's own face even when a candidate is
    // installed, so it is left out of the loop above.
    EXPECT_EQ(Fonts::DIALOG_TEXT_FONT.GetFaceName(), defaultSans.GetFaceName());
    const wxFont defaultMono(12, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    EXPECT_EQ(Fonts::STANDARD_MONO_FONT.GetFaceName(), defaultMono.GetFaceName());
}

TEST(Fonts, FaceChoiceTakesTheFirstInstalledCandidate)
{
    const wxArrayString installed = wxFontEnumerator::GetFacenames();
    ASSERT_GE(installed.size(), 1u);

    wxArrayString none;
    none.Add("No Such Face Zettora");
    none.Add("Another Missing Face");
    EXPECT_EQ(Fonts::chooseFace(none), "");

    // A missing candidate is passed over, not taken as the end of the search.
    wxArrayString later;
    later.Add("No Such Face Zettora");
    later.Add(installed[0]);
    EXPECT_EQ(Fonts::chooseFace(later), installed[0]);

    // With A and B installed in that order and candidates B, A, the answer must be B: the
    // candidates' order decides, not the order of installation. This needs two faces, so it is
    // skipped with only one.
    if (installed.size() >= 2) {
        wxArrayString both;
        both.Add(installed[1]);
        both.Add(installed[0]);
        EXPECT_EQ(Fonts::chooseFace(both), installed[1]);
    }
}

TEST(Fonts, SpeakerFontIsAnIndependentCopyOfTheLargeFont)
{
    Fonts::initFonts();
    // Font equality compares the attributes, so two separate fonts can be equal.
    EXPECT_EQ(Fonts::SPEAKER_STANDARD_FONT, Fonts::LARGE_FONT);
    wxFont speaker = Fonts::SPEAKER_STANDARD_FONT;
    speaker.SetPointSize(20);
    // Changes the shared speaker font itself, not the local copy above, and does not put it back.
    // Other tests that look at this font build the set first.
    Fonts::SPEAKER_STANDARD_FONT.SetWeight(wxFONTWEIGHT_BOLD);
    EXPECT_EQ(Fonts::LARGE_FONT.GetPointSize(), 12);
    EXPECT_EQ(Fonts::LARGE_FONT.GetWeight(), wxFONTWEIGHT_NORMAL);
}

TEST(Fonts, SecondBuildGivesTheSameFonts)
{
    Fonts::initFonts();
    // This must be a copy; a reference would compare the rebuilt font with itself.
    const wxFont first = Fonts::STANDARD_FONT;
    Fonts::initFonts();
    EXPECT_EQ(Fonts::STANDARD_FONT, first);
}
