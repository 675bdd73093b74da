// Drawing and layout utilities: text cutting and wrapping (measured in the current font,
// never assumed), colour shades, Alt+numpad entry, focus stepping and window ancestry.
#include "ControlTestSupport.h"
#include "core/Fonts.h"
#include "controls/GuiUtils.h"
#include "support/GuiTestHelpers.h"
#include "support/PrivateDisplay.h"

#include <algorithm>
#include <glib.h>
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/sizer.h>

using namespace zt::test;

namespace {

// Gives the tests a drawing context with the standard font. Expected sizes are measured through
// this same context, so the checks hold for whatever face is installed.
class MeasuringTest : public ::testing::Test {
protected:
    MeasuringTest() : bitmap(400, 300), dc(bitmap)
    {
        // The shared fonts are empty until built, so this has to come before one is selected.
        Fonts::initFonts();
        dc.SetFont(Fonts::STANDARD_FONT);
    }
    int width(const wxString& text) { return dc.GetTextExtent(text).x; }

    // Declared before the context because members are built in this order and the context draws on
    // the bitmap.
    wxBitmap bitmap;
    wxMemoryDC dc;
};

}  // namespace

TEST_F(MeasuringTest, CutStringKeepsTextsThatFit)
{
    wxSize size;
    EXPECT_EQ(GuiUtils::cutStringToLength(dc, "", 100, size, false), "");
    // An empty text has no width but still reports the height of a line.
    EXPECT_EQ(size, wxSize(0, dc.GetCharHeight()));

    // A limit equal to the text's width still counts as fitting.
    EXPECT_EQ(GuiUtils::cutStringToLength(dc, "Fits", width("Fits"), size, false), "Fits");
    EXPECT_EQ(size, wxSize(width("Fits"), dc.GetCharHeight()));

    EXPECT_EQ(GuiUtils::cutStringToLength(dc, "W", 1, size, false), "W") << "one character stays";
    EXPECT_EQ(GuiUtils::cutStringToLength(dc, "W", 1, size, true), "W");
}

TEST_F(MeasuringTest, CutStringShortensTheEndOrTheStartToTheWidth)
{
    const wxString text = "abcdefghijkl";
    const int ellipsis = width("...");
    for (int keep = 1; keep < 8; ++keep) {
        wxSize size;
        // For keep = 3 the limit is the width of "abc" plus that of "...", so the end cut must
        // begin with "abc" and the start cut must end with "jkl".
        const int endLimit = width(text.Left(keep)) + ellipsis;
        const wxString endCut = GuiUtils::cutStringToLength(dc, text, endLimit, size, false);
        // Only the kept letters are required, not an exact result, since widths measured in parts
        // need not add up to the width of the joined string.
        EXPECT_TRUE(endCut.StartsWith(text.Left(keep))) << endCut;
        EXPECT_TRUE(endCut.EndsWith("..."));
        EXPECT_LE(size.x, endLimit);
        // The reported size is that of the returned string, ellipsis included, not of the original
        // text.
        EXPECT_EQ(size.x, width(endCut));

        const int startLimit = width(text.Right(keep)) + ellipsis;
        const wxString startCut = GuiUtils::cutStringToLength(dc, text, startLimit, size, true);
        EXPECT_TRUE(startCut.StartsWith("...")) << startCut;
        EXPECT_TRUE(startCut.EndsWith(text.Right(keep))) << startCut;
        EXPECT_LE(size.x, startLimit);
    }
}

TEST_F(MeasuringTest, CutStringNarrowerThanTheEllipsis)
{
    wxSize size;
    // At such a limit the result is wider than asked for. Cutting the end leaves the bare
    // ellipsis, while cutting the start still keeps the last character, so callers cannot rely on
    // the limit here.
    EXPECT_EQ(GuiUtils::cutStringToLength(dc, "abcdef", 1, size, false), "...");
    EXPECT_EQ(GuiUtils::cutStringToLength(dc, "abcdef", 1, size, true), "...f");
}

