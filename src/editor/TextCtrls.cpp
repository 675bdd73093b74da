/*
 * Builds a row of font controls on a parent window, shows fonts or styles in them and forwards the
 * user's input to one attached client. Control events reach the parent, where onRouted hands them
 * to the client's handler but holds back size texts that fail validation. Confirmed sizes, chosen
 * colours and the toggle methods post queued events to the parent, which take the same path. The
 * controls themselves hold the state that getFont and getColour read; beside them only the last
 * valid and last confirmed size are kept. Nothing is forwarded until setHandler has attached a
 * client.
 */
#include "editor/TextCtrls.h"

#include "controls/ZtButton.h"
#include "controls/ZtTextCtrl.h"
#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "core/WindowIds.h"
#include "dialogs/ColourDlg.h"
#include "dialogs/DropDownCtrl.h"
#include "editor/TextPanel.h"
#include "editor/ZoomSteps.h"

#include <wx/dcmemory.h>
#include <wx/fontenum.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/sizer.h>
#include <wx/valtext.h>

// The header declares this array without a length, so only code after this definition can loop
// over it. The entries are suggestions: the size field also accepts typed values.
const char* const TextCtrls::SIZES[] = {"8", "10", "12", "14", "18", "24", "30"};

namespace {

const wxSize TOGGLE_SIZE(20, 24);
const wxSize GLYPH_IMAGE_SIZE(20, 23);
const wxColour DARK_GREY(71, 71, 71);
const wxColour MIDDLE_GREY(113, 113, 113);
const wxColour SWITCHED_GLYPH(144, 144, 144);
const wxColour WHITE(255, 255, 255);
const wxColour FOCUSED_BORDER(202, 202, 202);
const int DROP_DOWN_HEIGHT = 23;

// One glyph ("B", "I" or "U" in its own style) centred on a plain background.
wxBitmap glyphImage(const wxString& glyph, const wxColour& ink, const wxColour& background) {
  wxBitmap bitmap(GLYPH_IMAGE_SIZE.x, GLYPH_IMAGE_SIZE.y);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(background));
  dc.Clear();
  wxFontInfo info(10);
  info.Family(wxFONTFAMILY_SWISS);
  if (glyph == "B") info.Bold();
  if (glyph == "I") info.Italic();
  if (glyph == "U") info.Underlined();
  dc.SetFont(wxFont(info));
  dc.SetTextForeground(ink);
  const wxSize extent = dc.GetTextExtent(glyph);
  // Centres the glyph by halving the space left over: one 8 pixels wide starts at (20 - 8) / 2 =
  // 6.
  dc.DrawText(glyph, (GLYPH_IMAGE_SIZE.x - extent.x) / 2, (GLYPH_IMAGE_SIZE.y - extent.y) / 2);
  // The bitmap must leave the drawing context before it is used elsewhere; a selected bitmap may
  // not be drawn or selected into another one.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

ZtButton* makeToggle(wxWindow* parent, int id, const wxString& glyph, bool compact) {
  auto* button = new ZtButton(parent, id, wxDefaultPosition, TOGGLE_SIZE, wxString());
  button->enableToggleButton(true);
  button->setShowFocusBorder(true);
  button->setStyle(ZtButton::CENTER_VERTICAL | ZtButton::CENTER_HORIZONTAL);
  // The switched look depends on the layout. The compact bar keeps the glyph white and darkens the
  // background from 113 to 71; the main bar keeps the background at 71 and dims the glyph from 255
  // to 144.
  const wxBitmap normal = glyphImage(glyph, WHITE, compact ? MIDDLE_GREY : DARK_GREY);
  const wxBitmap switched =
      compact ? glyphImage(glyph, WHITE, DARK_GREY) : glyphImage(glyph, SWITCHED_GLYPH, DARK_GREY);
  button->setGraphics(normal, switched, switched, wxNullBitmap);
  button->setSelected(false);
  return button;
}

// The smallest zoom offset of the transcript editor decides which sizes can be shown.
int minZoomOffset() {
  // Looked up at each call, so no pointer to the editor has to be kept. The cast also gives null
  // when no window has the id, and then the default offset applies.
  auto* editor = dynamic_cast<TextPanel*>(wxWindow::FindWindowById(TRANSCRIPT_EDITOR_ID));
  return editor ? editor->getMinZoomOffset() : ZoomSteps::DEFAULT_MIN_OFFSET;
}

// Accepts an optional sign and one to six digits: "+12" gives 12, while "", "+", "12.5" and
// "1234567" are refused. The range is checked by validateFontSize, not here.
bool isSizeText(const wxString& text, long& value) {
  size_t i = 0;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) i = 1;
  // More digits than any accepted size can have are refused before they could overflow.
  if (i == text.length() || text.length() - i > 6) return false;
  for (size_t j = i; j < text.length(); ++j) {
    if (text[j] < '0' || text[j] > '9') return false;
  }
  return text.ToLong(&value, 10);
}

}  // namespace

