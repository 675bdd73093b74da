/*
 * Connects the transcript's RTF handler to the toolkit and the preferences. Construction reads the
 * time-stamp setting and registers as its observer, onPreferenceEvent refreshes it, and
 * destruction ends the registration. Saves by name pass through SafeFileSave to DoSaveFile.
 * writeText turns collected text into runs of a paragraph, with the count in skipChars carried
 * over from one call to the next.
 */
#include "documents/RichTextRTFHandler.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "documents/SafeFileSave.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxRichTextRTFHandler, wxRichTextFileHandler);

int wxRichTextRTFHandler::fontSizeOffset = 0;
int wxRichTextRTFHandler::minFontSize = -1;

namespace {
const char* const WITH_TIMESTAMPS_KEY = "SAVE_WITH_TIMESTAMPS";
}

wxRichTextRTFHandler::wxRichTextRTFHandler(const wxString& name, const wxString& extension,
                                           int type)
    : wxRichTextFileHandler(name, extension, type), converter(wxFONTENCODING_CP1252) {
  SetVisible(true);
  // Shared by all instances; -1 means no size met yet, which getMinFontSize halves to 0.
  minFontSize = -1;
  if (mainPrefs) {
    withTimeStamps = mainPrefs->GetPrefBool(WITH_TIMESTAMPS_KEY);
    mainPrefs->registerObserver(this, WITH_TIMESTAMPS_KEY, false);
  }
}

wxRichTextRTFHandler::~wxRichTextRTFHandler() {
  // At the end of the program the stores are gone before the toolkit's handler list;
  // a handler destroyed earlier must not stay registered.
  if (mainPrefs) mainPrefs->deregisterObserver(this);
}

bool wxRichTextRTFHandler::CanHandle(const wxString& filename) const {
  wxString name = filename.AfterLast('/');
  // AfterLast returns the whole string when there is no dot, so without this test a file named
  // just "rtf" would be accepted.
  if (!name.Contains(".")) return false;
  return name.AfterLast('.').Lower() == GetExtension().Lower();
}

bool wxRichTextRTFHandler::SaveFile(wxRichTextBuffer* buffer, const wxString& filename) {
  return SafeFileSave::write(filename,
                             [&](wxOutputStream& stream) { return DoSaveFile(buffer, stream); });
}

void wxRichTextRTFHandler::onPreferenceEvent(wxString key,
                                             PreferenceObserver::PreferenceEventType type) {
  if (key == WITH_TIMESTAMPS_KEY && type == PreferenceObserver::PREF_CHANGED && mainPrefs)
    withTimeStamps = mainPrefs->GetPrefBool(WITH_TIMESTAMPS_KEY);
}

void wxRichTextRTFHandler::writeText(wxRichTextParagraph* paragraph, wxRichTextBuffer*,
                                     wxString& text, const wxRichTextAttr& attr) {
  if (skipChars > 0) {
    // With 3 characters to skip, a text of 2 is emptied and leaves 1; a following text of 4 then
    // loses its first character.
    if (static_cast<size_t>(skipChars) < text.length()) {
      text.erase(0, skipChars);
      skipChars = 0;
    } else {
      skipChars -= static_cast<int>(text.length());
      text.clear();
    }
  }
  if (text.IsEmpty()) return;
  if (paragraph) {
    wxString run;
    run.reserve(text.length());
    for (wxUniChar c : text)
      if (c != wxRichTextLineBreakChar && c != '\r' && c != '\n') run += c;
    // Must come after the loop, which would otherwise remove the breaks made here.
    run.Replace("\\line", wxString(wxRichTextLineBreakChar));
    if (!run.IsEmpty()) {
      wxRichTextAttr style(attr);
      auto* object = new wxRichTextPlainText(run, paragraph, &style);
      paragraph->AppendChild(object);
    }
  }
  text.clear();
}
