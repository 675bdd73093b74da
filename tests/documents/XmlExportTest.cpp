// The transcript's XML export writes byte for byte what the toolkit's own XML handler
// writes, its paragraphs walked once and the plain ones written by the program itself,
// for everything a document can hold.
#include "documents/ZtRichTextXMLHandler.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>

#include <functional>
#include <string>

namespace {

// Saves into memory and returns the bytes. The string is made with an explicit length, so a zero
// byte would not cut it short, and it is a copy, so it outlives the stream.
std::string saved(wxRichTextXMLHandler& handler, wxRichTextBuffer& buffer) {
  wxMemoryOutputStream out;
  EXPECT_TRUE(handler.SaveFile(&buffer, out));
  const wxStreamBuffer& bytes = *out.GetOutputStreamBuffer();
  return std::string(static_cast<const char*>(bytes.GetBufferStart()), out.GetSize());
}

wxRichTextParagraph* appendParagraph(wxRichTextBuffer& buffer) {
  // The buffer takes ownership in AppendChild and deletes the paragraph later; callers use the
  // returned pointer only to fill it.
  auto* paragraph = new wxRichTextParagraph(&buffer);
  buffer.AppendChild(paragraph);
  return paragraph;
}

wxRichTextPlainText* appendRun(wxRichTextParagraph* paragraph, const char* utf8,
                               wxRichTextAttr attr = wxRichTextAttr()) {
  // The run copies the attributes, so a pointer to the local parameter is enough. As with
  // paragraphs, the parent owns the new object.
  auto* run = new wxRichTextPlainText(wxString::FromUTF8(utf8), paragraph, &attr);
  paragraph->AppendChild(run);
  return run;
}

// A speaker's turn as the editor holds it: the name in bold, the rest in the basic style.
void appendTurn(wxRichTextBuffer& buffer, const char* name, const char* text) {
  wxRichTextAttr bold;
  bold.SetFontWeight(wxFONTWEIGHT_BOLD);
  wxRichTextParagraph* paragraph = appendParagraph(buffer);
  appendRun(paragraph, name, bold);
  appendRun(paragraph, text);
}

wxRichTextAttr fullFont(const char* face, int size) {
  // Sets face, size, weight, style, underline and both colours, so that a case can change one
  // attribute of a fully described font.
  wxRichTextAttr attr;
  attr.SetFontFaceName(wxString::FromUTF8(face));
  attr.SetFontSize(size);
  attr.SetFontWeight(wxFONTWEIGHT_NORMAL);
  attr.SetFontStyle(wxFONTSTYLE_ITALIC);
  attr.SetFontUnderlined(true);
  attr.SetTextColour(wxColour(10, 200, 30));
  attr.SetBackgroundColour(wxColour(250, 240, 0));
  return attr;
}

}  // namespace