// Parent and control pointers all stay null here; setHandler, setFont, setColour and the
// destructor test for that.
TextCtrls::TextCtrls() : KeyNavable(false) {}

TextCtrls::TextCtrls(wxWindow* parent, bool compact) : KeyNavable(false), parent(parent) {
  wxArrayString faces = wxFontEnumerator::GetFacenames(wxFONTENCODING_SYSTEM, false);
  // The enumerator promises no order, so the list is sorted for the user.
  faces.Sort();
  faceCtrl = new DropDownCtrl(parent, FORMAT_FACE_ID, wxString(), faces, wxDefaultPosition,
                              wxSize(-1, DROP_DOWN_HEIGHT));

  wxArrayString sizes;
  for (const char* size : SIZES) sizes.Add(size);
  sizeCtrl = new DropDownCtrl(parent, FORMAT_SIZE_ID, "12", sizes, wxDefaultPosition,
                              wxSize(40, DROP_DOWN_HEIGHT));
  // The filter judges characters, not the value: "999" can still be typed, and validateFontSize
  // has to refuse it.
  sizeCtrl->getTextCtrl()->getTextField()->SetValidator(wxTextValidator(wxFILTER_NUMERIC));
  sizeCtrl->setAllowFreeInput(true);
  sizeCtrl->setNumeric(true);
  sizeCtrl->getTextCtrl()->Bind(wxEVT_TEXT_ENTER, &TextCtrls::onSizeFieldLeft, this);
  // Both match the text the size field starts with. Enter in the untouched field therefore sends
  // nothing, and an invalid first entry falls back to 12.
  lastValidSize = "12";
  lastConfirmedSize = "12";

  boldButton = makeToggle(parent, FORMAT_BOLD_ID, "B", compact);
  italicButton = makeToggle(parent, FORMAT_ITALIC_ID, "I", compact);
  underlineButton = makeToggle(parent, FORMAT_UNDERLINE_ID, "U", compact);

  colourButton =
      new ZtButton(parent, FORMAT_COLOUR_BUTTON_ID, wxDefaultPosition, wxSize(15, 15), wxString());
  colourButton->setShowFocusBorder(true);
  colourButton->setBorderClrFocused(FOCUSED_BORDER);

  // Gives the button a definite colour, so getColour has something to return before the first
  // setFont or setColour.
  setColour(*wxBLACK);

  if (mainPrefs) {
    mainPrefs->registerObserver(this, "STATIC_PAGE_WIDTH", false);
    // Remembered so that the destructor deregisters only if this registration took place;
    // mainPrefs may be null now and set later.
    observing = true;
    setStaticPageWidthMode(mainPrefs->GetPrefInt("STATIC_PAGE_WIDTH") == 1);
  }
}

// The weak reference to the parent turns null when that window is destroyed, and its child
// controls are gone with it. The raw control pointers do not change then, so each use of them
// below is guarded by `parent`.
TextCtrls::~TextCtrls() {
  unsetHandler();
  if (observing && mainPrefs) mainPrefs->deregisterObserver(this, "STATIC_PAGE_WIDTH");
  if (parent && sizeCtrl) {
    sizeCtrl->getTextCtrl()->Unbind(wxEVT_TEXT_ENTER, &TextCtrls::onSizeFieldLeft, this);
  }
  // The popup is a child of the parent: alive while it is.
  if (parent && colourDlg)
    colourDlg->Unbind(wxEVT_SHOW, &TextCtrls::onClrDlgHide, this, ColourDlg::ID);
}

