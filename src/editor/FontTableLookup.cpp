// The toolkit's font table answers each lookup by formatting a text key from
// the run's attributes, and its paragraph layout looks a font up two or three
// times per run: on a long transcript that formatting was a third of every
// layout. The program defines the table's lookup itself; the toolkit calls it
// through its symbol table, so its own calls come here too. A lookup is kept
// per distinct set of font attributes, and the toolkit's own definition is
// asked once per set, so every font is the one the toolkit would give.
#include "editor/FontTableLookup.h"

#include <wx/richtext/richtextbuffer.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <unordered_map>

namespace {

struct FontKey {
  const wxObjectRefData *table;
  double scale;
  long flags;
  int size, style, weight, family, underline, encoding;
  bool strikethrough;
  size_t face; // the face name's number (faceNumber)

  bool operator==(const FontKey &other) const {
    return table == other.table && scale == other.scale &&
           flags == other.flags && size == other.size && style == other.style &&
           weight == other.weight && family == other.family &&
           underline == other.underline && encoding == other.encoding &&
           strikethrough == other.strikethrough && face == other.face;
  }
};

struct FontKeyHash {
  size_t operator()(const FontKey &key) const {
    size_t hash =
        std::hash<const void *>()(key.table) ^ std::hash<double>()(key.scale);
    for (long value : {key.flags, long(key.size), long(key.style),
                       long(key.weight), long(key.family), long(key.underline),
                       long(key.encoding), long(key.strikethrough)})
      hash = hash * 1000003u ^ std::hash<long>()(value);
    return hash * 1000003u ^ std::hash<size_t>()(key.face);
  }
};

// The few fonts a transcript uses, and every zoom scale's; never freed, so that
// none is destroyed after the toolkit at exit.
std::unordered_map<FontKey, wxFont, FontKeyHash> &knownFonts() {
  static auto *fonts = new std::unordered_map<FontKey, wxFont, FontKeyHash>;
  return *fonts;
}

size_t lookupsAnswered = 0;

// A lookup's key names the face by a number, so that forming it copies no text:
// the copy of the face name was the lookup's one allocation. A transcript uses
// a face or two (a foreign file may name hundreds); never freed, as the fonts.
size_t faceNumber(const wxString &face) {
  static auto *faces = new std::unordered_map<wxString, size_t>;
  const auto known = faces->find(face);
  if (known != faces->end())
    return known->second;
  return faces->emplace(face, faces->size()).first->second;
}

using ToolkitFindFont = wxFont (*)(wxRichTextFontTable *,
                                   const wxRichTextAttr &);

ToolkitFindFont toolkitFindFont() {
  static const auto found = reinterpret_cast<ToolkitFindFont>(
      dlsym(RTLD_NEXT, "_ZN19wxRichTextFontTable8FindFontERK14wxRichTextAttr"));
  if (!found) {
    std::fputs("The toolkit's font table lookup is missing: the installation "
               "is broken.\n",
               stderr);
    std::abort();
  }
  return found;
}

} // namespace

wxFont wxRichTextFontTable::FindFont(const wxRichTextAttr &fontSpec) {
  const FontKey key{m_refData,
                    m_fontScale,
                    fontSpec.GetFlags() & wxTEXT_ATTR_FONT,
                    fontSpec.GetFontSize(),
                    fontSpec.GetFontStyle(),
                    fontSpec.GetFontWeight(),
                    fontSpec.GetFontFamily(),
                    fontSpec.GetUnderlineType(),
                    fontSpec.GetFontEncoding(),
                    fontSpec.GetFontStrikethrough(),
                    faceNumber(fontSpec.GetFontFaceName())};
  auto &fonts = knownFonts();
  auto found = fonts.find(key);
  if (found != fonts.end()) {
    ++lookupsAnswered;
    return found->second;
  }
  const wxFont font = toolkitFindFont()(this, fontSpec);
  if (!font.IsOk())
    return font; // a table without data: nothing worth keeping
  if (fonts.size() >= 4096)
    fonts.clear();
  fonts.emplace(key, font);
  return font;
}

size_t fontTableLookupsAnsweredFromMemo() { return lookupsAnswered; }
