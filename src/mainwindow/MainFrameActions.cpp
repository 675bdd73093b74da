// MainFrame: the user's actions that the tool bar, its popups, the hotkeys and dropped
// files reach. Opening and saving transcripts and media, and the view modes, are carried
// out by the file-handling part of the window; until it stands these entry points are
// wired but change nothing, and every loader reports that nothing was loaded.
#include "mainwindow/MainFrame.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/log.h>

#include "core/AppGlobals.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "core/TaskHandler.h"
#include "editor/EditorEvents.h"
#include "editor/TextPanel.h"
#include "media/MediaDlg.h"
#include "timemodel/ParTimeManager.h"
#include "timemodel/TimestampUtils.h"

bool MainFrame::loadMedia(const wxString&, long) { return false; }
bool MainFrame::loadTranscript(const wxString&) { return false; }
bool MainFrame::loadFile(const wxString&, bool) { return false; }

void MainFrame::save(bool) {}
void MainFrame::onLoad(bool, bool) {}
void MainFrame::newTranscript() {}
void MainFrame::toggleViewMode(bool) {}
void MainFrame::playFromCaret() {
  // The caret as the control keeps it: the character before the insertion point.
  const long caret = textPanel->GetCaretPosition();
  int index = 0;
  long offset = 0;
  bool found = false;
  for (wxRichTextObject* child : textPanel->GetBuffer().GetChildren()) {
    auto* paragraph = wxDynamicCast(child, wxRichTextParagraph);
    if (!paragraph) continue;
    const wxRichTextRange range = paragraph->GetRange();
    if (range.GetEnd() <= range.GetStart()) continue;  // empty paragraphs do not count
    if (caret < range.GetEnd()) {
      offset = caret - range.GetStart();
      found = true;
      break;
    }
    ++index;
  }
  if (!found) offset = 0;
  const long ms = ParTimeManager::getInstance()->getTimeForTextPosition(index, static_cast<int>(offset));
  auto* event = new wxCommandEvent(CHANGE_POS_AND_PLAY, ID);
  event->SetExtraLong(ms);
  wxQueueEvent(this, event);
}
void MainFrame::showJumpDialog() {}

void MainFrame::onFileDrop(wxCommandEvent& event) { loadFile(event.GetString(), true); }

void MainFrame::onRecentFileLoad(wxCommandEvent& event) {}

void MainFrame::onButton(wxCommandEvent& event) {}

void MainFrame::copyCurrentTimeToClipboard() {
  if (!wxTheClipboard->Open()) {
    wxLogMessage("%s", "Can't open clipboard");
    return;
  }
  wxTheClipboard->Clear();
  const long now = mediaDlg->getCurTime();
  const wxString format = mainPrefs ? mainPrefs->GetPref(TIMESTAMP_FORMAT) : wxString();
  if (!wxTheClipboard->SetData(new wxTextDataObject(timeToString(addCurOffsetToTime(now), format))))
    wxLogMessage("%s", "Can't set data to clipboard");
  wxTheClipboard->Flush();
  wxTheClipboard->Close();
}

void MainFrame::onTask(int id) { reportExecution(id); }

void MainFrame::onPreferenceEvent(wxString key, PreferenceEventType type) {}
