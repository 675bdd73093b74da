/*
 * Checks the export of transcripts as SubRip subtitles, once as a whole document against a fixture
 * and once as plain strings. The text between two time stamps becomes a cue that runs from the
 * first stamp to the second.
 */
#include "DocumentTestSupport.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "documents/RichTextSRTHandler.h"

#include <wx/mstream.h>

using zt::test::DocumentTest;
using zt::test::fixture;
using zt::test::keepActual;

TEST_F(DocumentTest, SubRipGoldenExport) {
  wxRichTextBuffer transcript;
  const wxString lineBreak(wxRichTextLineBreakChar);
  fillText(transcript, {"Anna: Hello #00:00:02-5# Bernd: world #00:00:04-0#",
                        L"#00:00:04-5#   #00:00:05-0# Caf\u00e9 one" + lineBreak + "two",
                        "#00:01:01-2#Hello", "World #01:02:03-4# not written"});
  wxRichTextSRTHandler handler;
  bool ok = false;
  const std::string written = saveToBytes(handler, transcript, &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(fixture("subtitles.srt"), written) << "written to " << keepActual("subtitles.srt", written);
}

TEST_F(DocumentTest, SubRipExportEdgeCases) {
  const wxString format = "#HH:MM:SS-m#";
  // The first cue starts at zero because no stamp precedes it, and each end is the start of the
  // next. "rest" has no stamp behind it and is dropped.
  EXPECT_EQ(
      "1\n00:00:00,000 --> 00:00:02,500\nHello\n\n"
      "2\n00:00:02,500 --> 00:00:04,000\nworld\n\n",
      wxRichTextSRTHandler::exportText("Hello #00:00:02-5# world #00:00:04-0# rest", format));
  EXPECT_EQ("", wxRichTextSRTHandler::exportText("no stamps at all", format));
  // The leading stamp has no text before it and only sets the start. Times that run backwards are
  // written as they stand.
  EXPECT_EQ("1\n00:00:02,000 --> 00:00:01,000\nback\n\n",
            wxRichTextSRTHandler::exportText("#00:00:02-0#back#00:00:01-0#", format));
  // Formats without any stamp characters find empty stamps; the export still ends.
  EXPECT_EQ("", wxRichTextSRTHandler::exportText("text", ""));
  EXPECT_EQ("", wxRichTextSRTHandler::exportText("", ""));
}

TEST_F(DocumentTest, SubRipHandlerOnlySaves) {
  wxRichTextSRTHandler handler("SRT", "srt", 6);
  EXPECT_TRUE(handler.CanHandle("Talk.SRT"));
  EXPECT_FALSE(handler.CanHandle("talk.srt.txt"));
  EXPECT_FALSE(handler.CanLoad());
  EXPECT_TRUE(handler.CanSave());
  EXPECT_EQ(6, handler.GetType());
  wxRichTextBuffer buffer;
  // Valid SubRip text, so the refusal below is not due to its content.
  std::string bytes = "1\n00:00:00,000 --> 00:00:01,000\nx\n";
  wxMemoryInputStream stream(bytes.data(), bytes.size());
  EXPECT_FALSE(handler.LoadFile(&buffer, stream));
}
