// The search and replace bar that the main window shows over the transcript editor: a
// search field that finds while typing, previous and next buttons (and their hotkeys),
// a case-sensitivity box, a highlight-all box, and a replace field with buttons for the
// current and for every occurrence. The search itself and its state live in the editor
// (TextPanel::findString and the replace operations); the bar only reads its controls.
//
// Catches key-downs application-wide: the search hotkey always opens the bar with its
// field selected; next, previous and Escape act only while the focus is inside the bar.
// Built hidden by the main window, which places it in a sizer (shown and hidden there)
// and owns it as a child window; the editor and the main window's toggle button are
// given in and must outlive it. User-interface thread only.
#pragma once

#include "core/GlobalEventCatcher.h"

#include <wx/panel.h>

class BitmapButton;
class TextPanel;
class WrapSizer;
class ZtButton;
class ZtCheckBox;
class ZtTextCtrl;
class wxBoxSizer;

class SearchBar : public wxPanel, public GlobalEventCatcher {
 public:
  static constexpr int CLOSE_ID = 136;
  static constexpr int PREVIOUS_ID = 137;
  static constexpr int NEXT_ID = 138;
  static constexpr int SEARCH_FIELD_ID = 139;
  static constexpr int REPLACE_FIELD_ID = 140;
  static constexpr int CASE_ID = 141;
  static constexpr int MARK_ALL_ID = 142;
  static constexpr int REPLACE_ID = 143;
  static constexpr int REPLACE_ALL_ID = 144;
  static const wxColour BACKGROUND;  // (116,116,116)

  SearchBar(wxWindow* parent, BitmapButton* toggleButton, TextPanel* textPanel);
  ~SearchBar() override;

  // Shows or hides the bar through the sizer that holds it. Showing focuses the search
  // field with its text selected; hiding gives the focus to the transcript editor. The
  // toggle button follows.
  void showSearchPanel(bool show);

  // Key-down catcher: false when the bar consumed the key.
  bool handleEvent(wxEvent& event) override;
  bool onSearchPanelKey(wxKeyEvent& event);
  void onSearchPanelCommand(wxCommandEvent& event);
  void onSize(wxSizeEvent& event);

  ZtTextCtrl* getSearchField() const { return searchField; }
  ZtTextCtrl* getReplaceField() const { return replaceField; }
  ZtCheckBox* getCaseBox() const { return caseBox; }
  ZtCheckBox* getMarkAllBox() const { return markAllBox; }
  ZtButton* getReplaceButton() const { return replaceButton; }
  ZtButton* getReplaceAllButton() const { return replaceAllButton; }
  BitmapButton* getNextButton() const { return nextButton; }
  BitmapButton* getPreviousButton() const { return previousButton; }
  WrapSizer* getWrapSizer() const { return wrapSizer; }

  // The button images: the previous and next triangles (11 x 24) and the close cross
  // (16 x 16, the highlight a lighter cross on a darker square).
  static wxBitmap createTriangleBitmap(bool pointsLeft);
  static wxBitmap createCloseBitmap(bool highlight);

 private:
  wxString searchText() const;
  bool caseSensitive() const;
  // Keeps the bar as high as its wrapped rows need.
  void updateMinSize();

  TextPanel* textPanel;
  BitmapButton* toggleButton;
  ZtTextCtrl* searchField = nullptr;
  ZtTextCtrl* replaceField = nullptr;
  ZtCheckBox* caseBox = nullptr;
  ZtCheckBox* markAllBox = nullptr;
  ZtButton* replaceButton = nullptr;
  ZtButton* replaceAllButton = nullptr;
  BitmapButton* nextButton = nullptr;
  BitmapButton* previousButton = nullptr;
  wxPanel* innerPanel = nullptr;
  WrapSizer* wrapSizer = nullptr;
  wxBoxSizer* barSizer = nullptr;
};
