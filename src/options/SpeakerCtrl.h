// One row of the speaker page: from left to right the speaker's hotkey (a KeyPicker on
// the speaker's hotKeyPrefs key), the speaker's name in an editable field, a font button
// (id 107) that opens the shared font popup, and a colour button (id 128) filled with the
// speaker's colour that opens the row's own colour popup. The row edits its speaker
// directly: a rename (Enter, or leaving the edited field) is one undoable step of the
// transcript editor, each change in the font popup one "Set Speaker-Font" step, a colour
// pick goes straight to the speaker (not undoable). As a speaker observer the row shows
// what happens to its speaker, whoever changed it.
//
// Created and destroyed by SpeakerOptPanel when its speaker comes and goes; the child
// windows go with the row. Before it dies the row ends its picker's capture, hides its
// colour popup and lets go of the font popup. User-interface thread only.
#pragma once

#include "controls/KeyNavable.h"
#include "speakers/SpeakerObserver.h"

#include <wx/font.h>
#include <wx/panel.h>

class ColourDlg;
class KeyPicker;
class Speaker;
class TextPanel;
class ZtButton;
class ZtTextCtrl;
class wxShowEvent;

class SpeakerCtrl : public wxPanel, public SpeakerObserver, public KeyNavable {
 public:
  static constexpr int FONT_BUTTON_ID = 107;
  static constexpr int COLOUR_BUTTON_ID = 128;
  static constexpr int ROW_HEIGHT = 29;

  // `id` becomes the name field's id; `hotkeyKey` is the speaker's key in hotKeyPrefs.
  SpeakerCtrl(wxWindow* parent, int id, const wxString& hotkeyKey, Speaker* speaker,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
  ~SpeakerCtrl() override;

  // The transcript editor (window id 206) whose undo history takes the rows' steps;
  // null while there is none.
  static TextPanel* transcriptEditor();

  bool handlesSpeaker(const Speaker* other) const { return speaker == other; }
  Speaker* getSpeaker() const { return speaker; }

  // The name field gets the focus with its whole text selected.
  void SetFocus() override;
  // The name field shows the font's slant, weight and underline in the standard face
  // and size.
  void setSpeakerFont(const wxFont& font);
  void notify(SpeakerEvent event) override;

  KeyPicker* getHotkeyPicker() const { return hotkeyPicker; }
  ZtTextCtrl* getNameField() const { return nameField; }
  ZtButton* getFontButton() const { return fontButton; }
  ZtButton* getColourButton() const { return colourButton; }
  // The colour popup; null until the colour button first opens it.
  ColourDlg* getColourDlg() const { return colourDlg; }

  void onTextEnter(wxCommandEvent& event);
  void onFontButClicked(wxCommandEvent& event);
  // A change made in the font popup while it is attached to this row.
  void onFontChange(wxCommandEvent& event);
  void onClrButClicked(wxCommandEvent& event);
  void onClrDlgHide(wxShowEvent& event);

  // The row the shared font popup is attached to; null when none.
  static SpeakerCtrl* getFontPopupRow() { return fontPopupRow; }

 private:
  void showColour();
  void onPaint(wxPaintEvent& event);
  void onErase(wxEraseEvent& event);

  KeyPicker* hotkeyPicker = nullptr;
  ZtTextCtrl* nameField = nullptr;
  Speaker* speaker = nullptr;
  ColourDlg* colourDlg = nullptr;
  ZtButton* colourButton = nullptr;
  ZtButton* fontButton = nullptr;

  static SpeakerCtrl* fontPopupRow;

  wxDECLARE_EVENT_TABLE();
};
