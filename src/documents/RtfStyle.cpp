// Character-formatting control words of the program's RTF dialect, read into a style.
// Shared by the RTF reader and by the speaker listing, which stores each speaker's
// style as such words.
#include "documents/RichTextRTFHandler.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "core/Fonts.h"
#include "documents/FontAttr.h"

#include <climits>

namespace {
// The number after prefix, read as "%d" reads it; false when there is none.
bool numberAfter(const wxString& word, size_t prefixLength, long& number) {
  wxString rest = word.Mid(prefixLength);
  size_t i = 0;
  while (i < rest.length() && (rest[i] == ' ' || rest[i] == '\t')) ++i;
  size_t start = i;
  if (i < rest.length() && (rest[i] == '-' || rest[i] == '+')) ++i;
  size_t digits = i;
  while (i < rest.length() && rest[i] >= '0' && rest[i] <= '9') ++i;
  if (i == digits) return false;
  long long value = 0;
  const bool negative = rest[start] == '-';
  for (size_t k = digits; k < i; ++k) {
    value = value * 10 + (rest[k].GetValue() - '0');
    if (value > INT_MAX) value = INT_MAX;
  }
  number = static_cast<long>(negative ? -value : value);
  return true;
}

bool fixedPageWidth() { return mainPrefs && mainPrefs->GetPrefBool("STATIC_PAGE_WIDTH"); }

// The fixed-pitch font of fixed page width, before the shared fonts exist too.
int monoPointSize() {
  return Fonts::STANDARD_MONO_FONT.IsOk() ? Fonts::STANDARD_MONO_FONT.GetPointSize() : 12;
}
wxString monoFace() {
  return Fonts::STANDARD_MONO_FONT.IsOk() ? Fonts::STANDARD_MONO_FONT.GetFaceName() : wxString();
}
}  // namespace

bool wxRichTextRTFHandler::readStyle(wxRichTextAttr& style, const wxString& word,
                                     fontMap& fonts, std::vector<wxColour>& colours) {
  long n = 0;
  if (word.StartsWith("cf")) {
    if (numberAfter(word, 2, n) && n >= 0 && n < static_cast<long>(colours.size()))
      style.SetTextColour(colours[n]);
    return true;
  }
  if (word.StartsWith("fs")) {
    long half = 0;
    bool known = numberAfter(word, 2, half);
    if (fixedPageWidth()) {
      half = 2L * monoPointSize();
      known = true;
    }
    if (!known || half < 2) half = 24;
    if (minFontSize < 0 || minFontSize > half) minFontSize = static_cast<int>(half);
    style.SetFontSize(static_cast<int>(half / 2 + fontSizeOffset));
    markFontSet(style);
    return true;
  }
  if (word.IsSameAs("ul", false)) {
    style.SetFontUnderlined(true);
  } else if (word.IsSameAs("b", false)) {
    style.SetFontWeight(wxFONTWEIGHT_BOLD);
  } else if (word.IsSameAs("i", false)) {
    style.SetFontStyle(wxFONTSTYLE_ITALIC);
  } else if (word.IsSameAs("b0", false)) {
    style.SetFontWeight(wxFONTWEIGHT_NORMAL);
  } else if (word.IsSameAs("i0", false)) {
    style.SetFontStyle(wxFONTSTYLE_NORMAL);
  } else if (word == "ul0" || word == "ulnone") {
    style.SetFontUnderlined(false);
  } else if (word.StartsWith("f")) {
    if (fixedPageWidth()) {
      style.SetFontFaceName(monoFace());
    } else {
      if (!numberAfter(word, 1, n)) return true;
      auto it = fonts.find(static_cast<int>(n));
      if (it == fonts.end()) return true;
      style.SetFontFaceName(it->second);
    }
  } else {
    return false;
  }
  markFontSet(style);
  return true;
}
