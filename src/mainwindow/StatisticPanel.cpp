/*
 * Shows two minute values with their captions in a scrollable grid and copies them as text on
 * request. The constructor builds the head line and the scroll panel, then createStatisticSizer
 * fills that panel with the labels that all later calls rely on. Results arrive through
 * setStatData, either directly or through the function from statDataSink, and showValue writes
 * each one into its label and tooltips. The labels are the only place the values are kept: copying
 * reads them back from there.
 */
#include "mainwindow/StatisticPanel.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcmemory.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

#include "controls/BitmapButton.h"
#include "controls/GuiUtils.h"
#include "controls/ScrollPanel.h"
#include "controls/ZtLabel.h"
#include "core/AppGlobals.h"
#include "core/Fonts.h"
#include "core/PreferenceManager.h"
#include "core/WindowIds.h"
#include "timemodel/ZtStatData.h"

namespace {

// A colour that no part of the icon uses, so the mask cuts out the background and nothing else.
const wxColour MASK(255, 0, 204);
const wxColour TEXT_COLOUR(187, 187, 187);

// Without loaded language texts every caption is simply empty.
wxString text(const char* key) { return languagePrefs ? languagePrefs->GetPref(key) : wxString(); }

// 15 x 15: two overlapping sheets, the front one lower right, in greys on the masked
// background; the sheets white, or grey when hovered.
wxBitmap* copyIcon(bool hovered) {
  auto* bitmap = new wxBitmap(15, 15, 24);
  {
    // The inner block ends the device context before the mask is made, because the bitmap must not
    // be selected in one while wxMask reads it.
    wxMemoryDC dc(*bitmap);
    dc.SetPen(wxPen(MASK));
    dc.SetBrush(wxBrush(MASK));
    dc.DrawRectangle(0, 0, 15, 15);
    const wxColour sheet = hovered ? wxColour(0x90, 0x90, 0x90) : wxColour(0xFF, 0xFF, 0xFF);
    dc.SetBrush(wxBrush(sheet));
    dc.SetPen(wxPen(wxColour(0x72, 0x72, 0x72)));
    // The back sheet is drawn first, so the front one covers the area where they overlap (x 5 to
    // 9, y 4 to 10).
    dc.DrawRectangle(1, 1, 9, 10);
    dc.SetPen(wxPen(wxColour(0x47, 0x47, 0x47)));
    dc.DrawRectangle(5, 4, 9, 10);
    dc.SetPen(wxPen(wxColour(0x52, 0x52, 0x52)));
    // Three text lines on the front sheet, at y 7, 9 and 11.
    for (int y = 7; y <= 11; y += 2) dc.DrawLine(7, y, 12, y);
    dc.SelectObject(wxNullBitmap);
  }
  bitmap->SetMask(new wxMask(*bitmap, MASK));
  return bitmap;
}

ZtLabel* grey(wxWindow* parent, const wxString& label) {
  auto* result = new ZtLabel(parent, label, wxDefaultSize, false);
  result->SetForegroundColour(TEXT_COLOUR);
  return result;
}

void showValue(ZtLabel* value, ZtLabel* caption, int minutes, const char* captionKey) {
  const wxString label = StatisticPanel::getTimeLabel(minutes);
  value->SetLabel(label);
  // A value of 0 or less has no tooltip, and removing it here keeps the tip of an earlier result
  // from staying behind. With 5 minutes both labels get "5 Min." followed by the caption.
  if (minutes < 1) {
    value->UnsetToolTip();
    caption->UnsetToolTip();
  } else {
    const wxString tip = label + " " + text(captionKey);
    value->SetToolTip(tip);
    caption->SetToolTip(tip);
  }
}

}  // namespace

StatisticPanel::StatisticPanel(wxWindow* parent)
    : wxPanel(parent, STATISTICS_PANEL_ID, wxDefaultPosition, wxSize(100, -1),
              wxTAB_TRAVERSAL | wxBORDER_NONE, "panel") {
  SetBackgroundColour(parent->GetBackgroundColour());
  scrollPanel = new ScrollPanel(this, wxDefaultPosition, wxDefaultSize, SCROLLBAR_ID);
  scrollPanel->SetBackgroundColour(*wxWHITE);
  scrollPanel->setKeepRightMargin(false);

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* head = new wxBoxSizer(wxHORIZONTAL);
  auto* title = new ZtLabel(this, text("STATISTIC_PANEL_TITLE"), wxDefaultSize, false);
  if (Fonts::STANDARD_FONT_BOLD.IsOk()) title->SetFont(Fonts::STANDARD_FONT_BOLD);
  head->Add(title, 0, wxEXPAND);
  // The stretching space takes up the spare width and so pushes the button to the right edge.
  head->AddStretchSpacer(1);
  copyButton = new BitmapButton(this, COPY_BUTTON_ID, wxDefaultPosition, wxDefaultSize,
                                copyIcon(false), copyIcon(true), false, false);
  copyButton->SetBackgroundColour(GetBackgroundColour());
  copyButton->SetToolTip(text("COPY_CLIPBOARD"));
  head->Add(copyButton, 0, wxEXPAND);
  sizer->Add(head, 0, wxEXPAND);
  sizer->Add(8, 8);
  sizer->Add(scrollPanel, 1, wxEXPAND);
  SetSizer(sizer);
  Bind(wxEVT_BUTTON, &StatisticPanel::onCopyBut, this, COPY_BUTTON_ID);

  // Needs scrollPanel and creates the value labels; setStatData and onCopyBut use them without a
  // null check, so this has to happen in the constructor.
  createStatisticSizer();

  Fit();
  GuiUtils::ReLayoutParent(this, 2);
  if (wxSizer* content = scrollPanel->getContentPanel()->GetSizer()) content->Layout();
  SetMinSize(wxSize(100, 90));
}

