/*
 * Shows the text and abbreviation stored under one index in two edit fields and writes a confirmed
 * change back. The index is the source: setKeys() derives the text key from it and reloads both
 * fields, so the stores must be renumbered before a row is. Confirming a field ends in its enter
 * handler, which compares with the stored value before it writes. The retired flag tells whether
 * the handlers are connected. The trailing input row reuses this code but turns typing into events
 * for its parent.
 */
#include "editor/AutoTextCtrl.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "core/UserQuestions.h"
#include "controls/ZtTextCtrl.h"
#include "editor/AutoTextList.h"
#include "editor/Mnemonics.h"

#include <wx/dcbuffer.h>
#include <wx/sizer.h>

wxDEFINE_EVENT(DUMMY_INPUT, wxCommandEvent);

const wxColour AutoTextCtrl::DIVIDER_CLR(200, 200, 200);

wxBEGIN_EVENT_TABLE(AutoTextCtrl, wxPanel)
  EVT_PAINT(AutoTextCtrl::onPaint)
  EVT_ERASE_BACKGROUND(AutoTextCtrl::onErase)
wxEND_EVENT_TABLE()

namespace {

wxString translated(const char* key) {
  return languagePrefs ? languagePrefs->GetPref(key) : wxString(key);
}

void setFieldToolTip(ZtTextCtrl* field, const wxString& text) {
  if (text.empty())
    field->getTextField()->UnsetToolTip();
  else
    field->getTextField()->SetToolTip(text);
}

}  // namespace

AutoTextCtrl* AutoTextCtrl::create(wxWindow* parent, int id, int index, const wxPoint& pos,
                                   const wxSize& size) {
  auto* row = new AutoTextCtrl(parent, id, pos, size);
  row->index = index;
  row->setKeys();
  return row;
}

AutoTextCtrl::AutoTextCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL | wxBORDER_NONE), KeyNavable(false) {
  wxPanel::SetBackgroundColour(DIVIDER_CLR);
  mnemonicField = new ZtTextCtrl(this, MNEMONIC_ID, wxString(),
                                 wxSize(MNEMONIC_WIDTH, FIELD_HEIGHT), wxNullColour);
  textField = new ZtTextCtrl(this, TEXT_ID, wxString(), wxSize(-1, FIELD_HEIGHT), wxNullColour);
  textField->SetMinSize(wxSize(-1, FIELD_HEIGHT));
  mnemonicField->setForceEnterOnFocusLost(true);
  textField->setForceEnterOnFocusLost(true);
  // No white space in an abbreviation; Enter is dropped with it, so the field is
  // confirmed only when it loses the focus.
  mnemonicField->setAllowWhiteSpace(false);

  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(mnemonicField, 0, wxEXPAND);
  // The row's own grey shows through as the divider between the fields.
  sizer->Add(1, 1);
  sizer->Add(textField, 1, wxEXPAND);
  SetSizerAndFit(sizer);

  addWindowToKeyNavigation(mnemonicField);
  addWindowToKeyNavigation(textField);
  // retired starts out true, so this first call connects the handlers; it comes last because
  // connectHandlers() reaches into both fields.
  prepare();
}

AutoTextCtrl::~AutoTextCtrl() {
  // The fields die after this part of the row; their focus events must not reach it.
  if (!retired) disconnectHandlers();
}

// Enter events are command events and climb from a field to the row, where the id tells the two
// fields apart. Focus events do not climb, so they are bound on the inner text controls. The
// handlers are virtual: a derived row's override runs although the base class binds.
void AutoTextCtrl::connectHandlers() {
  Bind(wxEVT_TEXT_ENTER, &AutoTextCtrl::onTextEnter, this, TEXT_ID);
  textField->getTextField()->Bind(wxEVT_SET_FOCUS, &AutoTextCtrl::onFocusText, this, TEXT_ID);
  Bind(wxEVT_TEXT_ENTER, &AutoTextCtrl::onMnemonicEnter, this, MNEMONIC_ID);
  mnemonicField->getTextField()->Bind(wxEVT_SET_FOCUS, &AutoTextCtrl::onFocusMnemonic, this,
                                      MNEMONIC_ID);
}