TextCtrls* TextCtrls::createCtrls(wxWindow* parent) {
  auto* bar = new TextCtrls(parent, false);
  // Fixed items keep the size they had when added instead of following a later change of their
  // best size.
  const int fixed = wxALIGN_CENTER_VERTICAL | wxFIXED_MINSIZE;
  // Expanding items fill the row's height; the toolkit refuses an alignment beside it.
  const int expand = wxEXPAND;
  bar->faceCtrl->SetMinSize(wxSize(140, DROP_DOWN_HEIGHT));
  bar->sizer = new wxBoxSizer(wxHORIZONTAL);
  bar->sizer->Add(bar->boldButton, 0, fixed);
  bar->sizer->Add(4, 4);
  bar->sizer->Add(bar->italicButton, 0, fixed);
  bar->sizer->Add(4, 4);
  bar->sizer->Add(bar->underlineButton, 0, fixed);
  bar->sizer->Add(8, 8);
  bar->sizer->Add(bar->colourButton, 0, fixed);
  bar->sizer->Add(10, 10);
  bar->sizer->Add(bar->sizeCtrl, 0, expand);
  bar->sizer->Add(8, 8);
  // The only item with a proportion: all width left over in the row goes to the face list, down to
  // the minimum of 140 set above.
  bar->sizer->Add(bar->faceCtrl, 1, expand);
  bar->sizeCtrl->Layout();
  bar->createNavigation();
  return bar;
}

TextCtrls* TextCtrls::createCtrls2(wxWindow* parent) {
  auto* bar = new TextCtrls(parent, true);
  const int fixed = wxALIGN_CENTER_VERTICAL | wxFIXED_MINSIZE;
  const int expand = wxEXPAND;
  bar->sizer = new wxBoxSizer(wxHORIZONTAL);
  bar->sizer->Add(bar->faceCtrl, 1, expand);
  bar->sizer->Add(1, 1);
  bar->sizer->Add(bar->sizeCtrl, 0, expand);
  bar->sizer->Add(1, 1);
  bar->sizer->Add(bar->boldButton, 0, fixed);
  bar->sizer->Add(1, 1);
  bar->sizer->Add(bar->italicButton, 0, fixed);
  bar->sizer->Add(1, 1);
  bar->sizer->Add(bar->underlineButton, 0, fixed);
  bar->sizer->Add(1, 1);
  bar->sizer->Add(bar->colourButton, 0, fixed);
  bar->sizeCtrl->Layout();
  bar->createNavigation2();
  return bar;
}

// Follows the row of createCtrls from left to right; a control added to that row needs its place
// here too. For the drop-downs the inner text field is registered, not the drop-down itself.
void TextCtrls::createNavigation() {
  addWindowToKeyNavigation(boldButton);
  addWindowToKeyNavigation(italicButton);
  addWindowToKeyNavigation(underlineButton);
  addWindowToKeyNavigation(colourButton);
  addWindowToKeyNavigation(sizeCtrl->getTextCtrl());
  addWindowToKeyNavigation(faceCtrl->getTextCtrl());
}

// The same controls in the order of the compact row, which begins with the face list.
void TextCtrls::createNavigation2() {
  addWindowToKeyNavigation(faceCtrl->getTextCtrl());
  addWindowToKeyNavigation(sizeCtrl->getTextCtrl());
  addWindowToKeyNavigation(boldButton);
  addWindowToKeyNavigation(italicButton);
  addWindowToKeyNavigation(underlineButton);
  addWindowToKeyNavigation(colourButton);
}

// ---- routing ----