TEST_F(MeasuringTest, RenderStringWrapsAfterDelimitersOnly)
{
    const int lineHeight = dc.GetTextExtent("one-").y;
    // Room for "one-" and part of "two": the break comes after the hyphen.
    const int roomy = width("one-") + width("tw");
    // The lines are "one-" and "two", so the width is the wider of both and the height two lines.
    // The rectangle's height of 10 does not limit the result.
    EXPECT_EQ(GuiUtils::renderStringToRect(&dc, wxRect(0, 0, roomy, 10), "one-two"),
              wxSize(std::max(width("one-"), width("two")), 2 * lineHeight));
    // Everything fits on one line.
    EXPECT_EQ(GuiUtils::renderStringToRect(&dc, wxRect(0, 0, 300, 10), "one two"),
              wxSize(width("one two"), lineHeight));
    // Line feeds are ordinary delimiters, not line breaks.
    EXPECT_EQ(GuiUtils::renderStringToRect(&dc, wxRect(0, 0, 300, 10), "one\ntwo").y, lineHeight);
}

TEST_F(MeasuringTest, RenderStringBreaksLongWordsAndStartsTheNextWordOnANewLine)
{
    const int lineHeight = dc.GetTextExtent("abcd").y;
    const wxString word = "abcdefghijkl";
    const int limit = width("abcd") + 1;
    // Works out the expected number of lines independently, by taking as many letters as fit each
    // time. If four fit on each line, the twelve letters need 3 lines, and the final "x" makes it
    // 4.
    int lines = 0;
    for (wxString rest = word; !rest.empty(); ++lines) {
        // Starting at one letter ensures that each round shortens the rest, so the loop ends even
        // if a single letter were wider than the limit.
        int fit = 1;
        while (fit < static_cast<int>(rest.length()) && width(rest.Left(fit + 1)) <= limit)
            ++fit;
        rest = rest.Mid(fit);
    }
    // With fewer than two lines no word would have been broken and the checks below would show
    // nothing.
    ASSERT_GE(lines, 2);
    const wxSize used = GuiUtils::renderStringToRect(&dc, wxRect(0, 0, limit, 5), word + " x");
    EXPECT_EQ(used.x, limit) << "a broken word fills the line";
    EXPECT_EQ(used.y, (lines + 1) * lineHeight) << "the short word after it gets a line of its own";
}

TEST_F(MeasuringTest, RenderStringDrawsInsideTheRectangle)
{
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    dc.SetTextForeground(*wxWHITE);
    const wxSize used = GuiUtils::renderStringToRect(&dc, wxRect(50, 40, 60, 10), "IIII IIII IIII IIII");
    // The bitmap has to be released from the context before its contents are read.
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    EXPECT_GT(countPixels(image, wxRect(50, 40, used.x, used.y), *wxWHITE, 120), 0);
    EXPECT_EQ(countPixels(image, wxRect(0, 0, 400, 40), *wxWHITE, 120), 0);
    EXPECT_EQ(countPixels(image, wxRect(0, 0, 50, 300), *wxWHITE, 120), 0);
    // The rectangle covers columns 50 to 109. Checking starts at 111, which leaves one column of
    // slack at the right edge.
    EXPECT_EQ(countPixels(image, wxRect(111, 0, 289, 300), *wxWHITE, 120), 0);
}

TEST(GuiUtils, ColourShadesStayInsideTheChannelRange)
{
    EXPECT_EQ(GuiUtils::makeDarker(wxColour(247, 107, 50), 40), wxColour(207, 67, 10));
    // 20 - 40 would be negative, so red stops at 0 while the other channels still drop by the full
    // 40.
    EXPECT_EQ(GuiUtils::makeDarker(wxColour(20, 107, 50), 40), wxColour(0, 67, 10));
    // 247 + 40 = 287 is held at 255.
    EXPECT_EQ(GuiUtils::makeLighter(wxColour(247, 107, 50), 40), wxColour(255, 147, 90));
    // The result is opaque whatever the input's alpha, even when the shade does not change.
    EXPECT_EQ(GuiUtils::makeLighter(wxColour(1, 2, 3, 10), 0).Alpha(), 255);
}

