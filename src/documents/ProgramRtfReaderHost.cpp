/*
 * Answers the RTF reader's requests out of the running program: preferences, shared fonts,
 * speakers, the memo and questions to the user. Most methods only forward to the part of the
 * program concerned. The preference objects may be null, and the methods that read them then fall
 * back to a default. The mono and basic fonts are worked out at the first request and kept for
 * later ones.
 */
#include "documents/ProgramRtfReaderHost.h"

#include "core/AppGlobals.h"
#include "core/MessageIds.h"
#include "core/PreferenceManager.h"
#include "core/TextConversions.h"
#include "core/UserQuestions.h"
#include "core/Fonts.h"
#include "documents/RichTextRTFHandler.h"
#include "documents/SpeakerListing.h"
#include "speakers/SpeakerManager.h"
#include "documents/TranscriptMemo.h"

#include <wx/font.h>
#include <wx/window.h>

namespace {
const char* const FIXED_WIDTH_KEY = "STATIC_PAGE_WIDTH";
constexpr int MAIN_WINDOW_ID = 99;

// An invalid font gives a default RtfFont, because its properties cannot be read. Weights from
// bold upwards all count as bold, and a slanted style counts as italic.
RtfFont fontOf(const wxFont& font) {
  RtfFont described;
  if (!font.IsOk()) return described;
  described.face = font.GetFaceName();
  described.pointSize = font.GetPointSize();
  described.bold = font.GetWeight() >= wxFONTWEIGHT_BOLD;
  described.italic = font.GetStyle() == wxFONTSTYLE_ITALIC || font.GetStyle() == wxFONTSTYLE_SLANT;
  described.underlined = font.GetUnderlined();
  return described;
}

// The English text, taken as UTF-8, stands in both when no language preferences are loaded and
// when the key has an empty translation.
wxString text(const char* key, const char* english) {
  const wxString translated = languagePrefs ? languagePrefs->GetPref(key) : wxString();
  return translated.IsEmpty() ? wxString::FromUTF8(english) : translated;
}
}  // namespace

bool ProgramRtfReaderHost::fixedPageWidth() {
  return mainPrefs && mainPrefs->GetPrefBool(FIXED_WIDTH_KEY);
}

void ProgramRtfReaderHost::setFixedPageWidth(bool on) {
  // Observers of the setting hear of the change at once, in the middle of the load.
  if (mainPrefs) mainPrefs->ChangePref(FIXED_WIDTH_KEY, on ? "1" : "0");
}

// The refusing button is worded per question: declining the conversion means giving up fixed
// width, while declining to enable it is a plain no. The button texts are looked up at each call.
int ProgramRtfReaderHost::askPageWidth(PageWidthQuestion question) {
  const wxString prompt =
      question == PageWidthQuestion::CONVERT_ON_OPEN
          ? text("STATIC_PAGE_WIDTH_CONVERT_ON_OPEN",
                 "You have enabled fixed width but the file is probably not in fixed width. "
                 "Should the text be converted?")
          : text("STATIC_PAGE_WIDTH_ENABLE_ON_OPEN",
                 "The loaded file probably uses fixed page width. Should \"Fixed page width\" "
                 "be activated?");
  // Closing the dialog answers "cancel", which changes nothing.
  const wxString no = question == PageWidthQuestion::CONVERT_ON_OPEN
                          ? text("STATIC_PAGE_WIDTH_DISABLE", "No, disable fixed width")
                          : text("NO", "No");
  return UserQuestions::get().askWithButtons(wxWindow::FindWindowById(MAIN_WINDOW_ID), prompt,
                                             text("YES", "Yes"), no);
}

RtfFont ProgramRtfReaderHost::monoFont() {
  if (!mono) {
    // Before the shared fonts exist (tools without a display) the mono font is 12 pt.
    mono = std::make_unique<RtfFont>(fontOf(Fonts::STANDARD_MONO_FONT));
    // fontOf() has returned a default description in this case, and only its size is replaced.
    if (!Fonts::STANDARD_MONO_FONT.IsOk()) mono->pointSize = 12;
  }
  return *mono;
}

// Without preferences a default RtfFont is cached and returned.
RtfFont ProgramRtfReaderHost::basicFont() {
  // Read once per load: foreign files restate \plain in every paragraph.
  if (!basic)
    basic = std::make_unique<RtfFont>(
        mainPrefs ? fontOf(textToFont(mainPrefs->GetPref("TEXTPANEL_BASIC_FONT"))) : RtfFont());
  return *basic;
}

// Creates a trial font to ask about the face; the size of 12 does not matter to the answer. A face
// that gives no valid font counts as not fixed.
bool ProgramRtfReaderHost::isFixedPitch(const wxString& face) {
  const wxFont font(wxFontInfo(12).FaceName(face));
  return font.IsOk() && font.IsFixedWidth();
}

// The offset is kept by the handler class and not by this host, so a value set through one host is
// also seen through another.
int ProgramRtfReaderHost::fontSizeOffset() { return wxRichTextRTFHandler::getFontSizeOffset(); }

void ProgramRtfReaderHost::setFontSizeOffset(int offset) {
  wxRichTextRTFHandler::setFontSizeOffset(offset);
}

void ProgramRtfReaderHost::importSpeakers(const std::string& text, fontMap& fonts,
                                          std::vector<wxColour>& colours) {
  SpeakerListing::import(*SpeakerManager::getInstance(), text, fonts, colours);
}

wxRichTextBuffer* ProgramRtfReaderHost::memo() { return TranscriptMemo::buffer(); }

void ProgramRtfReaderHost::memoReplaced() { TranscriptMemo::contentReplaced(); }

// The rejected format is ignored: the user gets the same message whichever it was.
void ProgramRtfReaderHost::timestampFormatRejected(const wxString&) {
  UserQuestions::get().notify(
      wxWindow::FindWindowById(MAIN_WINDOW_ID),
      text("TIMESTAMP_FORMAT_RECOGNITION_ERROR",
           "No meaningful timestamp format was found in this transcript. Please set the used "
           "format in the preferences."));
}