// Unbind finds a handler by the same event, method, sink and id that were bound, so the two lists
// must be changed together.
void AutoTextCtrl::disconnectHandlers() {
  Unbind(wxEVT_TEXT_ENTER, &AutoTextCtrl::onTextEnter, this, TEXT_ID);
  textField->getTextField()->Unbind(wxEVT_SET_FOCUS, &AutoTextCtrl::onFocusText, this, TEXT_ID);
  Unbind(wxEVT_TEXT_ENTER, &AutoTextCtrl::onMnemonicEnter, this, MNEMONIC_ID);
  mnemonicField->getTextField()->Unbind(wxEVT_SET_FOCUS, &AutoTextCtrl::onFocusMnemonic, this,
                                        MNEMONIC_ID);
}

void AutoTextCtrl::setKeys() {
  textKey = AutoTextList::textKey(index);
  wxString text;
  if (mainPrefs) {
    // A new row gets its key here, which makes it count as stored: with keys 0 to 2 present, a row
    // of index 3 adds AUTOTEXT_3 and countStoredRows() then gives 4.
    if (!mainPrefs->keyExists(textKey)) mainPrefs->Add(textKey, wxString(), false);
    text = mainPrefs->GetPref(textKey);
  }
  setText(text);
  setMnemonic(Mnemonics::getInstance()->getMnemonic(index));
  textField->Refresh();
  mnemonicField->Refresh();
}

// Text in the fields that was not confirmed is overwritten by what is stored under the new index.
void AutoTextCtrl::setIndex(int i) {
  index = i;
  setKeys();
}

void AutoTextCtrl::decIndex(int n) {
  index -= n;
  setKeys();
}

void AutoTextCtrl::retire() {
  // Off before the fields are emptied and hidden, so that neither step can confirm an empty value
  // into the row's key.
  if (!retired) disconnectHandlers();
  retired = true;
  textField->setValue(wxString());
  setFieldToolTip(textField, wxString());
  mnemonicField->setValue(wxString());
  setFieldToolTip(mnemonicField, wxString());
  textKey.clear();
  index = -1;
  Hide();
}

void AutoTextCtrl::prepare() {
  // Connected once per term of service: a second Bind would survive the single Unbind in retire().
  if (retired) connectHandlers();
  retired = false;
  Show();
}

void AutoTextCtrl::setText(const wxString& text) {
  textField->setValue(text);
  setFieldToolTip(textField, text);
}

void AutoTextCtrl::setMnemonic(const wxString& text) {
  mnemonicField->setValue(text);
  setFieldToolTip(mnemonicField, text);
}

void AutoTextCtrl::setFocus(int fieldId) {
  ZtTextCtrl* field = fieldId == TEXT_ID ? textField
                      : fieldId == MNEMONIC_ID ? mnemonicField
                                               : nullptr;
  if (!field) return;
  field->setFocus(false);
  field->getTextField()->SetInsertionPointEnd();
}

void AutoTextCtrl::SetFocus() { setFocus(TEXT_ID); }

// Colours the two fields and leaves the row itself in DIVIDER_CLR, so the divider stays grey on
// both stripe colours.
void AutoTextCtrl::setBackgroundColour(const wxColour& colour) {
  textField->SetBackgroundColour(colour);
  mnemonicField->SetBackgroundColour(colour);
}

void AutoTextCtrl::onFocusMnemonic(wxFocusEvent& event) {
  // No tooltip over the text being edited.
  setFieldToolTip(mnemonicField, wxString());
  event.Skip();
}

void AutoTextCtrl::onFocusText(wxFocusEvent& event) {
  setFieldToolTip(textField, wxString());
  event.Skip();
}

void AutoTextCtrl::onTextEnter(wxCommandEvent&) { confirmText(); }

