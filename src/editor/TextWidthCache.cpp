/*
 * Keeps the measured widths of text runs under a key of font number, length and two text hashes,
 * with one mutex over all state. Cumulative widths go in, are stored as 16-bit advances and are
 * summed up again on lookup. Helper-measured entries are handed out as still to be checked until
 * enough reports confirm their font, and a single bad report removes them and bars new ones. Each
 * entry carries the generation that last used it, which decides what goes when the character total
 * passes its limit.
 */
#include "editor/TextWidthCache.h"

#include <limits>
#include <map>

namespace {

// Helper-measured widths the layout compares with its own before it takes them unchecked.
constexpr int CHECKS_BEFORE_TRUST = 32;

}  // namespace

TextWidthCache::Key TextWidthCache::keyOf(int font, const wchar_t* text, size_t length) {
  // Two independent 64-bit hashes stand for the text, so that the cache needs not keep
  // the texts themselves (a long transcript's would double its size).
  uint64_t fnv = 1469598103934665603ull;
  uint64_t mix = 0x9E3779B97F4A7C15ull ^ length;
  for (size_t i = 0; i < length; ++i) {
    const uint64_t c = uint32_t(text[i]);
    fnv = (fnv ^ c) * 1099511628211ull;
    mix = (mix ^ (c + 0x632BE59BD9B4E019ull)) * 0xFF51AFD7ED558CCDull;
    // Multiplying carries differences towards the high bits alone; the shift brings them back to
    // the low ones.
    mix ^= mix >> 29;
  }
  return Key{font, length, fnv, mix};
}

// A number is an index into `fonts`, which only grows, so a number once given out stays valid. The
// scale must be exactly equal to match.
int TextWidthCache::fontNumber(const std::string& description, double scale,
                               const cairo_font_options_t* options) {
  std::lock_guard<std::mutex> lock(mutex);
  for (size_t i = 0; i < fonts.size(); ++i) {
    const MeasuredFont& known = fonts[i].font;
    if (known.description == description && known.scale == scale &&
        cairo_font_options_equal(known.options.get(), options))
      return int(i);
  }
  FontState state;
  state.font.description = description;
  state.font.scale = scale;
  // The cache owns its copy of the options, so the caller may destroy its own. The deleter casts
  // const away because cairo's destroy takes a plain pointer.
  state.font.options = std::shared_ptr<const cairo_font_options_t>(
      cairo_font_options_copy(options), [](const cairo_font_options_t* copy) {
        cairo_font_options_destroy(const_cast<cairo_font_options_t*>(copy));
      });
  fonts.push_back(std::move(state));
  return int(fonts.size() - 1);
}

bool TextWidthCache::font(int number, MeasuredFont& font) const {
  std::lock_guard<std::mutex> lock(mutex);
  if (number < 0 || size_t(number) >= fonts.size()) return false;
  font = fonts[size_t(number)].font;
  return true;
}

TextWidthCache::Found TextWidthCache::find(int font, const wchar_t* text, size_t length,
                                           std::vector<int>& widths) {
  const Key key = keyOf(font, text, length);
  std::lock_guard<std::mutex> lock(mutex);
  const auto found = entries.find(key);
  if (found == entries.end()) return Found::No;
  Entry& entry = found->second;
  const FontState& state = fonts[size_t(font)];
  if (entry.byHelper && state.helpersWrong) return Found::No;
  // Being found counts as use and shields the entry from dropUnused in this generation.
  entry.generation = generation;
  widths.resize(length);
  int width = 0;
  // Advances 7, 5, 6 become widths 7, 12, 18.
  for (size_t i = 0; i < length; ++i) widths[i] = width += entry.advances[i];
  // The checks count per font, not per text: after 31 good reports a helper's entry is still
  // ToCheck, after the 32nd it is Yes.
  return entry.byHelper && state.helperChecks < CHECKS_BEFORE_TRUST ? Found::ToCheck : Found::Yes;
}

// One bad report is final for the font, as nothing resets `helpersWrong`. Widths the layout
// measured itself stay.
void TextWidthCache::helperWasRight(int font, bool right) {
  std::lock_guard<std::mutex> lock(mutex);
  FontState& state = fonts[size_t(font)];
  if (right) {
    ++state.helperChecks;
    return;
  }
  state.helpersWrong = true;
  for (auto entry = entries.begin(); entry != entries.end();) {
    if (entry->first.font == font && entry->second.byHelper) {
      storedCharacters -= entry->first.length;
      entry = entries.erase(entry);
    } else {
      ++entry;
    }
  }
}

// The range test comes before the indexing, so an unknown font number gets false.
bool TextWidthCache::wantsHelperWidthsLocked(const Key& key) const {
  return key.font >= 0 && size_t(key.font) < fonts.size() && !fonts[size_t(key.font)].helpersWrong &&
         entries.count(key) == 0;
}

bool TextWidthCache::wantsHelperWidths(int font, const wchar_t* text, size_t length) const {
  const Key key = keyOf(font, text, length);
  std::lock_guard<std::mutex> lock(mutex);
  return wantsHelperWidthsLocked(key);
}

