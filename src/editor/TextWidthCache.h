// The widths the editor's layout measures its text runs at (the toolkit's partial text
// extents: for each character, the width of the run up to its end), kept across layouts.
// Measuring is most of a layout's time, and a new window width or view mode lays out the
// same runs in the same fonts again. Helper threads fill it ahead of a long layout
// (TextWidthWorkers); the layout checks the first of their widths against its own
// measure before it trusts a font's. Safe to use from several threads. No windows.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

// A font as the layout measures with it: its text description, the drawing scale and the
// surface's font options (hinting changes the widths).
struct MeasuredFont {
  std::string description;
  double scale = 1;
  std::shared_ptr<const cairo_font_options_t> options;
};

class TextWidthCache {
 public:
  // The number of a font (the same number for the same font, scale and options).
  int fontNumber(const std::string& description, double scale, const cairo_font_options_t* options);
  // A copy of what a number stands for; false for an unknown number.
  bool font(int number, MeasuredFont& font) const;

  enum class Found { No, Yes, ToCheck };
  // The widths of the text's characters in that font. ToCheck: measured by a helper thread
  // and not yet trusted; the caller measures it too and reports with helperWasRight.
  Found find(int font, const wchar_t* text, size_t length, std::vector<int>& widths);
  void helperWasRight(int font, bool right);
  // Whether a helper thread should measure the text: its widths are not kept yet and the
  // font still takes helpers' widths. One question, so that the helpers hold the lock the
  // layout waits for as little as they can.
  bool wantsHelperWidths(int font, const wchar_t* text, size_t length) const;
  bool contains(int font, const wchar_t* text, size_t length) const;
  void store(int font, const wchar_t* text, size_t length, const std::vector<int>& widths,
             bool byHelper);

  // The same for a helper's take of texts, each under one lock for all of them: a lock per
  // text kept the layout, which asks the cache for every run, waiting on the helpers.
  struct Text {
    int font;
    const wchar_t* text;
    size_t length;
  };
  std::vector<bool> wantsHelperWidths(const std::vector<Text>& texts) const;
  // `widths[i]` are those of `texts[i]`.
  void store(const std::vector<Text>& texts, const std::vector<std::vector<int>>& widths,
             bool byHelper);

  // A layout of the whole text begins: the widths it uses are kept over older ones.
  void newGeneration();
  // How many characters' widths may be kept; beyond that, those the layouts of the whole
  // text used longest ago are dropped until the rest fits, never those the current one
  // has used since the limit was last passed.
  void limit(size_t characters);
  size_t characters() const;

 private:
  struct Key {
    int font;
    size_t length;
    uint64_t hash;  // of the text; with the second hash its identity (see TextWidthCache.cpp)
    uint64_t check;
    bool operator==(const Key& other) const {
      return font == other.font && length == other.length && hash == other.hash &&
             check == other.check;
    }
  };
  struct KeyHash {
    size_t operator()(const Key& key) const {
      return size_t(key.hash ^ (uint64_t(key.font) << 48));
    }
  };
  struct Entry {
    std::vector<uint16_t> advances;  // each character's width over the one before it
    unsigned generation = 0;
    bool byHelper = false;
  };
  struct FontState {
    MeasuredFont font;
    int helperChecks = 0;  // helper-measured widths found equal to the layout's own
    bool helpersWrong = false;
  };
  static Key keyOf(int font, const wchar_t* text, size_t length);
  // The entry for measured widths; false for widths not kept (see store).
  static bool entryOf(const std::vector<int>& widths, size_t length, bool byHelper, Entry& entry);
  // With the mutex held.
  bool wantsHelperWidthsLocked(const Key& key) const;
  void storeLocked(const Key& key, Entry entry);

  mutable std::mutex mutex;
  std::unordered_map<Key, Entry, KeyHash> entries;
  std::vector<FontState> fonts;
  void dropUnused();  // with the mutex held

  unsigned generation = 1;
  size_t storedCharacters = 0;
  size_t mostCharacters = 1 << 20;
};
