/*
 * Ties the formatting controls to the main preferences in both directions. A control's event
 * writes its preference through onStandardFontChange or onEditorChange, and a change event from
 * the store comes back through onPreferenceEvent, which reloads the controls and, for font or
 * colour, restyles the editors. The write path therefore never touches an editor itself. A
 * globally caught key press takes the same route: handleEvent changes the stored value and leaves
 * the check box to follow. Without main preferences the handlers return early and the page just
 * shows its initial state.
 */
#include "options/FormatOptPanel.h"

#include <wx/panel.h>

#include "controls/ZtCheckBox.h"
#include "controls/ZtLabel.h"
#include "controls/ZtTextCtrl.h"
#include "core/AppGlobals.h"
#include "core/Fonts.h"
#include "core/GlobalEventManager.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "core/TextConversions.h"
#include "dialogs/DropDownCtrl.h"
#include "dialogs/MessageDlg.h"
#include "editor/TextCtrls.h"
#include "editor/ZtRichTextCtrl.h"
#include "input/KeyUtils.h"

const wxString FormatOptPanel::A4 = "A4";
const wxString FormatOptPanel::USLETTER = "USLetter";
const wxString FormatOptPanel::DIN_A4 = "DIN A4";
const wxString FormatOptPanel::US_LETTER = "US Letter";

namespace {
const wxString FONT_HINT_KEY = "APPLY_FONT_ON_NEXT_TRANSCRIPT_HINT";
}  // namespace

FormatOptPanel::FormatOptPanel(wxWindow* parent)
    : OptionPanel(parent, wxID_ANY, MessageDlg::translate("FORMAT_PANEL_TITLE")) {
  setInfoText(MessageDlg::translate("OPTION_INFO_FORMAT"));
  // Both directions share one map, so a single lookup turns "A4" into "DIN A4" and "DIN A4" back
  // into "A4". This works because no stored value is spelled like a shown name. A new format needs
  // both entries here and its shown name in the drop-down's list.
  pageFormatNames = {{A4, DIN_A4}, {DIN_A4, A4}, {USLETTER, US_LETTER}, {US_LETTER, USLETTER}};

  auto* host = new wxPanel(this, BAR_HOST_ID, wxDefaultPosition, wxDefaultSize,
                           wxTAB_TRAVERSAL | wxNO_BORDER);
  host->SetBackgroundColour(GetBackgroundColour());
  fontCtrls.reset(TextCtrls::createCtrls2(host));
  // The handler captures the page, so the bar must not outlive it; the destructor releases the bar
  // explicitly.
  fontCtrls->setHandler(this, [this](wxCommandEvent& event) { onStandardFontChange(event); });

  wxBoxSizer* content = getContentSizer();
  content->Add(new ZtLabel(this, MessageDlg::translate("STANDARD"), wxSize(-1, 24), false, 0), 0,
               wxEXPAND | wxLEFT, 20);
  content->Add(2, 2);
  // From here the host panel owns the bar's sizer, as a wxWindow does with any sizer it is given.
  host->SetSizer(fontCtrls->getSizer(), true);
  content->Add(host, 0, wxEXPAND | wxLEFT, 20);
  content->Add(2, 2);

  content->Add(14, 14);
  newlineBox = new ZtCheckBox(this, NEWLINE_BOX_ID, MessageDlg::translate("NEWLINE_PARA_END_LABEL"),
                              0, wxALIGN_TOP);
  content->Add(newlineBox, 0, wxEXPAND, 0);
  content->Add(2, 2);

  content->Add(7, 7);
  staticWidthBox = new ZtCheckBox(this, STATIC_WIDTH_BOX_ID,
                                  MessageDlg::translate("STATIC_PAGE_WIDTH_LABEL"), 0, wxALIGN_TOP);
  content->Add(staticWidthBox, 0, wxEXPAND, 0);
  content->Add(2, 2);

  content->Add(14, 14);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new ZtLabel(this, MessageDlg::translate("PAGE_FORMAT"), wxSize(-1, 24), false, 0), 0,
           wxALIGN_CENTER_VERTICAL | wxLEFT, 20);
  row->Add(4, 4);
  wxArrayString formats;
  formats.Add(DIN_A4);
  formats.Add(US_LETTER);
  pageFormatDropDown = new DropDownCtrl(this, PAGE_FORMAT_ID, DIN_A4, formats, wxDefaultPosition,
                                        wxSize(-1, 24));
  pageFormatDropDown->setAllowFreeInput(false);
  row->Add(pageFormatDropDown, 1, wxEXPAND, 0);
  content->Add(row, 0, wxEXPAND, 0);
  content->Add(2, 2);

  Fit();
  // The controls must exist before these calls: createKeyNavigation dereferences the drop-down,
  // and once the page is registered a preference event can reach the check boxes through
  // updateComponentsFromPrefs.
  connectComponents();
  registerForPreferenceEvents();
  createKeyNavigation();
  updateComponentsFromPrefs();
}

