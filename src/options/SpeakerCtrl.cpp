/*
 * Builds one row of controls around a Speaker and keeps the two in step. User input arrives as
 * child window events: the handlers compare it with the speaker and pass changes to the transcript
 * editor, SpeakerFontCommand or the speaker itself. Changes come back through notify(), which
 * repaints only the part the event names. The font popup is shared by all rows, so the static
 * fontPopupRow records which row took it last, while the colour popup belongs to its row. Both
 * popups can outlast a click, so the destructor detaches from them before the row goes.
 */
#include "options/SpeakerCtrl.h"

#include "controls/ZtButton.h"
#include "controls/ZtTextCtrl.h"
#include "core/AppGlobals.h"
#include "core/Fonts.h"
#include "core/PreferenceManager.h"
#include "core/WindowIds.h"
#include "dialogs/ColourDlg.h"
#include "dialogs/FontDlg.h"
#include "editor/SpeakerFontCommand.h"
#include "editor/TextCtrls.h"
#include "editor/TextPanel.h"
#include "options/KeyPicker.h"
#include "options/OptionIcons.h"
#include "speakers/Speaker.h"
#include "speakers/SpeakerManager.h"

#include <wx/dcbuffer.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

wxBEGIN_EVENT_TABLE(SpeakerCtrl, wxPanel)
  EVT_PAINT(SpeakerCtrl::onPaint)
  EVT_ERASE_BACKGROUND(SpeakerCtrl::onErase)
wxEND_EVENT_TABLE()

SpeakerCtrl* SpeakerCtrl::fontPopupRow = nullptr;

namespace {

const wxColour WHITE(255, 255, 255);
const wxColour FRAME_GREY(165, 165, 165);

// Gives an empty text while no language preferences are loaded, so a row can be built without
// them.
wxString lang(const wxString& key) {
  return languagePrefs ? languagePrefs->GetPref(key) : wxString();
}

// The shared font popup if it exists, without making one.
FontDlg* existingFontPopup() {
  return dynamic_cast<FontDlg*>(wxWindow::FindWindowById(FontDlg::ID));
}

}  // namespace

// The speaker may be null: the row then has an empty name and a white colour button, and its
// handlers return without changing anything.
SpeakerCtrl::SpeakerCtrl(wxWindow* parent, int id, const wxString& hotkeyKey, Speaker* speaker,
                         const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, wxID_ANY, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER),
      KeyNavable(false),
      speaker(speaker) {
  SetBackgroundColour(WHITE);
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);

  hotkeyPicker = new KeyPicker(this, hotkeyKey, wxDefaultPosition, wxSize(58, ROW_HEIGHT), wxID_ANY);

  const wxString name = speaker ? wxString::FromUTF8(speaker->getName().c_str()) : wxString();
  nameField = new ZtTextCtrl(this, id, name, wxSize(-1, ROW_HEIGHT), WHITE);
  if (speaker) {
    setSpeakerFont(speaker->getFont());
    if (speaker->getFontClr().IsOk()) nameField->getTextField()->SetForegroundColour(speaker->getFontClr());
  }

  // The button ids are the same in every row. They don't clash because each row binds its handlers
  // on itself, and a click travels up from the button to its own row first.
  colourButton = new ZtButton(this, COLOUR_BUTTON_ID, wxDefaultPosition,
                              wxSize(ROW_HEIGHT, ROW_HEIGHT), wxString());
  showColour();
  colourButton->setBorderClrHovered(FRAME_GREY);
  colourButton->SetToolTip(lang("SPEAKERMARK_CLR"));

  Bind(wxEVT_TEXT_ENTER, &SpeakerCtrl::onTextEnter, this);

  fontButton = new ZtButton(this, FONT_BUTTON_ID, wxDefaultPosition,
                            wxSize(ROW_HEIGHT, ROW_HEIGHT), wxString());
  const wxBitmap fontPicture = OptionIcons::fontIcon();
  fontButton->setGraphics(fontPicture, fontPicture, wxNullBitmap, wxNullBitmap);
  fontButton->setShowFocusBorder(true);
  fontButton->setBorderClrFocused(FRAME_GREY);
  fontButton->SetBackgroundColour(WHITE);
  fontButton->SetToolTip(lang("SPEAKER_FORMATTING"));

  sizer->Add(hotkeyPicker, 0, 0);
  // The only item with a proportion, so the name takes all the width that the picker and the two
  // buttons leave.
  sizer->Add(nameField, 1, wxEXPAND);
  sizer->Add(fontButton, 0, wxEXPAND);
  sizer->Add(colourButton, 0, 0);
  SetSizerAndFit(sizer);

  // Registered only after the controls exist, because notify() uses the name field and the colour
  // button without checking them.
  SpeakerManager::getInstance()->enregisterObserver(this);

  Bind(wxEVT_BUTTON, &SpeakerCtrl::onFontButClicked, this, FONT_BUTTON_ID);
  Bind(wxEVT_BUTTON, &SpeakerCtrl::onClrButClicked, this, COLOUR_BUTTON_ID);

  // Added in the left-to-right order of the sizer, which differs from the order of creation: the
  // colour button is made before the font button.
  addWindowToKeyNavigation(hotkeyPicker);
  addWindowToKeyNavigation(nameField);
  addWindowToKeyNavigation(fontButton);
  addWindowToKeyNavigation(colourButton);
}

