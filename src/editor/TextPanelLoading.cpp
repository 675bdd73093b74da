// TextPanel: the transcript file handlers, loading a transcript, and recognising the
// time-stamp format of a transcript that names none.
#include "editor/TextPanel.h"

#include "controls/ZtTextCtrl.h"
#include "core/AppGlobals.h"
#include "core/InputLock.h"
#include "core/PreferenceManager.h"
#include "core/SystemErrorText.h"
#include "core/UserQuestions.h"
#include "core/WholeFileRead.h"
#include "dialogs/FileCheck.h"
#include "documents/LoadProgress.h"
#include "documents/RichTextRTFHandler.h"
#include "documents/RichTextSRTHandler.h"
#include "documents/ZtRichTextPlainTextHandler.h"
#include "documents/ZtRichTextXMLHandler.h"
#include "editor/LoadProgressDisplay.h"
#include "editor/SharedUndoHistory.h"
#include "editor/TimestampFormatDetection.h"
#include "timemodel/ParTimeManager.h"
#include "timemodel/TimestampUtils.h"
#include "timemodel/ZtStatComputer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>

std::vector<std::pair<std::string, std::string>> TextPanel::fileTypes;
wxString TextPanel::fileWildcard;

namespace {
std::string utf8(const wxString& text) { return std::string(text.utf8_str().data()); }

// The notice's text; the key itself while no texts are loaded.
wxString noticeText(const wxString& text, const wxString& key) { return text.empty() ? key : text; }

// The time-stamp options page's format field.
constexpr int TIMESTAMP_FORMAT_FIELD_ID = 111;
}  // namespace

void TextPanel::initHandler() {
  if (wxDynamicCast(wxRichTextBuffer::FindHandler("RTF"), wxRichTextRTFHandler)) return;
  fileTypes.clear();

  wxRichTextBuffer::RemoveHandler("Text");

  wxRichTextBuffer::InsertHandler(new wxRichTextRTFHandler("RTF", "rtf", 4));
  fileTypes.emplace_back("Rich Text Format ", "rtf");

  wxRichTextBuffer::AddHandler(new ZtRichTextPlainTextHandler("Text", "txt", 1));
  wxString plainText = languagePrefs ? languagePrefs->GetPref("SAVE_AS_PLAINTEXT") : wxString();
  if (plainText.IsEmpty()) plainText = "Plain text";
  fileTypes.emplace_back(utf8(plainText), "txt");

  wxRichTextBuffer::AddHandler(new wxRichTextSRTHandler("SRT", "srt", 6));
  fileTypes.emplace_back("SubRip Text", "srt");

  wxRichTextBuffer::AddHandler(new ZtRichTextXMLHandler("XML", "xml", 2));
  fileTypes.emplace_back("XML", "xml");

  fileWildcard.clear();
  for (const auto& type : fileTypes) {
    const wxString description = wxString::FromUTF8(type.first.c_str());
    const wxString extension = wxString::FromUTF8(type.second.c_str());
    fileWildcard << description << " (*." << extension << ")|*." << extension << "|";
  }
  fileWildcard.RemoveLast();
}

bool TextPanel::extSupported(const wxString& extension) {
  return wxRichTextBuffer::GetExtWildcard(false, false).Contains("*." + extension);
}

wxString TextPanel::refusalNotice(const WholeFileRead& file, const wxString& path,
                                  int limitMb) const {
  if (file.outcome == WholeFileRead::NOT_OPENED)
    return FileCheck::notice({FileCheck::UNREADABLE, file.error}, path);
  wxString notice;
  if (file.outcome == WholeFileRead::TOO_LARGE) {
    notice = noticeText(text("ERROR_TRANSCRIPT_TOO_LARGE"), "ERROR_TRANSCRIPT_TOO_LARGE");
    notice.Replace("%limit%", wxString::Format("%d", limitMb));
  } else {
    notice = noticeText(text("ERROR_FILE_READ_FAILED"), "ERROR_FILE_READ_FAILED");
    notice.Replace("%error%", systemErrorText(file.error));
  }
  return notice + "\n" + path;
}

