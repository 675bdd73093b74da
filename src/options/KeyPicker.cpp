#include "options/KeyPicker.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "controls/GuiUtils.h"
#include "core/AppGlobals.h"
#include "core/Fonts.h"
#include "core/GlobalEventManager.h"
#include "core/MessageIds.h"
#include "core/PreferenceManager.h"
#include "core/UserQuestions.h"
#include "input/HotkeyCommit.h"
#include "input/KeyPickerRules.h"

const wxColour KeyPicker::CAPTURE_COLOUR(247, 107, 50);
const wxColour KeyPicker::DISABLED_COLOUR(200, 200, 200);
const wxColour KeyPicker::TEXT_COLOUR(29, 29, 29);
std::set<wxString> KeyPicker::perPrefConfigurableKeys;

wxIMPLEMENT_DYNAMIC_CLASS(KeyPicker, wxPanel);

wxBEGIN_EVENT_TABLE(KeyPicker, MouseSavePanel)
  EVT_PAINT(KeyPicker::onPaint)
  EVT_ERASE_BACKGROUND(KeyPicker::onErase)
wxEND_EVENT_TABLE()

namespace {
// The gap between the binding and the picker's left and right edges, as the program's
// other text fields keep it.
constexpr int TEXT_MARGIN = 5;
constexpr int SMALLEST_POINT_SIZE = 7;
// Only where the page has no more room for the picker.
constexpr int TIGHT_POINT_SIZE = 6;

wxString lang(const char* key) {
  return languagePrefs ? languagePrefs->GetPref(key) : wxString();
}

HotkeyStoreAccess storeAccess() {
  const std::vector<wxString> keys(KeyPicker::perPrefConfigurableKeys.begin(),
                                   KeyPicker::perPrefConfigurableKeys.end());
  return HotkeyStoreAccess::forHotkeyPrefs(keys);
}

wxString holderLabel(const wxString& key) {
  const wxString label = hotKeyPrefs ? hotKeyPrefs->GetLabel(key) : wxString();
  return label.empty() ? key : label;
}
}  // namespace

KeyPicker::KeyPicker() : MouseSavePanel(nullptr, wxID_ANY, wxDefaultPosition, wxDefaultSize) {}

KeyPicker::KeyPicker(wxWindow* parent, wxString key, const wxPoint& pos, const wxSize& size,
                     int id)
    : MouseSavePanel(parent, id, pos, size), prefKey(key), restingHeight(size.y) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetMinSize(size);
  const wxString readable =
      getReadableKeyString(hotKeyPrefs ? hotKeyPrefs->GetPref(prefKey) : wxString());
  // The margins lie inside the picker's width; without one the field's default width is
  // the picker's.
  keyText = new wxTextCtrl(this, wxID_ANY, readable, wxDefaultPosition, wxSize(size.x, -1),
                           wxTE_READONLY | wxNO_BORDER);
  restingFieldWidth = std::max(keyText->GetSize().x - 2 * TEXT_MARGIN, 1);
  keyText->SetMinSize(wxSize(restingFieldWidth, -1));
  // Key events go to the picker window, never to the field: Delete and Escape must not
  // edit or reach anything else while a capture runs.
  keyText->DisableFocusFromKeyboard();
  // A panel with a focusable child never takes the toolkit's focus itself; the picker
  // must, or a capture would hold no focus and the window's own focus widget would take
  // it back (and end the capture) as soon as the window is activated again.
  SetCanFocus(true);
  perPrefConfigurableKeys.insert(prefKey);
  keyText->SetFont(Fonts::STANDARD_FONT);
  keyText->SetForegroundColour(TEXT_COLOUR);
  keyText->SetBackgroundColour(backgroundClr);
  // The binding stands centred in the height, with the margins of the other text fields.
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->AddStretchSpacer();
  sizer->Add(keyText, 0, wxEXPAND | wxLEFT | wxRIGHT, TEXT_MARGIN);
  sizer->AddStretchSpacer();
  SetSizer(sizer);

  GuiUtils::connectRecursive(this, this, wxID_ANY, wxEVT_LEFT_UP,
                             wxMouseEventHandler(KeyPicker::onClick));
  GuiUtils::connectRecursive(this, this, wxID_ANY, wxEVT_LEFT_DOWN,
                             wxMouseEventHandler(KeyPicker::onClick));
  GuiUtils::connectRecursive(this, this, wxID_ANY, wxEVT_LEFT_DCLICK,
                             wxMouseEventHandler(KeyPicker::onClick));
  // The field must never take the focus from a click either.
  keyText->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) {
    if (capturing) SetFocusIgnoringChildren();
  });

  if (hotKeyPrefs) hotKeyPrefs->registerObserver(this, prefKey, false);
  wxPanel::SetBackgroundColour(backgroundClr);
  showStoredBinding();
  Layout();
}