FormatOptPanel::~FormatOptPanel() {
  // Both registrations hold a pointer to this page, so they end first; otherwise a key press or
  // preference change could call into a half-destroyed object.
  GlobalEventManager::deregisterCatcher(this);
  if (mainPrefs) mainPrefs->deregisterObserver(this);
  // The bar lets go of its controls' events while they still exist.
  fontCtrls.reset();
}

void FormatOptPanel::connectComponents() {
  // Command events travel up from the child controls to the page, and the ids keep text events of
  // other fields out of onEditorChange.
  Bind(wxEVT_CHECKBOX, &FormatOptPanel::onEditorChange, this, NEWLINE_BOX_ID);
  Bind(wxEVT_CHECKBOX, &FormatOptPanel::onEditorChange, this, STATIC_WIDTH_BOX_ID);
  Bind(wxEVT_TEXT, &FormatOptPanel::onEditorChange, this, PAGE_FORMAT_ID);
  // Key events, unlike command events, do not travel up to parent windows, so the hotkey needs the
  // global catcher.
  GlobalEventManager::registerCatcher(this, wxEVT_KEY_DOWN, false);
}

void FormatOptPanel::registerForPreferenceEvents() {
  if (mainPrefs == nullptr) return;
  // Ahead of the main window, so the page's box already shows the new state when the
  // editors switch.
  mainPrefs->registerObserver(this, STATIC_PAGE_WIDTH, true);
  mainPrefs->registerObserver(this, NEWLINE_ON_PARAEND, false);
  mainPrefs->registerObserver(this, PAGE_FORMAT, false);
  mainPrefs->registerObserver(this, TEXTPANEL_BASIC_FONT, false);
  mainPrefs->registerObserver(this, TEXTPANEL_BASIC_COLOUR, false);
}

void FormatOptPanel::createKeyNavigation() {
  addKeyNavable(fontCtrls.get());
  addKeyNavable(newlineBox);
  addKeyNavable(staticWidthBox);
  addWindowToKeyNavigation(pageFormatDropDown->getTextCtrl());
}

void FormatOptPanel::addEditor(ZtRichTextCtrl* editor) {
  // Null is expected here: the side bar passes the result of a dynamic_cast, which is null for an
  // editor of another type.
  if (editor) editors.emplace_back(editor);
}

std::vector<ZtRichTextCtrl*> FormatOptPanel::getEditors() const {
  std::vector<ZtRichTextCtrl*> alive;
  // A weak reference turns null when its window is destroyed. The cast back is valid because
  // addEditor, which takes nothing but ZtRichTextCtrl, is what fills the list.
  for (const wxWeakRef<wxWindow>& editor : editors)
    if (editor) alive.push_back(static_cast<ZtRichTextCtrl*>(editor.get()));
  return alive;
}

bool FormatOptPanel::isEditorsEmpty() {
  for (ZtRichTextCtrl* editor : getEditors())
    if (!editor->isEmpty()) return false;
  return true;
}

wxFont FormatOptPanel::storedStandardFont() {
  wxFont font = textToFont(mainPrefs ? mainPrefs->GetPref(TEXTPANEL_BASIC_FONT) : wxString());
  // If the large font is not valid either, the wxWidgets normal font steps in.
  if (!font.IsOk()) font = Fonts::LARGE_FONT.IsOk() ? Fonts::LARGE_FONT : *wxNORMAL_FONT;
  return font;
}

void FormatOptPanel::updateMainTextCtrlFont() {
  // One editor with text blocks the change for all: with an empty transcript and a filled memo,
  // neither is restyled.
  if (!isEditorsEmpty()) return;
  // Each editor adds its own zoom, as it does for a new transcript: the files it writes
  // take the zoom off again, so the stored size is what reaches the file.
  for (ZtRichTextCtrl* editor : getEditors())
    editor->refreshDefaultStyle(editor->getFontSizeOffset(), nullptr);
}

