#include "documents/XmlParagraphWriter.h"

#include <cstring>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextxml.h>

namespace {

void appendIndentation(std::string& out, int level) {
  out += '\n';
  out.append(static_cast<size_t>(2 * level), ' ');
}

void appendNumber(std::string& out, unsigned long number) { out += std::to_string(number); }

// What the toolkit writes in a text element: ASCII as it is, markup characters as named
// entities and everything above ASCII as a numeric one.
void appendTextCharacter(std::string& out, wxUint32 c) {
  switch (c) {
    case '&': out += "&amp;"; return;
    case '<': out += "&lt;"; return;
    case '>': out += "&gt;"; return;
    default: break;
  }
  if (c < 0x80) {
    out += static_cast<char>(c);
    return;
  }
  out += "&#";
  appendNumber(out, c);
  out += ';';
}

// Characters the toolkit writes as a <symbol> element of their own: the quote, and those
// XML 1.0 cannot carry.
bool isSymbol(wxUint32 c) {
  return c < 0x20 || c == '"' || (c >= 0xD800 && c <= 0xDFFF) || c >= 0xFFFE;
}

bool convertsCleanly(const wxString& text) {
  for (wxUniChar c : text) {
    const wxUint32 value = c.GetValue();
    if (value == 0 || (value >= 0xD800 && value <= 0xDFFF)) return false;
  }
  return true;
}

// Styles kept per kind of object; a transcript uses a handful.
constexpr size_t STYLES_KEPT = 16;

void appendElement(std::string& out, int level, const char* name, const std::string& attributes) {
  appendIndentation(out, level);
  out += '<';
  out += name;
  out += attributes;
  out += '>';
}

void appendFragment(std::string& out, int level, const std::string& attributes,
                    const wxString& text, size_t from, size_t to) {
  if (from == to) return;
  appendElement(out, level, "text", attributes);
  // A fragment with a space at either end is quoted, so a reader keeps the space.
  const bool quoted = text[from] == ' ' || text[to - 1] == ' ';
  if (quoted) out += '"';
  for (size_t i = from; i < to; ++i) appendTextCharacter(out, text[i].GetValue());
  if (quoted) out += '"';
  out += "</text>";
}

void appendRun(std::string& out, const wxRichTextPlainText& run, int level,
               const std::string& attributes) {
  const wxString& text = run.GetText();
  const size_t length = text.length();
  if (length == 0) {
    appendElement(out, level, "text", attributes);
    out += "</text>";
    return;
  }
  size_t last = 0;
  for (size_t i = 0; i < length; ++i) {
    const wxUint32 c = text[i].GetValue();
    if (!isSymbol(c)) continue;
    appendFragment(out, level, attributes, text, last, i);
    appendElement(out, level, "symbol", attributes);
    appendNumber(out, c);
    out += "</symbol>";
    last = i + 1;
  }
  appendFragment(out, level, attributes, text, last, length);
}

bool isPlainRun(wxRichTextObject* child) {
  return child->GetClassInfo() == wxCLASSINFO(wxRichTextPlainText) &&
         child->GetProperties().GetCount() == 0;
}

}  // namespace

const std::string* XmlParagraphWriter::attributeText(wxRichTextObject* object,
                                                     bool isParagraph) {
  std::vector<StyleText>& styles = isParagraph ? paragraphStyles : runStyles;
  const wxRichTextAttr& style = object->GetAttributes();
  // The attribute text is the style's alone, and the toolkit's comparison covers every
  // attribute that text holds.
  for (const StyleText& known : styles) {
    if (known.first == style) return &known.second;
  }
  const wxString attributes = wxRichTextXMLHelper::AddAttributes(object, isParagraph);
  if (!convertsCleanly(attributes)) return nullptr;
  const wxScopedCharBuffer utf8 = attributes.utf8_str();
  if (styles.size() == STYLES_KEPT) styles.erase(styles.begin());
  styles.emplace_back(style, std::string(utf8.data(), std::strlen(utf8.data())));
  return &styles.back().second;
}

bool XmlParagraphWriter::append(std::string& out, wxRichTextObject* paragraph, int level) {
  if (paragraph->GetClassInfo() != wxCLASSINFO(wxRichTextParagraph) ||
      paragraph->GetProperties().GetCount() != 0)
    return false;
  const wxRichTextObjectList& runs = static_cast<wxRichTextParagraph*>(paragraph)->GetChildren();
  for (wxRichTextObject* run : runs)
    if (!isPlainRun(run)) return false;

  const std::string* paragraphAttributes = attributeText(paragraph, true);
  if (!paragraphAttributes) return false;
  const size_t start = out.size();
  appendElement(out, level, "paragraph", *paragraphAttributes);
  for (wxRichTextObject* run : runs) {
    const std::string* runAttributes = attributeText(run, false);
    if (!runAttributes) {
      out.resize(start);
      return false;
    }
    appendRun(out, *static_cast<wxRichTextPlainText*>(run), level + 1, *runAttributes);
  }
  appendIndentation(out, level);
  out += "</paragraph>";
  return true;
}