void TextCtrls::setHandler(wxWindow* newClient, Handler newHandler) {
  // An attached client that passes a different handler keeps its old one; call unsetHandler first
  // to replace it. A null client only detaches the present one.
  if (!parent || newClient == client) return;
  unsetHandler();
  if (!newClient) return;
  client = newClient;
  handler = std::move(newHandler);
  // Each Bind here has its counterpart in unsetHandler. Unbind finds a binding only by the same
  // event type, method and id, so change both lists together.
  parent->Bind(wxEVT_TEXT, &TextCtrls::onRouted, this, FORMAT_FACE_ID);
  parent->Bind(wxEVT_TEXT, &TextCtrls::onRouted, this, FORMAT_SIZE_ID);
  parent->Bind(wxEVT_BUTTON, &TextCtrls::onRouted, this, FORMAT_BOLD_ID);
  parent->Bind(wxEVT_BUTTON, &TextCtrls::onRouted, this, FORMAT_ITALIC_ID);
  parent->Bind(wxEVT_BUTTON, &TextCtrls::onRouted, this, FORMAT_UNDERLINE_ID);
  parent->Bind(ABORT_DD_SELECTION, &TextCtrls::onRouted, this, FORMAT_FACE_ID);
  parent->Bind(ABORT_DD_SELECTION, &TextCtrls::onRouted, this, FORMAT_SIZE_ID);
  parent->Bind(wxEVT_CHOICE, &TextCtrls::onRouted, this, FORMAT_COLOUR_CHOSEN_ID);
  // Bound only while a client is attached: without one, a click on the colour button does not open
  // the popup.
  parent->Bind(wxEVT_BUTTON, &TextCtrls::onClrSelection, this, FORMAT_COLOUR_BUTTON_ID);
  // unsetHandler asks the client for its id again to undo this, so the id must not change while
  // the client is attached.
  client->Bind(wxEVT_DESTROY, &TextCtrls::onClientDestroyed, this, client->GetId());
}

void TextCtrls::unsetHandler() {
  if (!client) return;
  // The parent can be gone while the client still lives; the client's own binding is removed in
  // either case.
  if (parent) {
    parent->Unbind(wxEVT_TEXT, &TextCtrls::onRouted, this, FORMAT_FACE_ID);
    parent->Unbind(wxEVT_TEXT, &TextCtrls::onRouted, this, FORMAT_SIZE_ID);
    parent->Unbind(wxEVT_BUTTON, &TextCtrls::onRouted, this, FORMAT_BOLD_ID);
    parent->Unbind(wxEVT_BUTTON, &TextCtrls::onRouted, this, FORMAT_ITALIC_ID);
    parent->Unbind(wxEVT_BUTTON, &TextCtrls::onRouted, this, FORMAT_UNDERLINE_ID);
    parent->Unbind(ABORT_DD_SELECTION, &TextCtrls::onRouted, this, FORMAT_FACE_ID);
    parent->Unbind(ABORT_DD_SELECTION, &TextCtrls::onRouted, this, FORMAT_SIZE_ID);
    parent->Unbind(wxEVT_CHOICE, &TextCtrls::onRouted, this, FORMAT_COLOUR_CHOSEN_ID);
    parent->Unbind(wxEVT_BUTTON, &TextCtrls::onClrSelection, this, FORMAT_COLOUR_BUTTON_ID);
  }
  client->Unbind(wxEVT_DESTROY, &TextCtrls::onClientDestroyed, this, client->GetId());
  client = nullptr;
  handler = nullptr;
}

void TextCtrls::onClientDestroyed(wxWindowDestroyEvent& event) {
  event.Skip();
  // Destroy events of child windows travel up to the client, and a child could carry the same id,
  // so the object is compared as well.
  if (event.GetEventObject() == client) unsetHandler();
}

void TextCtrls::onRouted(wxCommandEvent& event) {
  if (event.GetId() == FORMAT_SIZE_ID && event.GetEventType() == wxEVT_TEXT) {
    // A size takes effect when confirmed; an invalid or empty one never reaches the
    // client (it would become a 0-point font), and the field shows the last valid size.
    wxString size = sizeCtrl->GetValue();
    // With 12 shown and "95" typed, validation fails because 95 is above 90: the field goes back
    // to 12 and the client hears nothing.
    if (!validateFontSize(size) || size.empty()) return;
    lastConfirmedSize = size;
  }
  // Called through a copy, because the client may detach itself during the call; unsetHandler
  // would then empty `handler` while it is still running.
  Handler call = handler;
  if (call) call(event);
}

void TextCtrls::onSizeFieldLeft(wxCommandEvent& event) {
  event.Skip();
  if (!parent) return;
  // Leaving the size field after typing confirms the typed size, as Enter does.
  if (sizeCtrl->GetValue() == lastConfirmedSize) return;
  // Queued, so it is handled after the present event is finished. It reaches onRouted like a
  // choice from the size list, and the text is validated and recorded as confirmed there.
  wxCommandEvent confirm(wxEVT_TEXT, FORMAT_SIZE_ID);
  parent->GetEventHandler()->AddPendingEvent(confirm);
}

// ---- colour ----