void StatisticPanel::createStatisticSizer() {
  wxPanel* content = scrollPanel->getContentPanel();
  auto* grid = new wxFlexGridSizer(2, 6, 6);
  // The caption column takes the spare width, while the value column stays as wide as its content
  // needs.
  grid->AddGrowableCol(1, 1);
  grid->Add(grey(content, text("CURRENT")), 0, wxEXPAND);
  // An empty cell beside the heading. The grid fills row by row, so without it the ratio would
  // land next to the heading and every later pair would be split.
  grid->Add(1, 1);
  ratioValue = grey(content, wxString());
  // Keeps the value column from collapsing while the labels are still empty, before the first
  // result.
  ratioValue->SetMinSize(wxSize(50, -1));
  ratioCaption = grey(content, text("STATISTIC_PANEL_WORK_PER_MEDIA"));
  grid->Add(ratioValue, 0, wxEXPAND);
  grid->Add(ratioCaption, 0, wxEXPAND);
  estimateValue = grey(content, wxString());
  estimateValue->SetMinSize(wxSize(50, -1));
  estimateCaption = grey(content, text("STATISTIC_PANEL_ETA"));
  grid->Add(estimateValue, 0, wxEXPAND);
  grid->Add(estimateCaption, 0, wxEXPAND);

  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(grid, 0, wxEXPAND | wxALL, 5);
  // An existing sizer of the content panel is extended, since SetSizer would delete it.
  if (wxSizer* column = content->GetSizer())
    column->Add(row, 0, wxEXPAND);
  else
    content->SetSizer(row);
  scrollPanel->refresh();
}

wxString StatisticPanel::getTimeLabel(int minutes) {
  if (minutes < 0) return "-";
  // Zero is a real result of less than a minute, whereas a negative number means there is no value
  // to show.
  if (minutes == 0) return "<1 " + text("MINUTES_SHORT");
  return wxString::Format("%d ", minutes) + text("MINUTES_SHORT");
}

void StatisticPanel::setStatData(const ZtStatData& data) {
  showValue(ratioValue, ratioCaption, data.getWork2MediaRatio(), "STATISTIC_PANEL_WORK_PER_MEDIA");
  showValue(estimateValue, estimateCaption, data.getEtaMinutes(), "STATISTIC_PANEL_ETA");
  // The new texts may differ in width from the old ones, so the panel is laid out again before the
  // scroll panel is refreshed.
  Layout();
  scrollPanel->refresh();
}

void StatisticPanel::onCopyBut(wxCommandEvent&) {
  wxClipboard* clipboard = wxTheClipboard;
  // Another program may be holding the clipboard. Nothing has been opened then, so this return
  // needs no Close.
  if (!clipboard->Open()) {
    wxLogWarning("%s", "Can't open clipboard");
    return;
  }
  clipboard->Clear();
  // Taken from the labels, so the copy matches what is on the screen, "-" and "<1 Min." included.
  // A tab separates value and caption, giving two rows of two columns when pasted into a table.
  const wxString lines = ratioValue->getLabel() + "\t" + text("STATISTIC_PANEL_WORK_PER_MEDIA") +
                         "\n" + estimateValue->getLabel() + "\t" + text("STATISTIC_PANEL_ETA");
  // The clipboard owns the data object from here on, so it is not deleted here. A failure is only
  // logged, and the clipboard is still closed below.
  if (!clipboard->SetData(new wxTextDataObject(lines)))
    wxLogWarning("%s", "Can't set data to clipboard");
  // Lets the text outlive the program, which would otherwise take it along when it exits.
  clipboard->Flush();
  clipboard->Close();
}

std::function<void(const ZtStatData&)> StatisticPanel::statDataSink() {
  // The function captures this weak reference instead of the panel's pointer. It turns null when
  // the panel is destroyed, so a late result finds nothing to call.
  wxWeakRef<StatisticPanel> panel(this);
  return [panel](const ZtStatData& data) {
    if (panel) panel->setStatData(data);
  };
}
