/*
 * Turns a generated text file into rich text paragraphs and sets up the preferences and basic
 * style that go with them. Each line that starts with a short name and a colon is split into a
 * bold and a plain run, and a new name is entered in the shared speaker list. Paragraphs are
 * appended without positions, which one pass after the loop assigns. An unreadable file gives no
 * paragraphs, but the memo is still filled and set.
 */
#include "GeneratedTranscript.h"

#include "support/BenchInputs.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "speakers/SpeakerManager.h"
#include "documents/TranscriptMemo.h"

#include <fstream>
#include <sstream>

namespace zt::bench {

void useTranscriptPreferences() {
  if (!mainPrefs) mainPrefs = new PreferenceManager(wxFileName());
  mainPrefs->ChangePref("TIMESTAMP_FORMAT", "#HH:MM:SS-m#");
  mainPrefs->ChangePref("SAVE_WITH_TIMESTAMPS", "1");
  mainPrefs->ChangePref("PAGE_FORMAT", "A4");
  mainPrefs->ChangePref("STATIC_PAGE_WIDTH", "0");
  mainPrefs->ChangePref("TEXTPANEL_BASIC_FONT", "Liberation Serif:12:0:0:0");
}

wxRichTextAttr transcriptBasicStyle() {
  wxRichTextAttr attr;
  attr.SetFontFaceName("Liberation Serif");
  attr.SetFontSize(12);
  attr.SetFontWeight(wxFONTWEIGHT_NORMAL);
  attr.SetFontStyle(wxFONTSTYLE_NORMAL);
  attr.SetFontUnderlined(false);
  attr.SetTextColour(*wxBLACK);
  return attr;
}

void buildThreeHourTranscript(wxRichTextBuffer& buffer, wxRichTextBuffer& memo) {
  buildTranscript(buffer, memo, threeHourTranscript());
}

void buildTranscript(wxRichTextBuffer& buffer, wxRichTextBuffer& memo, const std::string& textPath) {
  std::ifstream in(textPath, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  const wxString text = wxString::FromUTF8(content.str().c_str());

  buffer.Clear();
  buffer.SetBasicStyle(transcriptBasicStyle());
  wxRichTextAttr bold;
  bold.SetFontWeight(wxFONTWEIGHT_BOLD);
  wxRichTextAttr plain;
  SpeakerManager* speakers = SpeakerManager::getInstance();
  int colour = 0;
  // The '\0' turns off wxSplit's escape character; with the default, a backslash before a line
  // break would join two lines.
  for (const wxString& line : wxSplit(text, '\n', '\0')) {
    if (line.IsEmpty()) continue;
    auto* paragraph = new wxRichTextParagraph(&buffer);
    buffer.AppendChild(paragraph);
    const int colon = line.Find(':');
    // Find gives -1 without a colon, so a name has 1 to 29 characters; a colon further on belongs
    // to the spoken text.
    if (colon > 0 && colon < 30) {
      const std::string name(line.Left(colon).utf8_str().data());
      bool known = false;
      for (Speaker* s : speakers->getKnownSpeakers()) known = known || s->getName() == name;
      if (!known) {
        // Advances for new names only: the first gets 40, 100, 160 and the fifth 200, 100, 0, the
        // last step before the third value would turn negative.
        colour += 40;
        speakers->createSpeaker(name, colour, 100, 200 - colour, transcriptBasicStyle());
      }
      // The bold run keeps the colon and the space: in "Anna: Hello" the colon is at 4, so Left(6)
      // is "Anna: " and Mid(6) is "Hello".
      paragraph->AppendChild(new wxRichTextPlainText(line.Left(colon + 2), paragraph, &bold));
      paragraph->AppendChild(new wxRichTextPlainText(line.Mid(colon + 2), paragraph, &plain));
    } else {
      paragraph->AppendChild(new wxRichTextPlainText(line, paragraph, &plain));
    }
  }
  buffer.UpdateRanges();

  memo.Clear();
  memo.SetBasicStyle(transcriptBasicStyle());
  memo.AddParagraphs(
      "Interview of the research project, recorded #00:00:00-0#.\n"
      "Transcribed with five speakers; names changed.\nCheck the end.");
  TranscriptMemo::setBuffer(&memo);
}

}  // namespace zt::bench
