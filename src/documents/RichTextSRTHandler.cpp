/*
 * Exports a transcript as SubRip cues. DoSaveFile takes the plain text of the buffer, lets
 * exportText build the whole output in memory and writes it to the stream only if every cue could
 * be encoded. Saves by name reach it through SafeFileSave, and loading is refused.
 */
#include "documents/RichTextSRTHandler.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "core/TextConversionsUtf8.h"
#include "documents/DocumentText.h"
#include "documents/LoadProgress.h"
#include "documents/SafeFileSave.h"
#include "timemodel/TimestampUtils.h"

#include <cstdio>

wxIMPLEMENT_DYNAMIC_CLASS(wxRichTextSRTHandler, wxRichTextFileHandler);

wxRichTextSRTHandler::wxRichTextSRTHandler(const wxString& name, const wxString& extension,
                                           int type)
    : wxRichTextFileHandler(name, extension, type) {
  SetVisible(true);
}

bool wxRichTextSRTHandler::CanHandle(const wxString& filename) const {
  wxString name = filename.AfterLast('/');
  if (!name.Contains(".")) return false;
  return name.AfterLast('.').Lower() == "srt";
}

bool wxRichTextSRTHandler::SaveFile(wxRichTextBuffer* buffer, const wxString& filename) {
  return SafeFileSave::write(filename,
                             [&](wxOutputStream& stream) { return DoSaveFile(buffer, stream); });
}

// The toolkit's base class declares this pure virtual, so it has to exist although CanLoad is
// false.
bool wxRichTextSRTHandler::DoLoadFile(wxRichTextBuffer*, wxInputStream&) { return false; }

std::string wxRichTextSRTHandler::exportText(const wxString& text, const wxString& format,
                                             bool* ok,
                                             const std::function<void(size_t)>& progress) {
  if (ok) *ok = true;
  std::string out;
  wxString found;
  long ms = 0;
  int pos = findTimeStamp(text, 0, format, found, ms);
  int segmentStart = 0;
  // The end time of the cue before, hence the start of the next. With stamps at 1000 and 2500 ms,
  // the text before the first runs from 0 to 1000 and the text between them from 1000 to 2500.
  // Text after the last stamp has no end time and gives no cue.
  long previous = 0;
  int cue = 1;
  while (pos >= 0) {
    if (progress) progress(static_cast<size_t>(pos));
    // A stamp of no characters (a format without any) would be found again at the same
    // place for ever; the export ends there with the cues written so far.
    if (found.IsEmpty()) break;
    wxString segment = text.Mid(segmentStart, pos - segmentStart);
    wxString cueText;
    cueText.reserve(segment.length());
    // A cue is kept on one line, because a blank line inside it would end the cue in SubRip.
    for (wxUniChar c : segment)
      if (c != wxRichTextLineBreakChar && c != '\r' && c != '\n') cueText += c;
    cueText.Trim(false).Trim(true);
    // Stamps with only blanks between them give no cue and use up no number, but the later one
    // still becomes the next start time.
    if (!cueText.IsEmpty()) {
      char number[16];
      std::snprintf(number, sizeof number, "%i\n", cue++);
      out += number;
      bool encoded = utf8_encode_strict(timeToString(previous, "HH:MM:SS,mmm"), out);
      out += " --> ";
      // The && keeps an earlier failure: once one part cannot be encoded, the later ones are not
      // tried and the cue is refused below.
      encoded = encoded && utf8_encode_strict(timeToString(ms, "HH:MM:SS,mmm"), out);
      out += '\n';
      encoded = encoded && utf8_encode_strict(cueText, out);
      if (!encoded) {
        if (ok) *ok = false;
        return std::string();
      }
      out += "\n\n";
    }
    previous = ms;
    segmentStart = pos + static_cast<int>(found.length());
    pos = findTimeStamp(text, segmentStart, format, found, ms);
  }
  return out;
}

bool wxRichTextSRTHandler::DoSaveFile(wxRichTextBuffer* buffer, wxOutputStream& stream) {
  if (!buffer || !stream.IsOk()) return false;
  exportBuffer = buffer;
  const wxString format = mainPrefs ? mainPrefs->GetPref("TIMESTAMP_FORMAT") : wxString();
  bool encoded = false;
  // The text read, then the cues found, each half of the progress.
  const wxString text = DocumentText::of(
      *buffer, [](size_t read, size_t count) { LoadProgress::report(read, 2 * count); });
  // Searching continues the count from the halfway mark: for 1000 characters, 500 done reports
  // 1500 of 2000.
  const std::string bytes = exportText(text, format, &encoded, [&text](size_t done) {
    LoadProgress::report(text.length() + done, 2 * text.length());
  });
  exportBuffer = nullptr;
  if (!encoded) return false;
  if (!bytes.empty()) stream.Write(bytes.data(), bytes.size());
  // A short write fails the save even if the stream still reports itself as good.
  return stream.LastWrite() == bytes.size() && stream.IsOk();
}