// Starts from the stored font and copies over the one attribute named by the event id. If the
// stored face is not installed and its field is empty, a click on bold changes the weight and
// leaves the stored face alone.
void FormatOptPanel::onStandardFontChange(wxCommandEvent& event) {
  if (mainPrefs == nullptr || !fontCtrls) return;
  const wxFont shown = fontCtrls->getFont();
  wxFont stored = storedStandardFont();
  switch (event.GetId()) {
    case FORMAT_FACE_ID:
      // A face the system does not offer leaves the field empty: keep the stored one.
      if (!shown.GetFaceName().empty()) stored.SetFaceName(shown.GetFaceName());
      break;
    case FORMAT_BOLD_ID:
      stored.SetWeight(shown.GetWeight());
      break;
    case FORMAT_ITALIC_ID:
      stored.SetStyle(shown.GetStyle());
      break;
    case FORMAT_UNDERLINE_ID:
      stored.SetUnderlined(shown.GetUnderlined());
      break;
    case FORMAT_SIZE_ID:
      // A size of zero or less is not taken over, so the stored size stays.
      if (shown.GetPointSize() > 0) stored.SetPointSize(shown.GetPointSize());
      break;
    case FORMAT_COLOUR_CHOSEN_ID:
      // The colour has its own preference; the font text is still written below, with its
      // attributes untouched.
      mainPrefs->ChangePref(TEXTPANEL_BASIC_COLOUR, colourToText(fontCtrls->getColour()));
      break;
    default:
      break;
  }
  if (!isEditorsEmpty())
    MessageDlg::displayNotificationDlg(this, MessageDlg::translate("APPLY_FONT_ON_NEXT_TRANSCRIPT"),
                                       FONT_HINT_KEY);
  mainPrefs->ChangePref(TEXTPANEL_BASIC_FONT, fontToText(stored));
}

void FormatOptPanel::onEditorChange(wxCommandEvent& event) {
  if (mainPrefs == nullptr) return;
  switch (event.GetId()) {
    case NEWLINE_BOX_ID:
      mainPrefs->ChangePref(NEWLINE_ON_PARAEND, newlineBox->isChecked());
      break;
    case STATIC_WIDTH_BOX_ID:
      mainPrefs->ChangePref(STATIC_PAGE_WIDTH, staticWidthBox->isChecked());
      break;
    case PAGE_FORMAT_ID: {
      // The drop-down holds the shown name, the preference the stored one. Text without a
      // translation gives an empty string and is not written.
      const wxString value = translatePageFormat(pageFormatDropDown->GetValue());
      if (!value.empty()) mainPrefs->ChangePref(PAGE_FORMAT, value);
      break;
    }
    default:
      break;
  }
}

wxString FormatOptPanel::translatePageFormat(const wxString& text) const {
  // The match is exact and case-sensitive: "din a4" finds nothing.
  const auto it = pageFormatNames.find(text);
  return it == pageFormatNames.end() ? wxString() : it->second;
}

void FormatOptPanel::updateComponentsFromPrefs() {
  if (mainPrefs == nullptr) return;
  if (pageFormatDropDown) {
    // An unknown stored value leaves the drop-down as it is.
    const wxString shown = translatePageFormat(mainPrefs->GetPref(PAGE_FORMAT));
    // Skipped when the name is already shown, so a choice made in the drop-down is not set a
    // second time when its preference event arrives here.
    if (!shown.empty() && pageFormatDropDown->GetValue() != shown)
      pageFormatDropDown->SetSelection(shown);
  }
  if (fontCtrls) {
    fontCtrls->setFont(storedStandardFont());
    fontCtrls->setColour(textToColour(mainPrefs->GetPref(TEXTPANEL_BASIC_COLOUR)));
  }
  updateCheckBox(STATIC_PAGE_WIDTH, staticWidthBox);
  updateCheckBox(NEWLINE_ON_PARAEND, newlineBox);
}

void FormatOptPanel::onPreferenceEvent(wxString key, PreferenceEventType type) {
  if (type != PREF_CHANGED) return;
  // Any observed key reloads all controls; the key merely decides whether the editors are restyled
  // too.
  updateComponentsFromPrefs();
  if (key == TEXTPANEL_BASIC_FONT || key == TEXTPANEL_BASIC_COLOUR) updateMainTextCtrlFont();
}

bool FormatOptPanel::handleEvent(wxEvent& event) {
  if (event.GetEventType() != wxEVT_KEY_DOWN || mainPrefs == nullptr || hotKeyPrefs == nullptr)
    return true;
  auto* key = dynamic_cast<wxKeyEvent*>(&event);
  if (key == nullptr) return true;
  // The binding is read at every key press, so a newly assigned key works at once. Returning true
  // lets the event go on to its normal receiver.
  if (!KeyUtils::isKeyCodeEQString(hotKeyPrefs->GetPref(STATIC_PAGE_WITH_KEY), *key)) return true;
  // Toggles the stored value, not the check box, so the two cannot drift apart: the box is updated
  // by the preference event.
  mainPrefs->ChangePref(STATIC_PAGE_WIDTH, !mainPrefs->GetPrefBool(STATIC_PAGE_WIDTH));
  return false;
}
