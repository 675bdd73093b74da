// MainFrame: the user's actions that the tool bar, its popups and the hotkeys reach, apart
// from opening and saving (MainFrameOpening.cpp, MainFrameSaving.cpp).
#include "mainwindow/MainFrame.h"
#include "mainwindow/UiText.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/log.h>

#include "controls/OpeningDialogKeys.h"
#include "core/AppGlobals.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "core/TaskHandler.h"
#include "editor/EditorEvents.h"
#include "editor/TextPanel.h"
#include "core/UserQuestions.h"
#include "input/FootCtrl.h"
#include "media/JumpDlg.h"
#include "media/Mail.h"
#include "media/MediaDlg.h"
#include "timemodel/ParTimeManager.h"
#include "timemodel/TimestampUtils.h"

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
void MainFrame::showJumpDialog() {
  if (!mediaDlg->isMediaLoaded()) return;
  // Built on first use: most sessions never open it, and every start would pay for it.
  if (!jumpDlg) jumpDlg = new JumpDlg(this, mediaDlg);
  OpeningDialogKeys::expect(jumpDlg);
  jumpDlg->Show(true);
}

bool MainFrame::keyForOpeningDialog(wxKeyEvent& key) { return OpeningDialogKeys::handOver(key); }

void MainFrame::onButton(wxCommandEvent&) {
  if (!Mail::createSupportMail(mediaDlg, curTranscriptPath, footCtrl.get()))
    UserQuestions::get().notify(this, uiText("MAIL_CLIENT_NOT_FOUND"));
}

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