SpeakerCtrl::~SpeakerCtrl() {
  hotkeyPicker->releaseFocus();
  if (colourDlg) {
    // Unbound before Hide(), since hiding sends wxEVT_SHOW. Otherwise onClrDlgHide() would run on
    // a dying row, set the speaker's colour and move the focus to the editor.
    colourDlg->Unbind(wxEVT_SHOW, &SpeakerCtrl::onClrDlgHide, this, ColourDlg::ID);
    colourDlg->Hide();
  }
  // Another row may have taken the popup since; it then stays open for that row.
  if (fontPopupRow == this) {
    // Changes in the popup must not reach a row that is gone.
    fontPopupRow = nullptr;
    if (FontDlg* popup = existingFontPopup()) popup->Hide();
  }
  SpeakerManager::getInstance()->deregisterObserver(this);
}

TextPanel* SpeakerCtrl::transcriptEditor() {
  return dynamic_cast<TextPanel*>(wxWindow::FindWindowById(TRANSCRIPT_EDITOR_ID));
}

void SpeakerCtrl::SetFocus() { nameField->SetFocus(); }

// Starts from a copy of the standard font and takes over only style, weight and underline, so a
// 24-point bold italic font shows as bold italic at the standard size and the row keeps its
// height. An invalid font resets the field to the plain standard font. The setters change the copy
// alone, not Fonts::STANDARD_FONT.
void SpeakerCtrl::setSpeakerFont(const wxFont& font) {
  wxFont shown = Fonts::STANDARD_FONT.IsOk() ? Fonts::STANDARD_FONT : *wxNORMAL_FONT;
  if (font.IsOk()) {
    shown.SetStyle(font.GetStyle());
    shown.SetWeight(font.GetWeight());
    shown.SetUnderlined(font.GetUnderlined());
  }
  nameField->setFont(shown);
}

// Sets the hovered fill as well, so the colour stays the same under the pointer; only the border
// turns grey there, as set in the constructor.
void SpeakerCtrl::showColour() {
  const wxColour colour = speaker ? speaker->getColour() : WHITE;
  colourButton->setInnerClr(colour);
  colourButton->setInnerClrHovered(colour);
  colourButton->setBorderClr(colour);
}

void SpeakerCtrl::notify(SpeakerEvent event) {
  // Every row hears the events of all speakers, so those about other speakers are dropped here. A
  // row without a speaker ignores everything.
  if (!speaker || event.speaker != speaker) return;
  switch (event.code) {
    case SPEAKER_COLOUR_SET:
      showColour();
      Refresh(true);
      break;
    case SPEAKER_RENAMED:
      nameField->getTextField()->SetValue(wxString::FromUTF8(speaker->getName().c_str()));
      break;
    case SPEAKER_FONT_SET:
      setSpeakerFont(speaker->getFont());
      // A speaker without a valid font colour leaves the field's present text colour as it is.
      if (speaker->getFontClr().IsOk())
        nameField->getTextField()->SetForegroundColour(speaker->getFontClr());
      nameField->Refresh();
      break;
    default:
      break;
  }
}

void SpeakerCtrl::onTextEnter(wxCommandEvent& event) {
  // Only the name field sends these (Enter from its inner field, the focus loss after an
  // edit from the field itself, without an event object); anything else passes on.
  wxObject* source = event.GetEventObject();
  wxTextCtrl* inner = nameField->getTextField();
  const bool fromName = source == nameField || source == inner ||
                        (source == nullptr && event.GetId() == nameField->GetId());
  if (!fromName) {
    event.Skip();
    return;
  }
  if (!speaker) return;
  const std::string newName = nameField->GetValue().utf8_string();
  // Enter followed by the loss of focus can report the same name twice; this stops the second
  // report from becoming another rename.
  if (newName == speaker->getName()) return;
  if (TextPanel* editor = transcriptEditor())
    editor->renameSpeaker(speaker, newName);
  else
    speaker->setName(newName);
}