KeyPicker::~KeyPicker() {
  if (hotKeyPrefs) hotKeyPrefs->deregisterObserver(this);
  GlobalEventManager::deregisterCatcher(this);
}

wxString KeyPicker::getReadableKeyString(wxString hotkey) { return HotkeyCommit::readable(hotkey); }

bool KeyPicker::isValidHotkey(const wxKeyEvent& event) {
  return KeyPickerRules::isValidHotkey(event);
}

void KeyPicker::showStoredBinding() {
  if (keyText == nullptr) return;
  const wxString stored = hotKeyPrefs ? hotKeyPrefs->GetPref(prefKey) : wxString();
  const wxString readable = getReadableKeyString(stored);
  if (keyText->GetValue() != readable) keyText->ChangeValue(readable);
  if (fitBinding() && GetSizer()) GuiUtils::ReLayoutParent(this, 2);
  wxString tip = readable;
  // A conflict already in the store (an edited or older file) is shown, not repaired.
  const std::vector<wxString> holders = HotkeyCommit::findHolders(stored, storeAccess(), prefKey);
  if (!holders.empty()) {
    wxString used = lang("ERROR_HOTKEY_IS_USED");
    used.Replace("%s", readable, false);
    used.Replace("%s", holderLabel(holders.front()), false);
    tip += tip.empty() ? used : "\n" + used;
  }
  if (tip.empty())
    keyText->UnsetToolTip();
  else
    keyText->SetToolTip(tip);
}

int KeyPicker::widthFor(const wxString& text, const wxFont& font) const {
  int textWidth = 0;
  keyText->GetTextExtent(text, &textWidth, nullptr, nullptr, nullptr, &font);
  return keyText->GetSizeFromTextSize(textWidth).x + 2 * TEXT_MARGIN;
}

bool KeyPicker::fitBinding() {
  // A long binding is first shown smaller, down to a size that still reads well, in the
  // picker's own width; then the picker grows, but only as far as its page lets it
  // (the labels or names beside it keep their room), and the text shrinks a little more
  // to fit there. The whole binding always shows: one that fits at no size is given the
  // width it needs.
  const wxString readable = keyText->GetValue();
  const int restingWidth = restingFieldWidth + 2 * TEXT_MARGIN;
  wxFont font = Fonts::STANDARD_FONT;
  int width = widthFor(readable, font);
  while (width > restingWidth && font.GetPointSize() > SMALLEST_POINT_SIZE) {
    font.SetPointSize(font.GetPointSize() - 1);
    width = widthFor(readable, font);
  }
  const int limit = std::max(widthLimit, restingWidth);
  while (widthLimit > 0 && width > limit && font.GetPointSize() > TIGHT_POINT_SIZE) {
    font.SetPointSize(font.GetPointSize() - 1);
    width = widthFor(readable, font);
  }
  if (keyText->GetFont() != font) {
    keyText->SetFont(font);
    if (GetSizer()) Layout();
  }
  // A column of pickers follows its widest one, also when that one shrinks: a change of
  // the fitted width counts even where the column keeps the picker's size.
  const bool fittedChanged = fittedWidth != std::max(restingWidth, width);
  fittedWidth = std::max(restingWidth, width);
  return applyWidth() || fittedChanged;
}

bool KeyPicker::setWidthLimit(int limit) {
  if (limit == widthLimit) return false;
  widthLimit = limit;
  return fitBinding();
}