TEST(GuiUtils, DistanceIsTruncated)
{
    EXPECT_EQ(GuiUtils::getDistance(wxPoint(0, 0), wxPoint(3, 4)), 5);
    // The square root of 2, about 1.41, comes out as 1.
    EXPECT_EQ(GuiUtils::getDistance(wxPoint(0, 0), wxPoint(1, 1)), 1);
    EXPECT_EQ(GuiUtils::getDistance(wxPoint(-2, 0), wxPoint(2, 0)), 4);
}

TEST(GuiUtils, NumpadDigitsSpellACodePoint)
{
    std::list<int> codes{WXK_NUMPAD2, WXK_ALT, WXK_NUMPAD6, WXK_NUMPAD5};
    // The Alt key between the digits is skipped: 2, then 2 * 10 + 6 = 26, then 26 * 10 + 5 = 265.
    EXPECT_EQ(GuiUtils::getKeyCodeOfNumpadCombination(codes), 265);
    EXPECT_EQ(codes.size(), 4u) << "counting leaves the list alone";
    // Unlike counting, fetching the character empties the list, so the code must be read first if
    // both are wanted.
    EXPECT_EQ(GuiUtils::getUnicodeChar(codes), wxString(wchar_t(265)));
    EXPECT_TRUE(codes.empty());

    // The digit of the main key row is not a numpad key, so nothing is counted. The list is
    // emptied all the same.
    std::list<int> none{'2', WXK_ALT};
    EXPECT_EQ(GuiUtils::getKeyCodeOfNumpadCombination(none), 0);
    EXPECT_EQ(GuiUtils::getUnicodeChar(none), "");
    EXPECT_TRUE(none.empty());

    std::list<int> huge(12, WXK_NUMPAD9);
    // Twelve nines exceed an int; the value stops at the largest int instead of wrapping round.
    EXPECT_EQ(GuiUtils::getKeyCodeOfNumpadCombination(huge), 2147483647);
    EXPECT_EQ(GuiUtils::getUnicodeChar(huge), "") << "beyond U+10FFFF gives nothing";

    // 8364 is hexadecimal 20AC, the euro sign, whose UTF-8 bytes are compared.
    std::list<int> euro{WXK_NUMPAD8, WXK_NUMPAD3, WXK_NUMPAD6, WXK_NUMPAD4};
    EXPECT_EQ(GuiUtils::getUnicodeChar(euro), wxString::FromUTF8("\xE2\x82\xAC"));
}

TEST(GuiUtils, NavigateFocusWrapsAtBothEnds)
{
    // The test moves the real keyboard focus, so a window manager is started before the frame
    // exists.
    startWindowManager();
    TestFrame f;
    auto* a = new wxButton(f.panel, wxID_ANY, "a", wxPoint(0, 0));
    auto* b = new wxButton(f.panel, wxID_ANY, "b", wxPoint(0, 40));
    auto* c = new wxButton(f.panel, wxID_ANY, "c", wxPoint(0, 80));
    f.show();
    wxWindowList list;
    list.Append(a);
    list.Append(b);
    list.Append(c);
    // The focus may arrive only after further events have been handled, so it is polled for
    // instead of read once.
    auto focusIs = [](wxWindow* w) { return waitUntil([w] { return wxWindow::FindFocus() == w; }); };

    c->SetFocus();
    // Each step starts from the window that has the focus, so there is no point in going on
    // without it.
    ASSERT_TRUE(focusIs(c));
    GuiUtils::navigateFocus(&list, true);
    EXPECT_TRUE(focusIs(a)) << "forward from the last entry";
    GuiUtils::navigateFocus(&list, false);
    EXPECT_TRUE(focusIs(c)) << "backward from the first entry";
    GuiUtils::navigateFocus(&list, false);
    EXPECT_TRUE(focusIs(b));

    // This list leaves out b and runs c, a. Stepping backward from b therefore has no position to
    // start from and lands on a, the last entry.
    wxWindowList others;
    others.Append(c);
    others.Append(a);
    b->SetFocus();
    ASSERT_TRUE(focusIs(b));
    GuiUtils::navigateFocus(&others, false);
    EXPECT_TRUE(focusIs(a)) << "focus outside the list: the last entry backward";
}

