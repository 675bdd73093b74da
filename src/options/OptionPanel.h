// The frame every option page of the side bar is built on: a bold white title, an
// information button (id 237) beside it whose tooltip carries the page's explanation and
// that stays hidden without one, a vertical content area with fixed margins, and a
// keyboard order of its own that the side bar merges into its order. Owned by its parent
// (the side bar's content panel) like any child window.
#pragma once

#include <wx/panel.h>
#include <wx/sizer.h>

#include "controls/KeyNavable.h"

class BitmapButton;
class ZtCheckBox;
class ZtLabel;

class OptionPanel : public wxPanel, public KeyNavable {
 public:
  static constexpr int INFO_BUTTON_ID = 237;

  OptionPanel(wxWindow* parent, int id, wxString title);
  ~OptionPanel() override;

  void setTitle(wxString title);
  // Shows the information button with the text as its tooltip; an empty text hides it.
  void setInfoText(const wxString& text);
  wxBoxSizer* getContentSizer() const { return contentSizer; }
  wxBoxSizer* getHeadSizer() const { return headSizer; }
  BitmapButton* getInfoButton() const { return infoButton; }
  ZtLabel* getTitleLabel() const { return titleLabel; }

  // Brings the box in line with the boolean main preference without sending an event.
  void updateCheckBox(wxString key, ZtCheckBox* box);

  // Focuses the first control of the page's order and scrolls the enclosing scroll panel
  // to it; nothing when the order is empty.
  void SetFocus() override;

 private:
  wxBoxSizer* contentSizer = nullptr;
  wxBoxSizer* headSizer = nullptr;
  BitmapButton* infoButton = nullptr;
  ZtLabel* titleLabel = nullptr;
};