void AutoTextCtrl::confirmText() {
  if (retired || textKey.empty() || !mainPrefs) return;
  const wxString value = textField->GetValue();
  // Only a change is stored: an equal value would still reach the key's observers.
  if (value != mainPrefs->GetPref(textKey)) mainPrefs->ChangePref(textKey, value);
  // Puts back the tooltip that was taken away when the field got the focus.
  setFieldToolTip(textField, value);
}

void AutoTextCtrl::onMnemonicEnter(wxCommandEvent&) {
  if (retired || index < 0) return;
  Mnemonics* store = Mnemonics::getInstance();
  const wxString old = store->getMnemonic(index);
  const wxString value = mnemonicField->GetValue();
  // The row's own abbreviation is sorted out before isMnemonic() is asked, so leaving the field
  // unchanged cannot end in the refusal below. With "br" stored here, "br" changes nothing, an
  // empty field removes it, and "mfg" is stored unless it is in use.
  if (value == old) {
    setFieldToolTip(mnemonicField, value);
    return;
  }
  if (value.empty()) {
    store->removeMnemonic(index);
    setFieldToolTip(mnemonicField, value);
    return;
  }
  if (!store->isMnemonic(value)) {
    store->setMnemonic(index, value);
    setFieldToolTip(mnemonicField, value);
    return;
  }
  // Assigned to another row: refused. The row keeps its previous abbreviation until the
  // field is confirmed again (empty, it then removes it).
  UserQuestions::get().notify(this, translated("MNEMONIC_ALREADY_ASSIGNED"));
  mnemonicField->setFocus(true);
  mnemonicField->setValue(wxString());
}

void AutoTextCtrl::onPaint(wxPaintEvent&) {
  wxBufferedPaintDC dc(this);
  const wxColour colour = GetBackgroundColour();
  dc.SetPen(wxPen(colour));
  dc.SetBrush(wxBrush(colour));
  dc.DrawRectangle(wxPoint(0, 0), GetSize());
}

// Keeps the default erase from running ahead of a paint, which could flicker; onPaint() covers the
// whole area.
void AutoTextCtrl::onErase(wxEraseEvent&) {}

DummyAutoTextCtrl::DummyAutoTextCtrl(wxWindow* parent, int id) : AutoTextCtrl(parent, id) {
  Bind(wxEVT_TEXT, &DummyAutoTextCtrl::onTextUpdate, this, TEXT_ID);
  Bind(wxEVT_TEXT, &DummyAutoTextCtrl::onMnemonicUpdate, this, MNEMONIC_ID);
  getTextField()->setInfoText(translated("AUTOTEXT_NEW"));
  getMnemonicField()->setInfoText(translated("MNEMONIC"));
}

wxString DummyAutoTextCtrl::getText() const { return getTextField()->GetValue(); }

wxString DummyAutoTextCtrl::getMnemonic() const { return getMnemonicField()->GetValue(); }

void DummyAutoTextCtrl::onTextEnter(wxCommandEvent&) {}

void DummyAutoTextCtrl::onMnemonicEnter(wxCommandEvent&) {}

void DummyAutoTextCtrl::onTextUpdate(wxCommandEvent& event) {
  // Empty after the page has moved the input into a new row.
  if (!getTextField()->isEmpty()) postInput(TEXT_ID, getTextField());
  event.Skip();
}

void DummyAutoTextCtrl::onMnemonicUpdate(wxCommandEvent& event) {
  if (!getMnemonicField()->isEmpty()) postInput(MNEMONIC_ID, getMnemonicField());
  event.Skip();
}

// Queued rather than processed at once, because the page answers by emptying this very field,
// which is still inside its text event here. The queue takes over the heap event. As a command
// event it climbs from the content panel to the page.
void DummyAutoTextCtrl::postInput(int fieldId, ZtTextCtrl* field) {
  auto* input = new wxCommandEvent(DUMMY_INPUT, fieldId);
  input->SetEventObject(field);
  GetParent()->GetEventHandler()->QueueEvent(input);
}