TEST(GuiUtils, AncestryVisibilityAndNearestWindow)
{
    TestFrame f;
    // The tree is frame, panel, inner, leaf.
    auto* inner = new wxPanel(f.panel, wxID_ANY);
    auto* leaf = new wxPanel(inner, wxID_ANY);
    f.show();
    EXPECT_TRUE(GuiUtils::isChildOf(f.frame, leaf));
    // The ancestor comes first, and a window counts as a child of itself. Null on either side
    // gives false.
    EXPECT_TRUE(GuiUtils::isChildOf(leaf, leaf));
    EXPECT_FALSE(GuiUtils::isChildOf(leaf, inner));
    EXPECT_FALSE(GuiUtils::isChildOf(nullptr, leaf));
    EXPECT_FALSE(GuiUtils::isChildOf(leaf, nullptr));

    EXPECT_EQ(GuiUtils::getNearestWindow<wxFrame>(leaf, true), f.frame);
    // The search begins with the window itself, so the leaf is its own nearest panel.
    EXPECT_EQ(GuiUtils::getNearestWindow<wxPanel>(leaf, false), leaf);
    EXPECT_EQ(GuiUtils::getNearestWindow<wxButton>(leaf, false), nullptr);
    EXPECT_TRUE(GuiUtils::isHierarchicalVisible(leaf));

    // Only the middle window is hidden; the leaf's own shown flag stays set. The whole chain must
    // be walked to see that the leaf is invisible.
    inner->Hide();
    EXPECT_FALSE(GuiUtils::isHierarchicalVisible(leaf));
    // With the flag set, one hidden window on the way up ends the search with null, though the
    // frame itself is shown.
    EXPECT_EQ(GuiUtils::getNearestWindow<wxFrame>(leaf, true), nullptr);
    EXPECT_EQ(GuiUtils::getNearestWindow<wxFrame>(leaf, false), f.frame);
}

TEST(GuiUtils, ConnectRecursiveReachesEveryWindowOfTheTree)
{
    TestFrame f;
    auto* inner = new wxPanel(f.panel, wxID_ANY);
    auto* leaf = new wxPanel(inner, 55);

    int hits = 0;
    // The base is default-built and the real window made later by Create, so the counter pointer
    // is set before an event can arrive.
    struct Counter : wxPanel {
        int* hits;
        void onClick(wxMouseEvent&) { ++*hits; }
    };
    auto* counter = new Counter();
    counter->hits = &hits;
    // The counter is a child of the panel and not of inner, so it receives the calls without being
    // part of the connected tree.
    counter->Create(f.panel, wxID_ANY);
    GuiUtils::connectRecursive(counter, inner, wxID_ANY, wxEVT_MIDDLE_DOWN,
                               wxMouseEventHandler(Counter::onClick));
    // Of inner and leaf, only the leaf has id 55.
    GuiUtils::connectRecursive(counter, inner, 55, wxEVT_RIGHT_DOWN,
                               wxMouseEventHandler(Counter::onClick));
    // A null root must connect nothing; otherwise the right-click count below would be off.
    GuiUtils::connectRecursive(counter, nullptr, wxID_ANY, wxEVT_RIGHT_DOWN,
                               wxMouseEventHandler(Counter::onClick));
    sendMouse(inner, wxEVT_MIDDLE_DOWN, wxPoint(1, 1));
    sendMouse(leaf, wxEVT_MIDDLE_DOWN, wxPoint(1, 1));
    EXPECT_EQ(hits, 2);
    sendMouse(f.panel, wxEVT_MIDDLE_DOWN, wxPoint(1, 1));
    EXPECT_EQ(hits, 2) << "only the root and below";
    sendMouse(inner, wxEVT_RIGHT_DOWN, wxPoint(1, 1));
    sendMouse(leaf, wxEVT_RIGHT_DOWN, wxPoint(1, 1));
    // The right click on inner adds nothing and the one on the leaf adds one, from 2 to 3.
    EXPECT_EQ(hits, 3) << "the id limits the connection";

    // Windows created later are not connected.
    auto* late = new wxPanel(inner, wxID_ANY);
    sendMouse(late, wxEVT_MIDDLE_DOWN, wxPoint(1, 1));
    EXPECT_EQ(hits, 3);
}