wxPoint TextCtrls::colourDlgPoint() const {
  // In screen coordinates, on the button's last pixel row: a button at left 100 and top 50, 15
  // pixels high, gives (112, 64).
  const wxRect rect = colourButton->GetScreenRect();
  return wxPoint(rect.GetLeft() + 12, rect.GetTop() + rect.GetHeight() - 1);
}

void TextCtrls::onClrSelection(wxCommandEvent& event) {
  if (event.GetId() != FORMAT_COLOUR_BUTTON_ID) return;
  if (colourDlg && colourDlg->IsShown())
    colourDlg->Hide();
  else
    chooseClr();
}

void TextCtrls::chooseClr() {
  // Made at the first choice: a popup is a window of its own, and most sessions never
  // open this one.
  if (!colourDlg) {
    colourDlg = new ColourDlg(parent, colourDlgPoint(), ColourDlg::defaultSize());
    colourDlg->addToIgnoreListForAutoClose(colourButton);
    colourDlg->Bind(wxEVT_SHOW, &TextCtrls::onClrDlgHide, this, ColourDlg::ID);
  }
  // The popup is reused, so its colour and place are set at each opening; the bar's colour or the
  // window's position may have changed since. Starting from the current colour also lets
  // onClrDlgHide recognise that nothing new was chosen.
  colourDlg->setSelectedClr(getColour());
  colourDlg->SetPosition(colourDlgPoint());
  colourDlg->Show(true);
}

void TextCtrls::onClrDlgHide(wxShowEvent& event) {
  event.Skip();
  // The show event comes for opening as well as hiding, and only hiding ends a choice. The client
  // may have been detached while the popup was open; the colour is then dropped.
  if (event.GetId() != ColourDlg::ID || event.IsShown() || !parent || !client) return;
  const wxColour chosen = colourDlg->getSelectedClr();
  if (!chosen.IsOk() || chosen == getColour()) return;
  // Set before the event is queued, because the client reads the colour from the bar when the
  // event arrives.
  setColour(chosen);
  wxCommandEvent announce(wxEVT_CHOICE, FORMAT_COLOUR_CHOSEN_ID);
  parent->GetEventHandler()->AddPendingEvent(announce);
}

void TextCtrls::setColour(const wxColour& colour) {
  if (!colourButton) return;
  colourButton->setBorderClr(WHITE);
  colourButton->setBorderClrHovered(WHITE);
  // The fill is also the stored value that getColour reads back. After a null colour it therefore
  // returns the parent's background, not a null colour.
  const wxColour fill =
      colour.IsOk() ? colour : (parent ? parent->GetBackgroundColour() : wxColour());
  colourButton->setInnerClr(fill);
  colourButton->setInnerClrHovered(fill);
  colourButton->Refresh();
}

wxColour TextCtrls::getColour() const {
  return colourButton ? colourButton->getInnerClr() : wxColour();
}

// ---- font ----

void TextCtrls::showSize(const wxString& size) {
  // A size shown by the program counts as confirmed at once: Enter on it sends nothing, and a
  // later invalid entry returns to it. It is not checked against the limits here.
  sizeCtrl->SetSelection(size);
  lastValidSize = size;
  lastConfirmedSize = size;
}

void TextCtrls::setFont(const wxFont& font) {
  if (!faceCtrl) return;
  underlineButton->setSelected(font.GetUnderlined());
  // Bold starts at weight 700, so a semi-bold font of 600 shows as off and one of 800 as on.
  // getFont gives back only normal or bold, not the exact weight.
  boldButton->setSelected(font.GetNumericWeight() >= wxFONTWEIGHT_BOLD);
  italicButton->setSelected(font.GetStyle() == wxFONTSTYLE_ITALIC);
  faceCtrl->SetSelection(font.GetFaceName());
  showSize(wxString::Format("%d", font.GetPointSize()));
}

