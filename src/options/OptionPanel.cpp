/*
 * Builds the nested sizers a page is laid out in: the outer one holds the side margins, the inner
 * one stacks the head row above the content area with fixed gaps. Derived pages put their controls
 * into the content sizer and register them for keyboard navigation, which SetFocus relies on to
 * find the control to focus.
 */
#include "options/OptionPanel.h"

#include "controls/BitmapButton.h"
#include "controls/GuiUtils.h"
#include "controls/ScrollPanel.h"
#include "controls/ZtCheckBox.h"
#include "controls/ZtLabel.h"
#include "core/AppGlobals.h"
#include "core/Fonts.h"
#include "core/PreferenceManager.h"
#include "options/OptionIcons.h"

OptionPanel::OptionPanel(wxWindow* parent, int id, wxString title)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER),
      KeyNavable(false) {
  // Taken over first, because the information button below copies the panel's own background. The
  // parent must not be null.
  SetBackgroundColour(parent->GetBackgroundColour());
  auto* outer = new wxBoxSizer(wxHORIZONTAL);
  auto* inner = new wxBoxSizer(wxVERTICAL);

  titleLabel = new ZtLabel(this, title, wxDefaultSize, false, 0);
  titleLabel->SetFont(Fonts::STANDARD_FONT_BOLD);
  headSizer = new wxBoxSizer(wxHORIZONTAL);
  headSizer->Add(titleLabel, 0, wxEXPAND, 0);

  infoButton = new BitmapButton(this, INFO_BUTTON_ID, wxDefaultPosition, wxDefaultSize,
                                new wxBitmap(OptionIcons::infoIcon(false)),
                                new wxBitmap(OptionIcons::infoIcon(true)), false, false);
  infoButton->SetBackgroundColour(GetBackgroundColour());
  headSizer->Add(7, 7);
  headSizer->Add(infoButton, 0, wxEXPAND, 0);
  // Stays hidden until setInfoText receives a text that is not empty.
  infoButton->Hide();

  contentSizer = new wxBoxSizer(wxVERTICAL);
  inner->Add(13, 13);
  inner->Add(headSizer, 0, wxEXPAND);
  inner->Add(8, 8);
  inner->Add(contentSizer, 0, wxEXPAND);
  inner->Add(15, 15);

  outer->Add(28, 28);
  outer->Add(inner, 1, wxEXPAND);
  outer->Add(27, 27);
  SetSizer(outer);
}

OptionPanel::~OptionPanel() {
  // The content sizer's items go with the panel's sizer tree; the KeyNavable part stops
  // catching keys in its own destructor, before the windows are gone.
  disableKeyNavigation();
}

void OptionPanel::setTitle(wxString title) { titleLabel->SetLabel(title); }

void OptionPanel::setInfoText(const wxString& text) {
  infoButton->SetToolTip(text);
  if (text.empty()) infoButton->UnsetToolTip();
  infoButton->Show(!text.empty());
  // A sizer gives hidden windows no space, so the head row must be laid out again after the button
  // appears or disappears.
  Layout();
}

void OptionPanel::updateCheckBox(wxString key, ZtCheckBox* box) {
  if (box == nullptr || mainPrefs == nullptr) return;
  const bool value = mainPrefs->GetPrefBool(key);
  // Comparing first avoids setting a box that already shows the stored value.
  if (value != box->isChecked()) box->setChecked(value);
}

void OptionPanel::SetFocus() {
  TabOrder* order = getTabOrder();
  if (order == nullptr || order->isEmpty()) return;
  order->setFocus();
  // Asks which window really received the focus, since the order may have passed over controls;
  // without one there is nothing to scroll to.
  wxWindow* focused = wxWindow::FindFocus();
  if (focused == nullptr) return;
  if (ScrollPanel* scroll = GuiUtils::getNearestWindow<ScrollPanel>(focused, true))
    scroll->scrollToFocus(false);
}