bool TextPanel::loadFile(const wxString& path, wxString* refusal) {
  wxRichTextFileHandler* handler =
      wxRichTextBuffer::FindHandlerFilenameOrType(path, wxRICHTEXT_TYPE_ANY);
  auto* rtf = wxDynamicCast(handler, wxRichTextRTFHandler);
  const int old = fontSizeOffset;
  formatFromFile = false;
  if (!handler || !handler->CanLoad()) {
    wxLogMessage("TEXTPANEL => no loader for %s", path);
    return false;
  }
  // Also for a path that did not pass the window's check (the command line's "-T"): a
  // FIFO would block the read below, and the user is to learn the real cause.
  const FileCheck::Result check = FileCheck::check(path);
  if (check.status != FileCheck::READABLE) {
    wxLogMessage("TEXTPANEL => LOAD REFUSED (not a readable file): %s", path);
    if (refusal) *refusal = FileCheck::notice(check, path);
    return false;
  }

  // The handler reads from memory: the toolkit's file stream logs a failed read and then
  // reports the end of the file, so a handler reading the file itself would take the part
  // read so far for the whole transcript, and the next save would cut the file down to it.
  const int limitMb = rtf ? MAX_RTF_FILE_MB : MAX_OTHER_FILE_MB;
  WholeFileRead file =
      readWholeFile(std::string(path.fn_str()), std::uint64_t(limitMb) * 1024 * 1024);
  if (file.outcome != WholeFileRead::READ) {
    wxLogMessage("TEXTPANEL => LOAD REFUSED (%s): %s",
                 file.outcome == WholeFileRead::TOO_LARGE ? "too large" : std::strerror(file.error),
                 path);
    if (refusal) *refusal = refusalNotice(file, path, limitMb);
    return false;
  }

  const bool zoomReset = !rtf || old < 0;
  if (zoomReset) doZoom(0, true);

  // The file is read into a buffer of its own and replaces the editor's content only
  // when the read succeeded: a handler that fails half-way (a broken XML file, a file
  // gone since the dialog) would otherwise leave the open transcript emptied.
  Freeze();
  wxString loading = noticeText(text("LOADING_TRANSCRIPT"), "LOADING_TRANSCRIPT");
  loading.Replace("%file%", wxFileName(path).GetFullName());
  LoadProgressDisplay progress(wxGetTopLevelParent(this), loading);
  const InputLock lock(nullptr);
  LoadProgress::Scope listening([&progress](int permille) { progress.update(permille); });
  if (rtf) rtf->setTextLimit(std::size_t(MAX_RTF_TEXT_MB) * 1024 * 1024);
  wxRichTextBuffer scratch;
  scratch.SetBasicStyle(GetBuffer().GetBasicStyle());
  scratch.SetHandlerFlags(GetBuffer().GetHandlerFlags());
  wxMemoryInputStream stream(file.bytes.data(), file.bytes.size());
  const bool loaded =
      scratch.LoadFile(stream, static_cast<wxRichTextFileType>(handler->GetType()));
  // The file's bytes are done with: released before the zoom and the layout allocate theirs.
  std::string().swap(file.bytes);
  if (loaded) {
    SelectNone();
    // The paragraphs move over instead of being copied: a copy of a long transcript takes
    // as long as reading it and, for a moment, twice its memory. The copy of what is left
    // of the scratch buffer takes over its attributes, as a copy of the whole would.
    std::vector<wxRichTextObject*> paragraphs;
    paragraphs.reserve(scratch.GetChildCount());
    for (wxRichTextObject* paragraph : scratch.GetChildren()) paragraphs.push_back(paragraph);
    scratch.GetChildren().Clear();
    GetBuffer().Copy(scratch);
    for (wxRichTextObject* paragraph : paragraphs) GetBuffer().AppendChild(paragraph);
    GetBuffer().SetBasicStyle(scratch.GetBasicStyle());
    GetBuffer().UpdateRanges();
    GetBuffer().Invalidate(wxRICHTEXT_ALL);
    // The steps of the shared history belong to the document that was open.
    SharedUndoHistory::getInstance().clear();
    SetFilename(path);
    DiscardEdits();
    SetInsertionPoint(0);
  }

  auto* xml = wxDynamicCast(handler, ZtRichTextXMLHandler);
  if (!loaded && xml && xml->lastParseProblem().found && refusal) {
    const XmlCharacters::ParseProblem& problem = xml->lastParseProblem();
    wxString notice = noticeText(text("ERROR_NOT_A_VALID_XML_TRANSCRIPT"),
                                 "ERROR_NOT_A_VALID_XML_TRANSCRIPT");
    notice.Replace("%line%", wxString::Format("%lu", problem.line));
    notice.Replace("%reason%", problem.reason);
    *refusal = notice + "\n" + path;
  }
  if (rtf && rtf->textLimitPassed()) {
    wxLogMessage("TEXTPANEL => LOAD REFUSED (too much text): %s", path);
    if (refusal) {
      wxString notice = noticeText(text("ERROR_TRANSCRIPT_TOO_MUCH_TEXT"),
                                   "ERROR_TRANSCRIPT_TOO_MUCH_TEXT");
      notice.Replace("%limit%", wxString::Format("%d", MAX_RTF_TEXT_MB));
      *refusal = notice + "\n" + path;
    }
  }
  if (rtf) {
    const wxString format = rtf->getTimestampFormat();
    if (loaded && !format.IsEmpty() && isGoodTimestampFormat(format) && mainPrefs) {
      mainPrefs->ChangePref("TIMESTAMP_FORMAT", format);
      formatFromFile = true;
    }
    if (loaded) {
      minZoomOffset = ZoomSteps::minOffsetForSmallestFont(wxRichTextRTFHandler::getMinFontSize());
    }
  }

  if (zoomReset) doZoom(rtf ? std::max(old, minZoomOffset) : old, true);

  if (loaded) {
    ZtStatComputer::getInstance()->reset();
  }
  Thaw();
  Refresh(false);
  return loaded;
}