void TextCtrls::setFont(const wxRichTextAttr& style) {
  if (!faceCtrl) return;
  underlineButton->setSelected(style.HasFontUnderlined() && style.GetFontUnderlined());
  boldButton->setSelected(style.HasFontWeight() && style.GetFontWeight() >= wxFONTWEIGHT_BOLD);
  italicButton->setSelected(style.HasFontItalic() &&
                            style.GetFontStyle() == wxFONTSTYLE_ITALIC);
  setColour(style.HasTextColour() ? style.GetTextColour() : wxNullColour);
  if (style.HasFontFaceName())
    faceCtrl->SetSelection(style.GetFontFaceName());
  else
    faceCtrl->SetSelection(-1);
  if (style.HasFontSize()) {
    showSize(wxString::Format("%d", style.GetFontSize()));
  } else {
    // With both texts empty, an invalid entry leaves the field empty, and any size typed next
    // differs from the confirmed one, so it is passed on even if it equals the size shown earlier.
    sizeCtrl->SetSelection(-1);
    lastValidSize.clear();
    lastConfirmedSize.clear();
  }
}

wxFont TextCtrls::getFont() const {
  wxString size = sizeCtrl->GetValue();
  // The result can be ignored, since an invalid text has been replaced by the last valid one. A
  // 120-point font shown by setFont fails the limit of 90 but falls back to its own "120", so it
  // is read back unchanged.
  validateFontSize(size);
  long points = 0;
  size.ToLong(&points);
  // Without a size (a mixed selection shown) the font keeps the bar's initial size
  // rather than an unusable 0.
  if (points <= 0) points = 12;
  wxFontInfo info(static_cast<int>(points));
  info.Family(wxFONTFAMILY_DEFAULT)
      .Style(italicButton->isSwitched() ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL)
      .Weight(boldButton->isSwitched() ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL)
      .Underlined(underlineButton->isSwitched())
      .FaceName(faceCtrl->GetValue());
  return wxFont(info);
}

bool TextCtrls::validateFontSize(wxString& size) const {
  long value = 0;
  // The size must stay above 0 at the smallest zoom: with an offset of -7, for example, 7 is
  // refused (7 - 7 = 0) and 8 passes.
  const bool valid = isSizeText(size, value) && value + minZoomOffset() > 0 &&
                     value <= MAX_FONT_SIZE;
  if (valid) {
    // Writes the number in plain form, so "+14" and "014" both become "14" and compare equal to a
    // confirmed "14".
    size = wxString::Format("%ld", value);
    lastValidSize = size;
  } else {
    size = lastValidSize;
  }
  // ChangeValue sends no text event; SetValue would send one and could lead back into onRouted,
  // which calls this method.
  if (sizeCtrl) sizeCtrl->getTextCtrl()->getTextField()->ChangeValue(size);
  return valid;
}

// ---- toggles and state ----

void TextCtrls::toggle(ZtButton* button) {
  if (!button) return;
  // Flipped before the click is queued, so that getFont already gives the new state when the
  // client handles it.
  button->setSelected(!button->isSwitched());
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  // Sent to the button's parent, where setHandler has bound onRouted, and not to the button
  // itself, whose own click handling could flip it a second time.
  button->GetParent()->GetEventHandler()->AddPendingEvent(click);
}

void TextCtrls::toggleBold() { toggle(boldButton); }

void TextCtrls::toggleItalic() { toggle(italicButton); }

void TextCtrls::toggleUnderline() { toggle(underlineButton); }

void TextCtrls::setKillExternalSelections(bool kill) {
  faceCtrl->getTextCtrl()->setKillExternalSelections(kill);
  sizeCtrl->getTextCtrl()->setKillExternalSelections(kill);
}

void TextCtrls::enable(bool on) {
  faceCtrl->Enable(on);
  faceCtrl->Refresh();
  // Paints the face field at once instead of waiting for the next paint event.
  faceCtrl->Update();
  sizeCtrl->Enable(on);
  boldButton->Enable(on);
  italicButton->Enable(on);
  underlineButton->Enable(on);
  colourButton->Enable(on);
}

// The toggles and the colour button are left as they are, so they stay usable in this mode.
void TextCtrls::setStaticPageWidthMode(bool on) {
  faceCtrl->Enable(!on);
  sizeCtrl->Enable(!on);
}

void TextCtrls::onPreferenceEvent(wxString key, PreferenceEventType type) {
  // Other keys and other kinds of event are ignored. The value is read afresh, as the event
  // carries only the key.
  if (type != PREF_CHANGED || key != "STATIC_PAGE_WIDTH" || !mainPrefs || !faceCtrl) return;
  setStaticPageWidthMode(mainPrefs->GetPrefInt("STATIC_PAGE_WIDTH") == 1);
}
