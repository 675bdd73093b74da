// Helper threads measure text as the editor's drawing context does: the same widths for
// every character, in every font and at every zoom scale, whatever the script. The
// editor checks a few of their widths at run time too, but a difference here would cost
// every long layout that check and the helpers' help.
#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcgraph.h>
#include <wx/frame.h>
#include <wx/graphics.h>

#include <memory>
#include <thread>
#include <vector>

#include "core/TextConversionsUtf8.h"
#include "editor/TextWidthWorkers.h"
#include "support/GuiTestHelpers.h"

namespace {

TEST(TextWidthWorkers, AHelperThreadMeasuresAsTheEditorsDrawingContext) {
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "widths", wxDefaultPosition, wxSize(400, 300));
  zt::test::showAndWait(frame);
  wxClientDC client(frame);
  wxGraphicsContext* own = client.GetGraphicsContext();
  ASSERT_NE(own, nullptr);
  const std::shared_ptr<cairo_font_options_t> options =
      measuredFontOptions(static_cast<cairo_t*>(own->GetNativeContext()));

  const std::vector<wxFont> fonts = {
      wxFont(wxFontInfo(16).FaceName("Liberation Serif")),
      wxFont(wxFontInfo(16).FaceName("Liberation Serif").Bold()),
      wxFont(wxFontInfo(12).FaceName("Nimbus Sans").Italic()),
      wxFont(wxFontInfo(11).Family(wxFONTFAMILY_TELETYPE)),
      wxFont(wxFontInfo(9).Family(wxFONTFAMILY_SWISS).Underlined()),
  };
  const std::vector<double> scales = {1.0, 1.1, 0.8, 1.75};
  wxString longParagraph;
  for (int i = 0; i < 200; ++i) longParagraph += "Interviewer: #00:00:04-3# Grüße очень ";
  const std::vector<wxString> texts = {
      "Interviewer: #00:00:00-0# Recording spoke about the keyboard.",
      wxString::FromUTF8("Grüße façade naïve résumé Straße"),
      wxString::FromUTF8("Ольга: данные говорит город очень"),
      wxString::FromUTF8("Cafe\xCC\x81 nai\xCC\x88ve a\xCC\x8A\xCC\x81"),  // combining marks
      wxString::FromUTF8("office ﬁnal ﬂow AV To Wa"),                      // ligatures, kerning
      wxString::FromUTF8("漢字かな交じり文 and 한국어"),
      wxString::FromUTF8("abc مرحبا بالعالم def שלום"),  // right to left
      wxString::FromUTF8("smile \xF0\x9F\x99\x82 done"),
      longParagraph,
  };

  for (const wxFont& font : fonts) {
    for (double scale : scales) {
      wxGCDC dc(wxGraphicsContext::CreateFromNative(own->GetNativeContext()));
      dc.SetUserScale(scale, scale);
      dc.SetFont(font);
      const MeasuredFont measured{measuredFontDescription(font), scale, options};
      for (const wxString& text : texts) {
        wxArrayInt expected;
        ASSERT_TRUE(dc.GetPartialTextExtents(text, expected));
        std::string utf8;
        ASSERT_TRUE(utf8_encode_strict(text, utf8));
        std::vector<int> helpers;
        std::thread([&] { helpers = measureTextWidths(measured, utf8, text.length()); }).join();
        EXPECT_EQ(helpers, std::vector<int>(expected.begin(), expected.end()))
            << measured.description << " at " << scale << ": " << text.utf8_string();
      }
    }
  }
  frame->Destroy();
  zt::test::pumpEvents(20);
}

}  // namespace