bool KeyPicker::setColumnWidth(int width) {
  columnWidth = width;
  return applyWidth();
}

bool KeyPicker::applyWidth() {
  const int width = std::max(fittedWidth, columnWidth);
  const wxSize size(width, restingHeight);
  if (GetMinSize() == size) return false;
  keyText->SetMinSize(wxSize(width - 2 * TEXT_MARGIN, -1));
  SetMinSize(size);
  if (GetSizer()) Layout();
  return true;
}

void KeyPicker::setColours(const wxColour& colour) {
  wxPanel::SetBackgroundColour(colour);
  keyText->SetBackgroundColour(colour);
}

void KeyPicker::setPrefKey(wxString key) {
  if (hotKeyPrefs) hotKeyPrefs->deregisterObserver(this);
  perPrefConfigurableKeys.erase(prefKey);
  prefKey = key;
  perPrefConfigurableKeys.insert(prefKey);
  showStoredBinding();
  curCode = keyText->GetValue();
  if (hotKeyPrefs) hotKeyPrefs->registerObserver(this, prefKey, false);
  Refresh();
}

void KeyPicker::startCapture() {
  capturing = true;
  GlobalEventManager::registerCatcher(this, wxEVT_KEY_DOWN, true);
  GlobalEventManager::registerCatcher(this, wxEVT_KEY_UP, true);
  GlobalEventManager::registerCatcher(this, wxEVT_SET_FOCUS, true);
  setColours(CAPTURE_COLOUR);
  wxWindow* focused = wxWindow::FindFocus();
  if (focused && focused != this && !GuiUtils::isChildOf(this, focused)) {
    KeyPicker* other = dynamic_cast<KeyPicker*>(focused);
    if (other == nullptr && focused->GetParent())
      other = dynamic_cast<KeyPicker*>(focused->GetParent());
    if (other && other != this) other->releaseFocus();
  }
  SetFocusIgnoringChildren();
  Refresh();
}

void KeyPicker::releaseFocus() {
  GlobalEventManager::deregisterCatcher(this, wxEVT_KEY_DOWN);
  GlobalEventManager::deregisterCatcher(this, wxEVT_KEY_UP);
  GlobalEventManager::deregisterCatcher(this, wxEVT_SET_FOCUS);
  capturing = false;
  keyDownSeen = false;
  setColours(enabled ? backgroundClr : DISABLED_COLOUR);
  showStoredBinding();
  Refresh();
}

void KeyPicker::SetFocus() {
  if (enabled) startCapture();
}

bool KeyPicker::SetBackgroundColour(const wxColour& colour) {
  bool changed = false;
  if (keyText != nullptr && keyText->GetBackgroundColour() == backgroundClr && !capturing &&
      enabled) {
    changed = wxPanel::SetBackgroundColour(colour);
    changed = keyText->SetBackgroundColour(colour) || changed;
    Refresh();
  }
  backgroundClr = colour;
  return changed;
}

bool KeyPicker::Enable(bool enable) {
  if (enable == enabled) return false;
  enabled = enable;
  if (!capturing) setColours(enabled ? backgroundClr : DISABLED_COLOUR);
  Refresh();
  return true;
}

bool KeyPicker::IsEnabled() const { return enabled; }

void KeyPicker::onPreferenceEvent(wxString, PreferenceEventType type) {
  if (type == PREF_LABEL_CHANGED) return;
  showStoredBinding();
  curCode = keyText->GetValue();
  GuiUtils::ReLayoutParent(this, 2);
  Layout();
}

bool KeyPicker::handleEvent(wxEvent& event) {
  if (!capturing || !IsEnabled()) return false;
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_SET_FOCUS) {
    wxWindow* target = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (target == this || GuiUtils::isChildOf(this, target)) return false;
    releaseFocus();
    return true;
  }
  if (type == wxEVT_KEY_DOWN) {
    keyDownSeen = true;
    return handleKey(static_cast<wxKeyEvent&>(event));
  }
  if (type == wxEVT_KEY_UP) {
    if (!keyDownSeen) return false;
    return handleKey(static_cast<wxKeyEvent&>(event));
  }
  return true;
}