TEST(XmlExport, WritesWhatTheToolkitsHandlerWrites) {
  const struct {
    const char* what;
    std::function<void(wxRichTextBuffer&)> fill;
  } cases[] = {
      {"an empty text", [](wxRichTextBuffer&) {}},
      {"one paragraph", [](wxRichTextBuffer& b) { b.AddParagraphs("Anna: one"); }},
      {"styled paragraphs, an empty one and markup characters",
       [](wxRichTextBuffer& b) {
         // Two line feeds in a row make the empty paragraph. The angle brackets, the ampersand and
         // the quotes need care in XML.
         b.AddParagraphs(wxString::FromUTF8(
             "Anna: #00:00:01-0# <one> & \"two\"\nBob: zwei \xc3\xa4\n\nAnna: three"));
         wxRichTextAttr bold;
         bold.SetFontWeight(wxFONTWEIGHT_BOLD);
         bold.SetTextColour(*wxRED);
         b.SetStyle(wxRichTextRange(0, 4), bold, wxRICHTEXT_SETSTYLE_NONE);
         wxRichTextAttr indented;
         indented.SetLeftIndent(60);
         // This flag puts the indent on the paragraph itself and leaves its runs alone.
         b.SetStyle(wxRichTextRange(10, 12), indented, wxRICHTEXT_SETSTYLE_PARAGRAPHS_ONLY);
       }},
      {"speakers' turns with time stamps",
       [](wxRichTextBuffer& b) {
         appendTurn(b, "Anna: ", "#00:00:01-0# Guten Tag.");
         appendTurn(b, "Bob: ", "Hallo #00:00:05-3#");
       }},
      {"fonts, sizes, colours, italics and underlines",
       [](wxRichTextBuffer& b) {
         wxRichTextParagraph* p = appendParagraph(b);
         appendRun(p, "serif ", fullFont("Liberation Serif", 12));
         appendRun(p, "mono", fullFont("DejaVu Sans Mono", 9));
         // Here the characters that need escaping are in an attribute's value, not in the text.
         // The literal is split because the "c" of "cher" would otherwise be read as another digit
         // of the hexadecimal escape before it.
         appendRun(p, " odd face", fullFont("B\xc3\xbc" "cher & <Co> \"1\"", 30));
       }},
      {"runs that differ in one attribute each, alternating with the plain style",
       [](wxRichTextBuffer& b) {
         // Each entry changes one aspect of the full font. Some are not font attributes at all,
         // such as a link, a style name, a margin or a padding, and have to be written all the
         // same.
         const std::function<void(wxRichTextAttr&)> changes[] = {
             [](wxRichTextAttr& a) { a.SetFontUnderlined(wxTEXT_ATTR_UNDERLINE_DOUBLE); },
             [](wxRichTextAttr& a) {
               a.SetFontUnderlined(wxTEXT_ATTR_UNDERLINE_DOUBLE, wxColour(200, 0, 0));
             },
             [](wxRichTextAttr& a) { a.SetFontFamily(wxFONTFAMILY_TELETYPE); },
             [](wxRichTextAttr& a) { a.SetFontEncoding(wxFONTENCODING_ISO8859_2); },
             [](wxRichTextAttr& a) { a.SetFontStrikethrough(true); },
             [](wxRichTextAttr& a) { a.SetFontPixelSize(12); },
             [](wxRichTextAttr& a) { a.SetTextEffects(wxTEXT_ATTR_EFFECT_SUPERSCRIPT); a.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_SUPERSCRIPT); },
             [](wxRichTextAttr& a) { a.SetURL("https://example.org/?a=1&b=2"); },
             [](wxRichTextAttr& a) { a.SetCharacterStyleName("Speaker"); },
             [](wxRichTextAttr& a) { a.GetTextBoxAttr().GetMargins().GetLeft().SetValue(7); },
             [](wxRichTextAttr& a) { a.GetTextBoxAttr().GetPadding().GetTop().SetValue(3); },
             [](wxRichTextAttr& a) { a.SetBackgroundColour(wxColour(1, 2, 3)); },
             [](wxRichTextAttr& a) { a.SetFontFaceName("Liberation Sans"); },
             [](wxRichTextAttr& a) { a.SetFontSize(13); },
             [](wxRichTextAttr& a) { a.SetTextColour(wxColour(0, 0, 1)); },
         };
         const wxRichTextAttr plain = fullFont("Liberation Serif", 12);
         wxRichTextParagraph* p = appendParagraph(b);
         for (const auto& change : changes) {
           // Starts from a fresh copy each time, so the changes do not pile up.
           wxRichTextAttr changed = plain;
           change(changed);
           // A plain run stands before each changed one, so the output has to go over to the
           // change and back to the plain style after it.
           appendRun(p, "plain ", plain);
           appendRun(p, "changed ", changed);
         }
       }},
      {"paragraphs that differ in one attribute each",
       [](wxRichTextBuffer& b) {
         const std::function<void(wxRichTextAttr&)> changes[] = {
             [](wxRichTextAttr& a) { a.SetAlignment(wxTEXT_ALIGNMENT_RIGHT); },
             [](wxRichTextAttr& a) { a.SetLeftIndent(50, 10); },
             [](wxRichTextAttr& a) { a.SetParagraphSpacingBefore(20); },
             [](wxRichTextAttr& a) { a.SetTabs(wxArrayInt{200}); },
             [](wxRichTextAttr& a) { a.SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_ARABIC); a.SetBulletNumber(3); },
             [](wxRichTextAttr& a) { a.SetOutlineLevel(2); },
             [](wxRichTextAttr& a) { a.SetPageBreak(); },
             [](wxRichTextAttr& a) { a.SetParagraphStyleName("Turn"); },
         };
         for (const auto& change : changes) {
           // An ordinary turn comes before each changed paragraph, so a paragraph attribute must
           // not carry over to the next one.
           appendTurn(b, "Anna: ", "plain");
           wxRichTextParagraph* p = appendParagraph(b);
           wxRichTextAttr changed;
           change(changed);
           // Set on the paragraph, not on the run, so this covers the attributes of the paragraph
           // element.
           p->SetAttributes(changed);
           appendRun(p, "changed");
         }
       }},
      {"paragraph attributes",
       [](wxRichTextBuffer& b) {
         wxRichTextParagraph* p = appendParagraph(b);
         // Combines several paragraph attributes with a font face set on the paragraph, while the
         // run inside has no attributes of its own.
         wxRichTextAttr attr;
         attr.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
         attr.SetLeftIndent(100, 40);
         attr.SetRightIndent(20);
         attr.SetParagraphSpacingAfter(30);
         attr.SetLineSpacing(15);
         attr.SetTabs(wxArrayInt{100, 400});
         attr.SetFontFaceName("Liberation Sans");
         p->SetAttributes(attr);
         appendRun(p, "centred");
       }},
      {"non-ASCII text of every width",
       [](wxRichTextBuffer& b) {
         // Contains characters of one to four bytes in UTF-8, and the control character 7F among
         // them.
         appendRun(appendParagraph(b),
                   "\xc3\xa4\xc3\xb6\xc3\xbc \xc3\x9f \xe2\x82\xac \xe4\xb8\xad\xe6\x96\x87 "
                   "\xf0\x9f\x98\x80 \x7f end");
       }},
      {"control characters and quotes as symbols",
       [](wxRichTextBuffer& b) {
         wxRichTextParagraph* p = appendParagraph(b);
         // Control characters at the end of a run, after a tab that stands between letters.
         appendRun(p, "tab\there\x01\x02");
         appendRun(p, "\"quoted\"");
         appendRun(p, "a\r\nb\x1f");
         // A run that consists of nothing but a quote.
         appendRun(p, "\"");
       }},
      {"spaces at a fragment's ends",
       [](wxRichTextBuffer& b) {
         wxRichTextParagraph* p = appendParagraph(b);
         // Blanks at the front, at the back, as the whole run, together with a tab inside, and
         // beside a quote.
         appendRun(p, " lead");
         appendRun(p, "trail ");
         appendRun(p, " ");
         appendRun(p, "in\tside ");
         appendRun(p, "a \" b");
       }},
      {"empty paragraphs and runs",
       [](wxRichTextBuffer& b) {
         // A paragraph with an empty run, one without any run, and one with empty runs around its
         // text are three different structures, and each must come out as the toolkit writes it.
         appendRun(appendParagraph(b), "");
         appendParagraph(b);
         wxRichTextParagraph* p = appendParagraph(b);
         appendRun(p, "");
         appendRun(p, "x");
         appendRun(p, "");
       }},
      {"properties on a run and on a paragraph",
       [](wxRichTextBuffer& b) {
         wxRichTextParagraph* p = appendParagraph(b);
         appendRun(p, "plain");
         // Properties are tried on a run and on a paragraph, with a string and with a number as
         // the value.
         appendRun(p, "noted")->GetProperties().SetProperty("zt-run", wxString("kept"));
         wxRichTextParagraph* q = appendParagraph(b);
         appendRun(q, "paragraph noted");
         q->GetProperties().SetProperty("zt-paragraph", 3L);
         // An ordinary turn follows, so the output also has to return to plain paragraphs after
         // the ones with properties.
         appendTurn(b, "Anna: ", "after them");
       }},
      {"a table between plain paragraphs",
       [](wxRichTextBuffer& b) {
         appendTurn(b, "Anna: ", "before");
         auto* table = new wxRichTextTable(&b);
         // The cells exist only after this call, so it has to come before GetCell. One of the four
         // gets text, the others keep what the toolkit gave them.
         table->CreateTable(2, 2);
         table->GetCell(0, 1)->AddParagraph("cell");
         b.AppendChild(table);
         appendTurn(b, "Bob: ", "after");
       }},
  };
  for (const auto& c : cases) {
    // Adds the name of the case to each failure message, also to one raised inside saved().
    SCOPED_TRACE(c.what);
    wxRichTextBuffer buffer;
    c.fill(buffer);
    // The children were appended by hand, so their text positions have to be worked out before the
    // buffer is used.
    buffer.UpdateRanges();
    // Gives the buffer itself a property too, in every case, even in the empty text.
    buffer.GetProperties().SetProperty("zt-note", "kept");
    // New handlers for each case, so neither carries state over from the case before.
    wxRichTextXMLHandler toolkit;
    ZtRichTextXMLHandler own;
    EXPECT_EQ(saved(toolkit, buffer), saved(own, buffer));
  }
}