TEST(GuiUtils, ReLayoutParentStopsBelowTheTopLevelWindow)
{
    TestFrame f;
    auto* control = new wxPanel(f.panel, wxID_ANY);
    int panelLayouts = 0, frameLayouts = 0;
    struct Probe : wxBoxSizer {
        int* count;
        Probe(int* c) : wxBoxSizer(wxVERTICAL), count(c) {}
        // Laying out a sizer ends in this call, so the counter gives the number of layouts.
        void RepositionChildren(const wxSize& min) override
        {
            ++*count;
            wxBoxSizer::RepositionChildren(min);
        }
    };
    f.panel->SetSizer(new Probe(&panelLayouts));
    f.panel->GetSizer()->Add(control);
    f.frame->SetSizer(new Probe(&frameLayouts));
    f.frame->GetSizer()->Add(f.panel, 1, wxEXPAND);
    f.show();
    // Showing the frame lays it out too, so the counts are cleared to leave only what
    // ReLayoutParent causes.
    panelLayouts = frameLayouts = 0;
    GuiUtils::ReLayoutParent(control, 2);
    // Two levels up from the control are the panel and the frame. The panel is laid out once, and
    // the frame, being the top-level window, is not.
    EXPECT_EQ(panelLayouts, 1);
    EXPECT_EQ(frameLayouts, 0);
    GuiUtils::ReLayoutParent(control, 0);
    EXPECT_EQ(panelLayouts, 1) << "zero levels only refresh";
}

TEST(GuiUtils, DisplayCentreCentresAWindow)
{
    const wxRect screen = wxDisplay(0u).GetGeometry();
    const wxPoint centre(screen.x + screen.width / 2, screen.y + screen.height / 2);
    EXPECT_EQ(GuiUtils::getDisplayCentre(true), centre);
    // With a size, the answer is the top left corner that centres it: half of 301 is 150 in whole
    // numbers, and half of 200 is 100.
    EXPECT_EQ(GuiUtils::getDisplayCentre(wxSize(301, 200), true), wxPoint(centre.x - 150, centre.y - 100));
    movePointerTo(wxPoint(10, 10));
    // With the pointer at (10, 10), the other flag value gives the same centre.
    EXPECT_EQ(GuiUtils::getDisplayCentre(false), centre);
}

TEST(GuiUtils, MeasuringContextIsSharedAndUsable)
{
    // The context belongs to GuiUtils and is not deleted by callers. As it is shared, a font set
    // by one user is still there for the next, so the font is set before each measurement.
    wxMemoryDC* dc = GuiUtils::getNullDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GuiUtils::getNullDC(), dc);
    Fonts::initFonts();
    dc->SetFont(Fonts::LARGE_FONT);
    const int large = dc->GetTextExtent("measure").x;
    dc->SetFont(Fonts::STANDARD_FONT);
    EXPECT_GT(large, dc->GetTextExtent("measure").x);
}

// ---- right-to-left texts ----

namespace {

// Ink (dark pixels) of an image drawn black on white.
struct Ink {
    explicit Ink(const wxImage& image) : width(image.GetWidth()), height(image.GetHeight())
    {
        // One flag per pixel, stored row by row, so (x, y) is found at y * width + x.
        dark.resize(static_cast<size_t>(width) * height);
        // A pixel counts as ink when its channels average below 128, which takes in the darker
        // half of smoothed glyph edges.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                dark[static_cast<size_t>(y) * width + x] =
                    image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 128;
    }
    bool at(int x, int y) const
    {
        // Positions outside the image read as no ink, so a shifted comparison may run past the
        // edge.
        return x >= 0 && y >= 0 && x < width && y < height && dark[static_cast<size_t>(y) * width + x];
    }
    // Leftmost and rightmost inked column inside the rows [top, bottom); (-1, -1) when none.
    std::pair<int, int> columns(int top, int bottom) const
    {
        int left = -1, right = -1;
        for (int y = std::max(0, top); y < std::min(height, bottom); ++y)
            for (int x = 0; x < width; ++x)
                if (at(x, y)) {
                    if (left < 0 || x < left) left = x;
                    right = std::max(right, x);
                }
        return {left, right};
    }
    int count() const { return static_cast<int>(std::count(dark.begin(), dark.end(), true)); }
    // Pixels that differ from `other` shifted by (dx, dy), over the other's inked box.
    int mismatches(const Ink& other, int dx, int dy) const
    {
        // Missing and surplus ink both count, and 0 is an exact match. Ink outside the other's box
        // is ignored, so neighbouring words do not disturb the comparison.
        int wrong = 0;
        for (int y = 0; y < other.height; ++y)
            for (int x = 0; x < other.width; ++x)
                if (other.at(x, y) != at(x + dx, y + dy))
                    ++wrong;
        return wrong;
    }