bool TextPanel::loadTranscript(const wxString& path) {
  // Frozen across the load and the size pass, the document is laid out once, at the thaw,
  // instead of once for the load and again for the sizes. The size pass reads no state the
  // steps after it set, so it runs before the format question, which then shows the
  // transcript as it stays.
  Freeze();
  wxString refusal;
  const bool loaded = loadFile(path, &refusal);
  if (loaded) increaseSize(0);
  Thaw();
  if (loaded) {
    SetCaretPosition(-1);
    // The toolkit moved the caret while the frozen text had no lines; only a focus change
    // or a key would move it again, and none comes when the window already has the
    // keyboard (as after the recovery question).
    PositionCaret();
    SetFocus();
    pendingStyleSet = false;
    updateFontCtrls();
    // One copy of a long transcript's text serves all three, and the estimate's worker
    // takes it over.
    std::string transcript = utf8Text();
    assignSpeakers(transcript);
    if (!formatFromFile) findTimestampFormat(transcript);
    ParTimeManager::getInstance()->calcParTimesInThread(std::move(transcript), -1);
    setSynchro(synchro);
  } else if (!refusal.empty()) {
    UserQuestions::get().notify(this, refusal);
  } else {
    // Read whole but not understood (or no handler for it): no matter of permissions.
    UserQuestions::get().notify(
        this, noticeText(text("ERROR_NO_MEDIA_TRANSKRIPT"), "ERROR_NO_MEDIA_TRANSKRIPT") + "\n" + path);
  }
  wxLogMessage("TEXTPANEL => LOAD - END");
  return loaded;
}

void TextPanel::findTimestampFormat(const std::string& transcript) {
  const TimestampFormatGuess guess = detectTimestampFormat(transcript);
  if (guess.outcome == TimestampFormatGuess::NO_CANDIDATES) return;
  if (guess.outcome == TimestampFormatGuess::NOT_A_FORMAT) {
    UserQuestions::get().notify(this, text("TIMESTAMP_FORMAT_RECOGNITION_ERROR"));
    return;
  }
  const wxString format = wxString::FromUTF8(guess.format.c_str());
  if (mainPrefs && format == mainPrefs->GetPref("TIMESTAMP_FORMAT")) return;

  wxString question = text("TIMESTAMP_FORMAT_RECOGNIZED");
  // The translated text is not trusted as a format string: only "%s" is filled in.
  question.Replace("%s", format, false);
  if (UserQuestions::get().askYesNo(this, question) != MESSAGE_ID_YES) return;

  if (auto* field = dynamic_cast<ZtTextCtrl*>(wxWindow::FindWindowById(TIMESTAMP_FORMAT_FIELD_ID))) {
    field->setValue(format);
    if (wxWindow* page = field->GetParent()) {
      auto* enter = new wxCommandEvent(wxEVT_TEXT_ENTER, TIMESTAMP_FORMAT_FIELD_ID);
      enter->SetEventObject(field);
      wxQueueEvent(page, enter);
    }
  }
  if (mainPrefs) mainPrefs->ChangePref("TIMESTAMP_FORMAT", format);
}