// Attaches the shared popup to this row: places it, loads the speaker's font and colour into its
// bar, then directs the bar's changes to onFontChange().
void SpeakerCtrl::onFontButClicked(wxCommandEvent&) {
  if (!speaker) return;
  FontDlg* popup = FontDlg::getInstance();
  TextCtrls* bar = popup->getCtrl();
  // Without the formatting bar the popup has nothing to offer.
  if (!bar) return;
  const wxPoint at = GetScreenPosition();
  const wxSize size = GetSize();
  // The popup starts at the middle of the row and overlaps its bottom edge by one pixel: a row at
  // (100, 200) sized 300 x 29 puts it at (250, 228).
  popup->SetPosition(wxPoint(at.x + size.x / 2, at.y + size.y - 1));
  wxRichTextAttr shown;
  // Only valid values are set, so the attributes carry no font or colour that the speaker doesn't
  // have.
  if (speaker->getFont().IsOk()) shown.SetFont(speaker->getFont());
  if (speaker->getFontClr().IsOk()) shown.SetTextColour(speaker->getFontClr());
  bar->setFont(shown);
  // The bar keeps the handler until another row takes it; the weak reference keeps a
  // late event from reaching a destroyed row.
  wxWeakRef<wxWindow> self(this);
  bar->setHandler(this, [self](wxCommandEvent& change) {
    if (auto* row = static_cast<SpeakerCtrl*>(self.get())) row->onFontChange(change);
  });
  fontPopupRow = this;
  popup->Show(true);
}

// Reads the whole state from the bar rather than from the event. The name field shows the new font
// at once; the speaker's own change goes through SpeakerFontCommand.
void SpeakerCtrl::onFontChange(wxCommandEvent&) {
  FontDlg* popup = existingFontPopup();
  TextCtrls* bar = popup ? popup->getCtrl() : nullptr;
  if (!bar || !speaker) return;
  const wxFont font = bar->getFont();
  if (!font.IsOk()) return;
  wxColour colour = bar->getColour();
  // A bar without a valid colour means no new choice, so the speaker's present colour is submitted
  // again with the font.
  if (!colour.IsOk()) colour = speaker->getFontClr();
  setSpeakerFont(font);
  const bool applyToPara = mainPrefs && mainPrefs->GetPrefBool("APPLY_FONT_TO_PARA");
  SpeakerFontCommand::submit(transcriptEditor(), speaker, font, colour, applyToPara);
}

// Works as a toggle: a click while the popup is open only hides it, and that hiding stores the
// choice through onClrDlgHide().
void SpeakerCtrl::onClrButClicked(wxCommandEvent&) {
  if (colourDlg && colourDlg->IsShown()) {
    colourDlg->Hide();
    return;
  }
  if (!speaker) return;
  // Made at the first choice: a popup is a window of its own, one per speaker row.
  if (!colourDlg) {
    colourDlg = new ColourDlg(this, wxDefaultPosition, ColourDlg::defaultSize());
    // The button closes the popup itself.
    colourDlg->addToIgnoreListForAutoClose(colourButton);
    colourDlg->Bind(wxEVT_SHOW, &SpeakerCtrl::onClrDlgHide, this, ColourDlg::ID);
  }
  // Loaded at each opening, so closing without a pick gives back the speaker's own colour and
  // onClrDlgHide() finds nothing to change.
  colourDlg->setSelectedClr(wxColour(speaker->getRed(), speaker->getGreen(), speaker->getBlue()));
  colourDlg->SetPosition(wxGetMousePosition());
  colourDlg->Show(true);
}

void SpeakerCtrl::onClrDlgHide(wxShowEvent& event) {
  event.Skip();
  // wxEVT_SHOW is sent on opening too; only the hiding counts as the end of a choice.
  if (event.IsShown() || !speaker) return;
  const wxColour colour = colourDlg->getSelectedClr();
  if (!colour.IsOk()) return;
  // Compares the three channels, so an unchanged colour causes no setColor() call.
  if (colour.Red() != speaker->getRed() || colour.Green() != speaker->getGreen() ||
      colour.Blue() != speaker->getBlue())
    speaker->setColor(colour.Red(), colour.Green(), colour.Blue());
  // The focus returns to the transcript even when the colour stayed the same.
  if (TextPanel* editor = transcriptEditor()) editor->SetFocus();
}

void SpeakerCtrl::onPaint(wxPaintEvent& event) {
  wxBufferedPaintDC dc(this);
  const wxColour background = GetBackgroundColour();
  dc.SetPen(wxPen(background, 1, wxPENSTYLE_SOLID));
  dc.SetBrush(wxBrush(background, wxBRUSHSTYLE_SOLID));
  dc.DrawRectangle(wxPoint(0, 0), GetSize());
  event.Skip();
}

// Left empty because onPaint() fills the whole area itself; a separate erase before it would
// flicker.
void SpeakerCtrl::onErase(wxEraseEvent&) {}