    int width, height;
    std::vector<bool> dark;
};

// An image that holds only the ink of `text` drawn alone, cropped to its inked box;
// `origin` receives where the box started when the text was drawn at (0, 0).
Ink inkOfAlone(const wxFont& font, const wxString& text, wxPoint& origin)
{
    const wxImage full = renderWith(wxSize(400, 60), [&](wxDC& dc) {
        dc.SetFont(font);
        dc.SetTextForeground(*wxBLACK);
        dc.DrawText(text, 0, 0);
    }, *wxWHITE);
    const Ink ink(full);
    // The text has to leave some ink and fit into 400 by 60 pixels, since the crop is taken from
    // the columns and rows found here.
    const auto [left, right] = ink.columns(0, 60);
    int top = 60, bottom = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = left; x <= right; ++x)
            if (ink.at(x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    origin = wxPoint(left, top);
    // Both edges are inked pixels themselves, hence the + 1 in width and height.
    return Ink(full.GetSubImage(wxRect(left, top, right - left + 1, bottom - top + 1)));
}

}  // namespace

TEST(GuiUtils, FontconfigHasFacesForPersianAndTibetan)
{
    for (const char* lang : {":lang=fa", ":lang=bo"}) {
        gchar* out = nullptr;
        gint status = -1;
        // GLib expects a null-terminated array of mutable strings, although the arguments are not
        // changed.
        gchar* argv[] = {const_cast<gchar*>("fc-list"), const_cast<gchar*>(lang),
                         const_cast<gchar*>("family"), nullptr};
        ASSERT_TRUE(g_spawn_sync(nullptr, argv, nullptr,
                                 GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_STDERR_TO_DEV_NULL),
                                 nullptr, nullptr, &out, nullptr, &status, nullptr));
        // The output is copied and then released with g_free, because GLib allocated it. The
        // status tells whether the program succeeded, the text whether it found a face.
        const std::string families = out ? out : "";
        g_free(out);
        EXPECT_EQ(status, 0) << lang;
        EXPECT_FALSE(families.empty()) << "no installed face covers " << lang;
    }
}

