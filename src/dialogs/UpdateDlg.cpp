/*
 * Shows download progress while the calling code keeps the thread busy. setProgress stores the
 * value, which the bar reads through a reference, then marks the bar for repainting and runs one
 * pass of events so that the paint happens before the caller carries on. showCentred does the same
 * for the first appearance.
 */
#include "dialogs/UpdateDlg.h"

#include "controls/ZtLabel.h"
#include "dialogs/MessageDlg.h"

#include <algorithm>
#include <wx/dcbuffer.h>
#include <wx/evtloop.h>
#include <wx/sizer.h>

const wxColour UpdateDlg::BACKGROUND_CLR(71, 71, 71);
const wxColour UpdateDlg::BAR_CLR(247, 107, 50);

namespace {

// The bar: the dialog's background with the filled part in the bar colour (the GTK gauge
// would ignore the colours).
class ProgressBar : public wxWindow {
 public:
  ProgressBar(wxWindow* parent, const int& value)
      : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(-1, 24), wxBORDER_NONE),
        value(value) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMaxSize(wxSize(-1, 24));
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxAutoBufferedPaintDC dc(this);
      const wxSize size = GetClientSize();
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.SetBrush(wxBrush(GetParent()->GetBackgroundColour()));
      dc.DrawRectangle(0, 0, size.x, size.y);
      dc.SetBrush(wxBrush(UpdateDlg::BAR_CLR));
      // Multiplying before dividing keeps the integer result useful: 230 pixels at 33 percent give
      // 7590 / 100 = 75, whereas 33 / 100 would be 0.
      dc.DrawRectangle(0, 0, size.x * this->value / 100, size.y);
    });
  }

 private:
  // Refers to the dialog's own progress member, so a Refresh is enough to show a new value.
  const int& value;
};

}  // namespace

UpdateDlg::UpdateDlg() : ZtDialog(nullptr, wxDefaultPosition, wxSize(250, 85), false, 0) {
  SetBackgroundColour(BACKGROUND_CLR);
  disableAutoCloseOnMousemove();
  disableAutoCloseOnMouseclick();
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(10, 10);
  label = new ZtLabel(this, MessageDlg::translate("UPDATE_IS_LOADING"), wxDefaultSize, false, 0);
  sizer->Add(label, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  sizer->Add(10, 10);
  bar = new ProgressBar(this, progress);
  sizer->Add(bar, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  sizer->Add(10, 10);
  SetSizer(sizer);
  Layout();
  Hide();
}

void UpdateDlg::showCentred() {
  centreOn(nullptr);
  Show(true);
  Refresh();
  processPendingEvents();
}

void UpdateDlg::setProgress(int percent) {
  progress = std::clamp(percent, 0, 100);
  bar->Refresh();
  processPendingEvents();
}

void UpdateDlg::processPendingEvents() {
  if (wxEventLoopBase* active = wxEventLoopBase::GetActive()) {
    // Limited to the UI category, which covers painting and sizing; user input and timers wait, so
    // no click is handled in the middle of the caller's work.
    active->YieldFor(wxEVT_CATEGORY_UI);
    return;
  }
  // Start-up runs before the main loop: a loop of our own for this one pass.
  wxGUIEventLoop loop;
  // Makes the local loop the active one for this scope and puts the previous one back at the end.
  wxEventLoopActivator activate(&loop);
  loop.YieldFor(wxEVT_CATEGORY_UI);
}