bool KeyPicker::handleKey(wxKeyEvent& original) {
  wxKeyEvent event(original);
  const int code = event.GetKeyCode();
  if (code == WXK_TAB) return true;
  if (code == WXK_ESCAPE) {
    if (event.GetEventType() == wxEVT_KEY_DOWN) releaseFocus();
    return true;
  }
  if (code == WXK_DELETE) {
    if (event.GetEventType() == wxEVT_KEY_DOWN) {
      if (hotKeyPrefs) hotKeyPrefs->ChangePref(prefKey, wxString());
      releaseFocus();
    }
    return true;
  }
  wxString modifiers;
  curCode = KeyUtils::keyCodeToString(code, event.ControlDown(), event.ShiftDown(),
                                      event.AltDown(), modifiers);
  if (event.GetEventType() == wxEVT_KEY_UP && !KeyUtils::keyCodeToString(code).empty())
    commit(event);
  return false;
}

void KeyPicker::commit(const wxKeyEvent& event) {
  const KeyUtils::KeyPress press = KeyUtils::fromEvent(event);
  const HotkeyCommit::Decision decision = HotkeyCommit::decide(
      prefKey, press, storeAccess(),
      [](const wxString& key) { return perPrefConfigurableKeys.count(key) > 0; });
  releaseFocus();
  if (hotKeyPrefs == nullptr) return;
  const wxString stored = getReadableKeyString(hotKeyPrefs->GetPref(prefKey));
  switch (decision.outcome) {
    case HotkeyCommit::Outcome::Unchanged:
      return;
    case HotkeyCommit::Outcome::Refused:
      curCode = stored;
      UserQuestions::get().notify(GetParent(), lang("HOTKEY_UNAVAILABLE"));
      SetFocus();
      return;
    case HotkeyCommit::Outcome::Free:
      hotKeyPrefs->ChangePref(prefKey, decision.hotkey);
      return;
    case HotkeyCommit::Outcome::Fixed:
      curCode = stored;
      UserQuestions::get().notify(this, lang("HOTKEY_UNAVAILABLE"));
      return;
    case HotkeyCommit::Outcome::Movable: {
      curCode = stored;
      wxString text = lang("ERROR_HOTKEY_IS_USED");
      text.Replace("%s", getReadableKeyString(decision.hotkey), false);
      text.Replace("%s", holderLabel(decision.holder), false);
      text += "\n" + lang("MOVE_HOTKEY_QUESTION");
      if (UserQuestions::get().askYesNo(this, text) != MESSAGE_ID_YES) return;
      // One combination is one binding: every other holder gives it up.
      for (const wxString& holder :
           HotkeyCommit::findHolders(decision.hotkey, storeAccess(), prefKey))
        hotKeyPrefs->ChangePref(holder, wxString());
      hotKeyPrefs->ChangePref(prefKey, decision.hotkey);
      return;
    }
  }
}

void KeyPicker::onClick(wxMouseEvent& event) {
  if (event.GetEventType() == wxEVT_LEFT_DOWN || event.GetEventType() == wxEVT_LEFT_DCLICK) {
    pressInside = true;
    return;
  }
  if (!pressInside) return;
  if (capturing)
    releaseFocus();
  else
    SetFocus();
  Refresh();
  pressInside = false;
}

void KeyPicker::onPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxColour fill = IsEnabled() && keyText ? keyText->GetBackgroundColour() : DISABLED_COLOUR;
  dc.SetPen(wxPen(fill, 1, wxPENSTYLE_SOLID));
  dc.SetBrush(wxBrush(fill, wxBRUSHSTYLE_SOLID));
  dc.DrawRectangle(wxPoint(0, 0), GetSize());
  if (keyText) {
    wxRect rect = keyText->GetRect();
    rect.Inflate(5);
    const wxColour inner = capturing ? CAPTURE_COLOUR : fill;
    dc.SetPen(wxPen(inner, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(inner, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(rect);
  }
}

void KeyPicker::onErase(wxEraseEvent&) {}
