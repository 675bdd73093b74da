// Character-formatting control words of the program's RTF dialect, read into a style.
#include "documents/RtfStyle.h"

#include "core/AppGlobals.h"
#include "core/Fonts.h"
#include "core/PreferenceManager.h"
#include "documents/FontAttr.h"
#include "documents/RichTextRTFHandler.h"

namespace RtfStyle {

// Font words end at markFontSet; the colour word and a font number that is missing or not listed
// return true early, because the word was recognised although no font property changed. Bad values
// never fail: they leave the colour or face as it was, or give the default size.
bool apply(wxRichTextAttr& style, const RtfToken& token, const RtfStyleSettings& settings,
           const fontMap& fonts, const std::vector<wxColour>& colours, int& minHalfPoints) {
  const long n = token.param;
  switch (token.id) {
    case RtfWordId::CF:
      if (token.hasParam && n >= 0 && n < static_cast<long>(colours.size()))
        style.SetTextColour(colours[static_cast<size_t>(n)]);
      return true;
    case RtfWordId::FS: {
      long half = token.hasParam ? n : 0;
      if (settings.fixedPageWidth) half = 2L * settings.monoPointSize;
      // A size the stored font settings would refuse reads as the default, so that no
      // file can make a font the toolkit cannot paint.
      if (half < 2 || half > 2 * LARGEST_POINT_SIZE) half = 24;
      // Taken before the zoom is added, so the smallest size does not depend on the editor's view.
      // With a zoom of 3, \fs20 records 20 and sets 13 points; an odd 25 drops its half point and
      // gives 12 before the zoom.
      if (minHalfPoints < 0 || minHalfPoints > half) minHalfPoints = static_cast<int>(half);
      long points = half / 2 + settings.sizeOffset;
      if (points < 1) points = 1;
      style.SetFontSize(static_cast<int>(points));
      break;
    }
    case RtfWordId::UL:
      style.SetFontUnderlined(!token.hasParam || n != 0);
      break;
    case RtfWordId::ULNONE:
      style.SetFontUnderlined(false);
      break;
    case RtfWordId::B:
      style.SetFontWeight(!token.hasParam || n != 0 ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
      break;
    case RtfWordId::I:
      style.SetFontStyle(!token.hasParam || n != 0 ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
      break;
    case RtfWordId::F:
      if (settings.fixedPageWidth) {
        style.SetFontFaceName(settings.monoFace);
      } else {
        if (!token.hasParam) return true;
        auto found = fonts.find(static_cast<int>(n));
        if (found == fonts.end()) return true;
        style.SetFontFaceName(found->second);
      }
      break;
    default:
      return false;
  }
  markFontSet(style);
  return true;
}

// readTag swallows one space behind a word and stops at the next letter, so "fs24 b0" and "fs24b0"
// both read as two words. A backslash is stepped over, because readTag expects to start behind it.
bool applyWord(wxRichTextAttr& style, const std::string& word, const RtfStyleSettings& settings,
               const fontMap& fonts, const std::vector<wxColour>& colours, int& minHalfPoints) {
  RtfByteSource source(word.data(), word.size());
  bool applied = false;
  while (!source.atEnd()) {
    if (source.peek() == '\\') {
      source.get();
      continue;
    }
    const size_t before = source.position();
    const RtfToken token = RtfTokenizer::readTag(source);
    if (source.position() == before) source.get();
    // apply stands left of the || so that it still runs once an earlier word has succeeded; the
    // other way round, every later word would be skipped.
    applied = apply(style, token, settings, fonts, colours, minHalfPoints) || applied;
  }
  return applied;
}

RtfStyleSettings programSettings(int sizeOffset) {
  RtfStyleSettings settings;
  // Without preferences the setting counts as off.
  settings.fixedPageWidth = mainPrefs && mainPrefs->GetPrefBool("STATIC_PAGE_WIDTH");
  // Before the shared fonts exist (tools without a display) the mono font is 12 pt.
  if (Fonts::STANDARD_MONO_FONT.IsOk()) {
    settings.monoFace = Fonts::STANDARD_MONO_FONT.GetFaceName();
    settings.monoPointSize = Fonts::STANDARD_MONO_FONT.GetPointSize();
  }
  settings.sizeOffset = sizeOffset;
  return settings;
}

}  // namespace RtfStyle

// Applies just the first word of the string, which starts without a backslash. The token's views
// point into the local bytes, so these have to live until apply returns.
bool wxRichTextRTFHandler::readStyle(wxRichTextAttr& style, const wxString& word,
                                     fontMap& fonts, std::vector<wxColour>& colours) {
  const std::string bytes(word.ToStdString(wxConvISO8859_1));
  RtfByteSource source(bytes.data(), bytes.size());
  const RtfToken token = RtfTokenizer::readTag(source);
  return RtfStyle::apply(style, token, RtfStyle::programSettings(fontSizeOffset), fonts, colours,
                         minFontSize);
}