// The answers may be outdated once the lock is released; storeLocked therefore decides again.
std::vector<bool> TextWidthCache::wantsHelperWidths(const std::vector<Text>& texts) const {
  std::vector<Key> keys;
  keys.reserve(texts.size());
  for (const Text& text : texts) keys.push_back(keyOf(text.font, text.text, text.length));
  std::vector<bool> wanted(texts.size());
  std::lock_guard<std::mutex> lock(mutex);
  for (size_t i = 0; i < keys.size(); ++i) wanted[i] = wantsHelperWidthsLocked(keys[i]);
  return wanted;
}

bool TextWidthCache::contains(int font, const wchar_t* text, size_t length) const {
  const Key key = keyOf(font, text, length);
  std::lock_guard<std::mutex> lock(mutex);
  return entries.count(key) != 0;
}

// Turns cumulative widths into differences: 7, 12, 18 give 7, 5, 6. On false the entry may be half
// filled and must be discarded.
bool TextWidthCache::entryOf(const std::vector<int>& widths, size_t length, bool byHelper,
                             Entry& entry) {
  if (widths.size() != length) return false;
  entry.advances.resize(length);
  int before = 0;
  for (size_t i = 0; i < length; ++i) {
    const int advance = widths[i] - before;
    // Widths that shrink or leap are not kept (no text of a transcript has them).
    if (advance < 0 || advance > std::numeric_limits<uint16_t>::max()) return false;
    entry.advances[i] = uint16_t(advance);
    before = widths[i];
  }
  entry.byHelper = byHelper;
  return true;
}

void TextWidthCache::storeLocked(const Key& key, Entry entry) {
  // The font may have been found wrong while the helper was still measuring.
  if (entry.byHelper && fonts[size_t(key.font)].helpersWrong) return;
  entry.generation = generation;
  auto placed = entries.emplace(key, Entry());
  // A helper's widths never replace those kept already (the layout may have measured the
  // text itself while the helper's take was under way).
  if (!placed.second && entry.byHelper) return;
  // A replaced entry has the same key and so the same length; its characters are counted already.
  if (placed.second) storedCharacters += key.length;
  placed.first->second = std::move(entry);
  if (storedCharacters > mostCharacters) dropUnused();
}

void TextWidthCache::store(int font, const wchar_t* text, size_t length,
                           const std::vector<int>& widths, bool byHelper) {
  Entry entry;
  if (!entryOf(widths, length, byHelper, entry)) return;
  const Key key = keyOf(font, text, length);
  std::lock_guard<std::mutex> lock(mutex);
  storeLocked(key, std::move(entry));
}

void TextWidthCache::store(const std::vector<Text>& texts,
                           const std::vector<std::vector<int>>& widths, bool byHelper) {
  std::vector<std::pair<Key, Entry>> kept;
  kept.reserve(texts.size());
  // Texts without a matching element in `widths` are left out.
  for (size_t i = 0; i < texts.size() && i < widths.size(); ++i) {
    Entry entry;
    if (entryOf(widths[i], texts[i].length, byHelper, entry))
      kept.emplace_back(keyOf(texts[i].font, texts[i].text, texts[i].length), std::move(entry));
  }
  std::lock_guard<std::mutex> lock(mutex);
  for (auto& item : kept) storeLocked(item.first, std::move(item.second));
}

void TextWidthCache::newGeneration() {
  std::lock_guard<std::mutex> lock(mutex);
  ++generation;
}

// Nothing is dropped here; a lower limit takes effect at the next store that gets past
// storeLocked's early returns.
void TextWidthCache::limit(size_t characters) {
  std::lock_guard<std::mutex> lock(mutex);
  mostCharacters = characters;
}

void TextWidthCache::dropUnused() {
  // The widths the layouts used longest ago go first, until the rest fits: a toggle of
  // the page width or a zoom step and back then finds the widths of the layout before,
  // where dropping all the current layout has not used measured the text anew.
  std::map<unsigned, size_t> charactersUsedLastIn;
  for (const auto& entry : entries)
    charactersUsedLastIn[entry.second.generation] += entry.first.length;
  size_t kept = storedCharacters;
  unsigned keepFrom = 0;
  for (const auto& used : charactersUsedLastIn) {
    // With a limit of 100 and generations 3, 4 and 5 (current) holding 40, 30 and 60, dropping
    // generation 3 leaves 90 and the loop ends with `keepFrom` 4. The current generation stays
    // even if it alone exceeds the limit.
    if (used.first == generation || kept <= mostCharacters) break;
    kept -= used.second;
    keepFrom = used.first + 1;
  }
  for (auto entry = entries.begin(); entry != entries.end();) {
    if (entry->second.generation < keepFrom) {
      storedCharacters -= entry->first.length;
      entry = entries.erase(entry);
    } else {
      ++entry;
    }
  }
  // What this generation has used may go the next time.
  ++generation;
}

size_t TextWidthCache::characters() const {
  std::lock_guard<std::mutex> lock(mutex);
  return storedCharacters;
}
