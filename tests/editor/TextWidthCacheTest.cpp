// The widths the editor's layout measured are kept per font and text, helper threads'
// widths count only once the layout has found them right, and the cache stays within
// its limit without dropping what the current layout uses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/TextWidthCache.h"

namespace {

struct Options {
  Options() : options(cairo_font_options_create()) {}
  ~Options() { cairo_font_options_destroy(options); }
  cairo_font_options_t* options;
};

TextWidthCache::Found find(TextWidthCache& cache, int font, const std::wstring& text,
                           std::vector<int>& widths) {
  return cache.find(font, text.data(), text.size(), widths);
}

void store(TextWidthCache& cache, int font, const std::wstring& text,
           const std::vector<int>& widths, bool byHelper = false) {
  cache.store(font, text.data(), text.size(), widths, byHelper);
}

TEST(TextWidthCache, KeepsTheWidthsOfEachTextPerFontScaleAndOptions) {
  TextWidthCache cache;
  Options plain, hinted;
  cairo_font_options_set_hint_metrics(hinted.options, CAIRO_HINT_METRICS_OFF);
  const int serif = cache.fontNumber("Serif 12", 1, plain.options);
  EXPECT_EQ(cache.fontNumber("Serif 12", 1, plain.options), serif);
  const int bold = cache.fontNumber("Serif Bold 12", 1, plain.options);
  const int zoomed = cache.fontNumber("Serif 12", 1.25, plain.options);
  const int unhinted = cache.fontNumber("Serif 12", 1, hinted.options);
  EXPECT_NE(serif, bold);
  EXPECT_NE(serif, zoomed);
  EXPECT_NE(serif, unhinted);
  MeasuredFont font;
  ASSERT_TRUE(cache.font(zoomed, font));
  EXPECT_EQ(font.description, "Serif 12");
  EXPECT_EQ(font.scale, 1.25);
  EXPECT_FALSE(cache.font(99, font));

  store(cache, serif, L"Grüße", {7, 14, 20, 27, 33});
  std::vector<int> widths;
  EXPECT_EQ(find(cache, serif, L"Grüße", widths), TextWidthCache::Found::Yes);
  EXPECT_EQ(widths, std::vector<int>({7, 14, 20, 27, 33}));
  for (int other : {bold, zoomed, unhinted})
    EXPECT_EQ(find(cache, other, L"Grüße", widths), TextWidthCache::Found::No);
  EXPECT_EQ(find(cache, serif, L"Grüsse", widths), TextWidthCache::Found::No);
  EXPECT_EQ(find(cache, serif, L"Grüß", widths), TextWidthCache::Found::No);
  EXPECT_TRUE(cache.contains(serif, L"Grüße", 5));

  // Widths that shrink, and widths for another length, are not kept.
  store(cache, serif, L"ab", {5, 3});
  store(cache, serif, L"abc", {5, 9});
  EXPECT_EQ(find(cache, serif, L"ab", widths), TextWidthCache::Found::No);
  EXPECT_EQ(find(cache, serif, L"abc", widths), TextWidthCache::Found::No);
}

TEST(TextWidthCache, TakesHelpersWidthsOnlyOnceTheLayoutFoundThemRight) {
  TextWidthCache cache;
  Options options;
  const int font = cache.fontNumber("Sans 10", 1, options.options);
  std::vector<int> widths;
  int checks = 0;
  for (;; ++checks) {
    const std::wstring text = L"run " + std::to_wstring(checks);
    store(cache, font, text, std::vector<int>(text.size(), 4), true);
    const TextWidthCache::Found found = find(cache, font, text, widths);
    ASSERT_NE(found, TextWidthCache::Found::No);
    if (found == TextWidthCache::Found::Yes) break;
    cache.helperWasRight(font, true);
    ASSERT_LT(checks, 1000);
  }
  EXPECT_GT(checks, 0);

  // One wrong width and the helpers' widths of that font are gone and no longer taken;
  // the layout's own stay.
  const int other = cache.fontNumber("Sans 11", 1, options.options);
  store(cache, other, L"own", {3, 6, 9});
  store(cache, other, L"helper", std::vector<int>(6, 2), true);
  ASSERT_EQ(find(cache, other, L"helper", widths), TextWidthCache::Found::ToCheck);
  cache.helperWasRight(other, false);
  EXPECT_FALSE(cache.wantsHelperWidths(other, L"unknown", 7));
  EXPECT_TRUE(cache.wantsHelperWidths(font, L"unknown", 7));
  EXPECT_FALSE(cache.wantsHelperWidths(font, L"run 0", 5)) << "kept already";
  EXPECT_EQ(find(cache, other, L"helper", widths), TextWidthCache::Found::No);
  store(cache, other, L"later", std::vector<int>(5, 2), true);
  EXPECT_EQ(find(cache, other, L"later", widths), TextWidthCache::Found::No);
  EXPECT_EQ(find(cache, other, L"own", widths), TextWidthCache::Found::Yes);
}

// A helper asks and stores a whole take at once; its widths never replace the ones the
// layout measured itself meanwhile.
TEST(TextWidthCache, AHelpersTakeIsAskedAndStoredAsItsTextsOneByOne) {
  TextWidthCache cache;
  Options options;
  const int font = cache.fontNumber("Sans 10", 1, options.options);
  const int wrong = cache.fontNumber("Sans 12", 1, options.options);
  store(cache, wrong, L"own", {3, 6, 9});
  store(cache, wrong, L"helper", std::vector<int>(6, 2), true);
  cache.helperWasRight(wrong, false);
  store(cache, font, L"known", {1, 2, 3, 4, 5});
  const std::wstring texts[] = {L"known", L"new", L"other", L"own"};
  const std::vector<TextWidthCache::Text> take = {{font, texts[0].data(), texts[0].size()},
                                                   {font, texts[1].data(), texts[1].size()},
                                                   {wrong, texts[2].data(), texts[2].size()},
                                                   {font, texts[3].data(), texts[3].size()}};
  EXPECT_EQ(cache.wantsHelperWidths(take), std::vector<bool>({false, true, false, true}));

  // The layout measures "own" itself before the helper's take is stored.
  store(cache, font, L"own", {4, 8, 12});
  cache.store({take[1], take[3]}, {{5, 10, 15}, {1, 1, 1}}, true);
  std::vector<int> widths;
  EXPECT_EQ(find(cache, font, L"new", widths), TextWidthCache::Found::ToCheck);
  EXPECT_EQ(widths, std::vector<int>({5, 10, 15}));
  EXPECT_EQ(find(cache, font, L"own", widths), TextWidthCache::Found::Yes);
  EXPECT_EQ(widths, std::vector<int>({4, 8, 12}));
  cache.store({take[2]}, {{1, 2, 3, 4, 5}}, true);
  EXPECT_EQ(find(cache, wrong, L"other", widths), TextWidthCache::Found::No)
      << "a font whose helpers were wrong takes none of theirs";
}

TEST(TextWidthCache, PassingItsLimitDropsWhatTheCurrentLayoutHasNotUsed) {
  TextWidthCache cache;
  Options options;
  const int font = cache.fontNumber("Sans 10", 1, options.options);
  cache.limit(10);
  std::vector<int> widths;
  store(cache, font, L"old1", {1, 2, 3, 4});
  store(cache, font, L"used", {1, 2, 3, 4});
  cache.newGeneration();  // a whole layout begins and uses one of them
  ASSERT_EQ(find(cache, font, L"used", widths), TextWidthCache::Found::Yes);
  store(cache, font, L"new1", {1, 2, 3, 4});
  EXPECT_EQ(cache.characters(), 8u);  // old1 went
  // Passed again: what was in use then goes now.
  store(cache, font, L"new2", {1, 2, 3, 4});
  EXPECT_EQ(cache.characters(), 4u);
  EXPECT_EQ(find(cache, font, L"new2", widths), TextWidthCache::Found::Yes);
  for (const wchar_t* gone : {L"old1", L"used", L"new1"})
    EXPECT_EQ(find(cache, font, gone, widths), TextWidthCache::Found::No) << gone;
}

// A page-width toggle: the text at one scale, at another, and back. Passing the limit
// while the third layout measures drops what the layout longest ago used, and the widths
// the layout before used stay for the way back.
TEST(TextWidthCache, PassingItsLimitDropsTheWidthsUsedLongestAgoFirst) {
  TextWidthCache cache;
  Options options;
  const int font = cache.fontNumber("Sans 10", 1, options.options);
  cache.limit(12);
  std::vector<int> widths;
  store(cache, font, L"zoomed", {1, 2, 3, 4, 5, 6});  // a zoom step's layout
  cache.newGeneration();
  store(cache, font, L"normal", {1, 2, 3, 4, 5, 6});  // the step back
  cache.newGeneration();
  ASSERT_EQ(find(cache, font, L"normal", widths), TextWidthCache::Found::Yes);
  cache.newGeneration();  // the page width: a new scale, nothing known
  store(cache, font, L"page", {1, 2, 3, 4});
  EXPECT_EQ(cache.characters(), 10u);
  EXPECT_EQ(find(cache, font, L"zoomed", widths), TextWidthCache::Found::No);
  for (const wchar_t* kept : {L"normal", L"page"})
    EXPECT_EQ(find(cache, font, kept, widths), TextWidthCache::Found::Yes) << kept;
}

}  // namespace
