#include "ModalAnswers.h"

#include <wx/window.h>

#include "controls/ZtButton.h"
#include "controls/ZtCheckBox.h"
#include "controls/ZtLabel.h"
#include "dialogs/MessageDlg.h"

namespace zt::test {

namespace {

void collect(wxWindow* window, ModalAnswers::Seen& seen, ZtCheckBox*& box) {
  for (wxWindow* child : window->GetChildren()) {
    if (auto* check = dynamic_cast<ZtCheckBox*>(child)) {
      box = check;
      continue;
    }
    if (auto* label = dynamic_cast<ZtLabel*>(child)) {
      // The dialog wraps its rows at blanks; the row as written has the blanks.
      wxString text = label->getLabel();
      text.Replace("\n", " ");
      if (!text.empty() && text != wxString::FromUTF8("\xE2\x80\xA2")) seen.rows.push_back(text);
    }
    collect(child, seen, box);
  }
}

}  // namespace

ModalAnswers::ModalAnswers() {
  timer.Bind(wxEVT_TIMER, &ModalAnswers::onTimer, this);
  timer.Start(20);
}

ModalAnswers::~ModalAnswers() { timer.Stop(); }

void ModalAnswers::onTimer(wxTimerEvent&) {
  if (ZtDialog::getOpenDialogs().empty()) return;
  auto* dialog = dynamic_cast<MessageDlg*>(ZtDialog::getOpenDialogs().back());
  if (dialog == nullptr || !dialog->IsShown() || !dialog->isModal()) return;
  Seen one;
  ZtCheckBox* box = nullptr;
  collect(dialog, one, box);
  one.hadNeverShowBox = box != nullptr;
  if (box && tickNeverShow) box->setChecked(true);
  seen.push_back(one);
  if (inside) inside(dialog);
  wxCommandEvent press(wxEVT_BUTTON, MESSAGE_ID_OK);
  if (!dialog->findButton(MESSAGE_ID_OK)) press.SetId(MESSAGE_ID_YES);
  press.SetEventObject(dialog->findButton(press.GetId()));
  dialog->GetEventHandler()->ProcessEvent(press);
  // A dialog that did not end on its button is closed, so that no test hangs.
  if (dialog->isModal()) dialog->Hide();
}

}  // namespace zt::test
