// The editor's font table lookup gives the very font the toolkit's own would,
// for every set of attributes, however the lookups come in turn; and the
// toolkit's layout reaches it.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/richtext/richtextctrl.h>

#include <dlfcn.h>

#include <vector>

#include "editor/FontTableLookup.h"
#include "support/GuiTestHelpers.h"

namespace {

wxFont toolkitsFont(wxRichTextFontTable &table,
                    const wxRichTextAttr &attributes) {
  using FindFont = wxFont (*)(wxRichTextFontTable *, const wxRichTextAttr &);
  const auto toolkits = reinterpret_cast<FindFont>(
      dlsym(RTLD_NEXT, "_ZN19wxRichTextFontTable8FindFontERK14wxRichTextAttr"));
  EXPECT_NE(toolkits, nullptr);
  return toolkits ? toolkits(&table, attributes) : wxFont();
}

wxString described(const wxFont &font) {
  return font.GetNativeFontInfoDesc() +
         (font.GetUnderlined() ? " underlined" : "") +
         (font.GetStrikethrough() ? " struck" : "");
}

std::vector<wxRichTextAttr> fontAttributeCases() {
  std::vector<wxRichTextAttr> cases;
  for (const char *face : {"Liberation Serif", "Nimbus Sans", ""}) {
    for (int size : {9, 12, 20}) {
      wxRichTextAttr plain;
      if (*face)
        plain.SetFontFaceName(face);
      plain.SetFontSize(size);
      // Every attribute given, so that the cases differ in values, not in which
      // are set.
      plain.SetFontWeight(wxFONTWEIGHT_NORMAL);
      plain.SetFontStyle(wxFONTSTYLE_NORMAL);
      plain.SetFontUnderlined(false);
      plain.SetFontStrikethrough(false);
      cases.push_back(plain);
      wxRichTextAttr bold = plain;
      bold.SetFontWeight(wxFONTWEIGHT_BOLD);
      cases.push_back(bold);
      wxRichTextAttr italic = plain;
      italic.SetFontStyle(wxFONTSTYLE_ITALIC);
      cases.push_back(italic);
      wxRichTextAttr underlined = bold;
      underlined.SetFontUnderlined(true);
      cases.push_back(underlined);
      wxRichTextAttr struck = plain;
      struck.SetFontStrikethrough(true);
      cases.push_back(struck);
      wxRichTextAttr pixels = plain;
      pixels.SetFontPixelSize(size);
      cases.push_back(pixels);
    }
  }
  return cases;
}

TEST(FontTableLookup, GivesTheToolkitsFontForEveryAttributeSetAndScale) {
  const std::vector<wxRichTextAttr> cases = fontAttributeCases();
  wxRichTextFontTable table;
  for (double scale : {1.0, 1.5, 0.75}) {
    table.SetFontScale(scale);
    // Forwards, then backwards: a key that missed an attribute would answer the
    // second pass with a font found for another set.
    for (const wxRichTextAttr &attributes : cases)
      table.FindFont(attributes);
    for (auto it = cases.rbegin(); it != cases.rend(); ++it) {
      const wxFont ours = table.FindFont(*it);
      ASSERT_TRUE(ours.IsOk());
      EXPECT_EQ(described(ours), described(toolkitsFont(table, *it)))
          << "scale " << scale << ", case " << (it.base() - cases.begin() - 1);
    }
  }
}

TEST(FontTableLookup, TheToolkitsLayoutAsksTheEditorsLookup) {
  wxFrame *frame = new wxFrame(nullptr, wxID_ANY, "fonts", wxDefaultPosition,
                               wxSize(500, 300));
  auto *editor = new wxRichTextCtrl(frame, wxID_ANY);
  zt::test::showAndWait(frame);
  editor->WriteText(
      "Interviewer: #00:00:00-0# a paragraph.\nAnna: another one.\n");
  const size_t before = fontTableLookupsAnsweredFromMemo();
  editor->GetBuffer().Invalidate(wxRICHTEXT_ALL);
  editor->LayoutContent();
  EXPECT_GT(fontTableLookupsAnsweredFromMemo(), before);
  frame->Destroy();
}

} // namespace
