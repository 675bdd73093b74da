// One row of the autotext page: an abbreviation field (id 155) and a text field (id 121)
// bound to a row index. It shows the row's stored text ("AUTOTEXT_n" in mainPrefs) and
// abbreviation (Mnemonics) and stores what the user confirms: a text on Enter or when the
// field loses the focus, an abbreviation when its field loses the focus. A duplicate
// abbreviation is refused. The page recycles rows: retire() takes one out of service
// (hidden, empty, index -1), prepare() and setIndex() bring it back.
//
// DummyAutoTextCtrl is the empty row below the list: it has no index and stores nothing;
// typing into it posts DUMMY_INPUT (id 121 or 155, the field as event object) to its
// parent, and the page turns the input into a new row.
// Rows are owned by the page's content panel and live as long as the page.
#pragma once

#include "controls/KeyNavable.h"

#include <wx/event.h>
#include <wx/panel.h>

class ZtTextCtrl;

wxDECLARE_EVENT(DUMMY_INPUT, wxCommandEvent);

class AutoTextCtrl : public wxPanel, public KeyNavable {
 public:
  static constexpr int TEXT_ID = 121;
  static constexpr int MNEMONIC_ID = 155;
  static constexpr int FIELD_HEIGHT = 29;
  static constexpr int MNEMONIC_WIDTH = 58;
  static const wxColour DIVIDER_CLR;  // (200,200,200)

  // A live row for the index.
  static AutoTextCtrl* create(wxWindow* parent, int id, int index,
                              const wxPoint& pos = wxDefaultPosition,
                              const wxSize& size = wxDefaultSize);

  // Builds the row without an index (prepared, shown).
  AutoTextCtrl(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize);
  ~AutoTextCtrl() override;

  // Binds the row to its index: creates the text key empty when missing and shows the
  // text and abbreviation (each also as its field's tooltip).
  void setKeys();
  void setIndex(int i);
  void decIndex(int n);
  int getIndex() const { return index; }
  wxString getTextKey() const { return textKey; }

  // Out of service: handlers off, fields empty, index -1, hidden. Stored keys stay.
  void retire();
  // Back in service: handlers on, shown (setIndex follows).
  void prepare();
  bool isRetired() const { return retired; }

  // Show the text in the field and as its tooltip; nothing is stored.
  void setText(const wxString& text);
  void setMnemonic(const wxString& text);

  // TEXT_ID or MNEMONIC_ID: that field takes the focus with the caret at the end of its
  // text; other ids do nothing.
  void setFocus(int fieldId);
  // The text field takes the focus, caret at the end.
  void SetFocus() override;

  void setBackgroundColour(const wxColour& colour);
  // Stores the text field's value under the row's key when it differs from the stored
  // text (what confirming the field does).
  void confirmText();

  ZtTextCtrl* getTextField() const { return textField; }
  ZtTextCtrl* getMnemonicField() const { return mnemonicField; }

  virtual void onFocusMnemonic(wxFocusEvent& event);
  virtual void onFocusText(wxFocusEvent& event);
  virtual void onTextEnter(wxCommandEvent& event);
  virtual void onMnemonicEnter(wxCommandEvent& event);

 protected:
  void onPaint(wxPaintEvent& event);
  void onErase(wxEraseEvent& event);

 private:
  void connectHandlers();
  void disconnectHandlers();

  int index = -1;
  wxString textKey;
  ZtTextCtrl* mnemonicField = nullptr;
  ZtTextCtrl* textField = nullptr;
  bool retired = true;

  wxDECLARE_EVENT_TABLE();
};

class DummyAutoTextCtrl : public AutoTextCtrl {
 public:
  DummyAutoTextCtrl(wxWindow* parent, int id);

  wxString getText() const;
  wxString getMnemonic() const;

  // Confirming the trailing row stores nothing.
  void onTextEnter(wxCommandEvent& event) override;
  void onMnemonicEnter(wxCommandEvent& event) override;

  virtual void onTextUpdate(wxCommandEvent& event);
  virtual void onMnemonicUpdate(wxCommandEvent& event);

 private:
  void postInput(int fieldId, ZtTextCtrl* field);
};
