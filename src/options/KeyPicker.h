// The hotkey capture control bound to one hotKeyPrefs key (an action, an autotext or a
// speaker key). It shows the stored binding in readable form; a click, or the focus
// arriving through the keyboard order, starts a capture in which the picker holds the
// focus itself and sees key and focus events ahead of every other global catcher. The
// key-up of a named key ends it and stores the combination held then, after the usability
// rule and, where another key holds the combination, a question whether to move it.
// Writes hotKeyPrefs itself (never saves it). Owned by its parent page; built by the
// hotkey page and the speaker rows.
#pragma once

#include <set>

#include <wx/colour.h>

#include "controls/MouseSavePanel.h"
#include "core/GlobalEventCatcher.h"
#include "core/PreferenceObserver.h"
#include "input/KeyUtils.h"

class wxTextCtrl;

class KeyPicker : public GlobalEventCatcher, public PreferenceObserver, public MouseSavePanel {
 public:
  static const wxColour CAPTURE_COLOUR;
  static const wxColour DISABLED_COLOUR;
  static const wxColour TEXT_COLOUR;

  // Every hotKeyPrefs key that has, or had, a picker in this process: their bindings may
  // be moved to another picker.
  static std::set<wxString> perPrefConfigurableKeys;

  KeyPicker(wxWindow* parent, wxString prefKey, const wxPoint& pos, const wxSize& size, int id);
  ~KeyPicker() override;

  void setPrefKey(wxString key);
  const wxString& getPrefKey() const { return prefKey; }
  // Ends a running capture; harmless without one.
  void releaseFocus();
  bool isCapturing() const { return capturing; }
  // The width the picker needs to show its whole binding.
  int getFittedWidth() const { return fittedWidth; }
  // Pickers in one column (the speaker rows) share the width of the widest; returns
  // whether the picker's size changed.
  bool setColumnWidth(int width);
  // The widest the picker may grow and still leave its neighbours (labels, names) their
  // room, as its page works it out; 0 while unknown. A binding that does not fit is drawn
  // smaller still; only one that fits at no size keeps its whole width. Returns whether
  // the picker's size, or the width it needs, changed; the caller lays it out.
  bool setWidthLimit(int limit);

  // Starts a capture when enabled.
  void SetFocus() override;
  // Applied at once only while neither capturing nor disabled; kept for later otherwise.
  bool SetBackgroundColour(const wxColour& colour) override;
  // The picker's own state: a disabled picker still gets clicks but refuses captures.
  bool Enable(bool enable = true) override;
  // Hides the toolkit's (not virtual): callers holding a KeyPicker get the picker's state.
  bool IsEnabled() const;

  void onPreferenceEvent(wxString key, PreferenceEventType type) override;
  bool handleEvent(wxEvent& event) override;

  wxString getCurCode() const { return curCode; }
  wxTextCtrl* getKeyText() const { return keyText; }

  static wxString getReadableKeyString(wxString hotkey);
  static bool isValidHotkey(const wxKeyEvent& event);

 private:
  void startCapture();
  // Shows the stored binding in the field and its tooltip, with a conflict note when
  // another key holds the same combination.
  void showStoredBinding();
  // Sizes the field's font, and if need be the picker, so that the whole binding shows;
  // returns whether the picker's size, or the width it needs, changed.
  bool fitBinding();
  // The picker's width that shows the text whole in the font.
  int widthFor(const wxString& text, const wxFont& font) const;
  bool applyWidth();
  bool handleKey(wxKeyEvent& event);
  void commit(const wxKeyEvent& event);
  void setColours(const wxColour& colour);

  void onClick(wxMouseEvent& event);
  void onPaint(wxPaintEvent& event);
  void onErase(wxEraseEvent& event);

  wxTextCtrl* keyText = nullptr;
  bool capturing = false;
  bool keyDownSeen = false;
  bool enabled = true;
  wxString curCode;
  wxString prefKey;
  wxColour backgroundClr{255, 255, 255};
  // The field's width and the picker's height as built; a long binding may widen both
  // the field and the picker beyond them.
  int restingFieldWidth = 0;
  int restingHeight = -1;
  int fittedWidth = 0;
  int columnWidth = 0;
  int widthLimit = 0;

  wxDECLARE_DYNAMIC_CLASS_NO_COPY(KeyPicker);
  wxDECLARE_EVENT_TABLE();

  KeyPicker();  // for the toolkit's creation by class name only
};