TEST(GuiUtils, TextDirectionFollowsTheFirstStrongCharacter)
{
    struct Case {
        const char* utf8;
        int direction;
    };
    // Digits, spaces and punctuation decide nothing. In "1. فایل" the Persian letter is therefore
    // the first to count, while in "12, %d: ..." it is already the Latin d. Without any letter the
    // text is neutral.
    const Case cases[] = {
        {"Zettora", GuiUtils::TEXT_LEFT_TO_RIGHT},
        {"فایل Zettora", GuiUtils::TEXT_RIGHT_TO_LEFT},
        {"12, %d: Zettora فایل", GuiUtils::TEXT_LEFT_TO_RIGHT},
        {"1. فایل Zettora", GuiUtils::TEXT_RIGHT_TO_LEFT},
        {"བོད་ཡིག", GuiUtils::TEXT_LEFT_TO_RIGHT},
        {"Привет", GuiUtils::TEXT_LEFT_TO_RIGHT},
        {"\xE2\x80\x8F" "abc", GuiUtils::TEXT_RIGHT_TO_LEFT},  // right-to-left mark first
        {"123 - 4", GuiUtils::TEXT_NEUTRAL},
        {"", GuiUtils::TEXT_NEUTRAL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GuiUtils::textDirection(wxString::FromUTF8(c.utf8)), c.direction) << c.utf8;
}

TEST(GuiUtils, WrappedPersianLinesEndAtTheRightEdgeWithTheWordsInVisualOrder)
{
    // The face is named directly, and the same font object draws both the paragraph and the single
    // words it is compared with.
    const wxFont font(wxFontInfo(12).FaceName("DejaVu Sans"));
    ASSERT_TRUE(font.IsOk());
    const wxString firstWord = wxString::FromUTF8("برنامه");
    const wxString text = firstWord + wxString::FromUTF8(" Zettora متن را از فایل صوتی"
                                                         " می‌خواند و زمان را نشان می‌دهد");
    // The right edge is 40 + 170 - 1 = 209. The height of 10 does not stop the text from running
    // over several lines.
    const wxRect rect(40, 10, 170, 10);
    // Filled inside the drawing lambda, since the context to measure with exists only there.
    wxSize used;
    int lineHeight = 0;
    const wxImage image = renderWith(wxSize(260, 200), [&](wxDC& dc) {
        dc.SetFont(font);
        dc.SetTextForeground(*wxBLACK);
        lineHeight = dc.GetTextExtent(text).y;
        used = GuiUtils::renderStringToRect(&dc, rect, text);
    }, *wxWHITE);
    const Ink ink(image);
    const int lines = used.y / lineHeight;
    ASSERT_GE(lines, 3) << "the text wraps";
    EXPECT_LE(used.x, rect.width);

    // Every line, the short last one too, ends at the right edge.
    int shortestStart = rect.x;
    for (int line = 0; line < lines; ++line) {
        const int top = rect.y + line * lineHeight;
        const auto [left, right] = ink.columns(top, top + lineHeight);
        ASSERT_GE(right, 0) << "line " << line << " is drawn";
        // Four pixels of slack allow for the blank margin of a line's last glyph. To the right of
        // the edge no ink is accepted at all.
        EXPECT_GE(right, rect.GetRight() - 4) << "line " << line;
        EXPECT_LE(right, rect.GetRight()) << "line " << line;
        EXPECT_GE(left, rect.x) << "line " << line;
        // Keeps the start furthest to the right, which belongs to the shortest line; it must lie
        // beyond column 60.
        shortestStart = std::max(shortestStart, left);
    }
    EXPECT_GT(shortestStart, rect.x + 20) << "a short line is not stretched to the left edge";

    // The first word stands at the right end of the first line, as when drawn alone there.
    wxPoint origin;
    const Ink word = inkOfAlone(font, firstWord, origin);
    {
        // The word is laid so that its last column meets the line's last inked one. With right =
        // 209 and a width of 40 it would cover columns 170 to 209.
        const int right = ink.columns(rect.y, rect.y + lineHeight).second;
        int best = word.count();
        // Glyphs may land a pixel or so elsewhere inside a longer text, so small shifts are tried
        // and the best one counts.
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                best = std::min(best, ink.mismatches(word, right - word.width + 1 + dx,
                                                     rect.y + origin.y + dy));
        // Differences of less than a sixth of the word's ink pass as smoothing; a different word
        // would differ by far more.
        EXPECT_LT(best, word.count() / 6) << "the first word is the rightmost one";
    }

    // The embedded Latin name stands inside one line, with Persian ink on both sides.
    const Ink name = inkOfAlone(font, "Zettora", origin);
    bool inside = false;
    // Slides the name along every line until it matches at a spot with more than five pixels of
    // the line's ink span left on both sides. A match at the edge of a line does not end the
    // search.
    for (int line = 0; line < lines && !inside; ++line) {
        const int top = rect.y + line * lineHeight;
        const auto [left, right] = ink.columns(top, top + lineHeight);
        for (int dy = -2; dy <= 2 && !inside; ++dy)
            for (int x = left; x + name.width <= right + 1 && !inside; ++x)
                if (ink.mismatches(name, x, top + origin.y + dy) < name.count() / 6)
                    inside = x > left + 5 && x + name.width < right - 5;
    }
    EXPECT_TRUE(inside) << "the Latin name keeps its place inside a line";
}
