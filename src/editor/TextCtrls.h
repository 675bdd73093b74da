// The formatting bar: face and size drop-downs, bold, italic and underline toggles and a
// colour button with its colour popup, built on a parent window in the main layout (the
// main window's tool bar, createCtrls) or the compact one (the font popup, createCtrls2).
// The bar changes no text itself: it routes its controls' events to one client at a time
// (setHandler: the editor that took the focus last, or whoever uses a popup's bar), and
// the client reads the font and colour back (getFont, getColour) by the event's id.
//
// Not a window: the controls and the colour popup are children of the parent window and
// die with it; the bar object belongs to its creator (main window, font popup) and must
// die before the parent. Follows "STATIC_PAGE_WIDTH" (face and size off while it is "1").
// User-interface thread only.
#pragma once

#include "controls/KeyNavable.h"
#include "core/PreferenceObserver.h"

#include <functional>

#include <wx/colour.h>
#include <wx/event.h>
#include <wx/font.h>
#include <wx/weakref.h>

class ColourDlg;
class DropDownCtrl;
class ZtButton;
class wxBoxSizer;
class wxRichTextAttr;
class wxShowEvent;
class wxWindow;
class wxWindowDestroyEvent;

// Ids of the bar's controls, carried by the command events it routes to its client.
constexpr int FORMAT_FACE_ID = 229;
constexpr int FORMAT_BOLD_ID = 230;
constexpr int FORMAT_ITALIC_ID = 231;
constexpr int FORMAT_UNDERLINE_ID = 232;
constexpr int FORMAT_SIZE_ID = 233;
constexpr int FORMAT_COLOUR_BUTTON_ID = 234;
// No control has this id: the bar posts a choice-selected event with it for a new colour.
constexpr int FORMAT_COLOUR_CHOSEN_ID = 235;

class TextCtrls : public wxEvtHandler, public PreferenceObserver, public KeyNavable {
 public:
  using Handler = std::function<void(wxCommandEvent&)>;

  // The sizes offered in the size list.
  static const char* const SIZES[];
  static constexpr int MAX_FONT_SIZE = 90;

  // Builds the controls on `parent`; `compact` only chooses the toggle images. The
  // layout functions below also make the sizer and the keyboard order.
  TextCtrls(wxWindow* parent, bool compact);
  ~TextCtrls() override;

  // A new bar in the main layout (tool bar of the main window).
  static TextCtrls* createCtrls(wxWindow* parent);
  // A new bar in the compact layout (font popup).
  static TextCtrls* createCtrls2(wxWindow* parent);
  // The bar's row; null until a layout function made it. The caller lays it out.
  wxBoxSizer* getSizer() const { return sizer; }

  // Routes the controls' events to `client` (text updated and abort of both drop-downs,
  // the toggles' clicks, a newly chosen colour); attaching the attached client again
  // changes nothing. The client is detached by itself when it is destroyed.
  virtual void setHandler(wxWindow* client, Handler handler);
  void unsetHandler();
  wxWindow* getClient() const { return client; }

  // Shows a font without sending events. Bold is any weight from bold up.
  virtual void setFont(const wxFont& font);
  // Shows a style without sending events: what the style does not hold is shown off or
  // empty (a selection of mixed faces or sizes empties those fields).
  virtual void setFont(const wxRichTextAttr& style);
  // The font the controls show (the size field is validated first).
  virtual wxFont getFont() const;
  // The null colour shows an empty button (the parent's background).
  void setColour(const wxColour& colour);
  virtual wxColour getColour() const;

  // Checks a size text: digits with an optional sign, at most MAX_FONT_SIZE, and above 0
  // once the transcript editor's smallest zoom offset is added. An invalid text is
  // replaced by the last valid size shown or confirmed (empty after a mixed selection).
  // The result is written into the size field without an event; returns whether the
  // text was valid.
  bool validateFontSize(wxString& size) const;

  // Flip a toggle as a click does; the client hears of it through a queued click.
  virtual void toggleBold();
  virtual void toggleItalic();
  virtual void toggleUnderline();

  // Whether focusing a drop-down's field drops the editors' text selection.
  void setKillExternalSelections(bool kill);
  // The keyboard order of the main and of the compact layout.
  void createNavigation();
  void createNavigation2();
  void enable(bool on);
  // Face and size are off in fixed page width mode.
  void setStaticPageWidthMode(bool on);

  void onPreferenceEvent(wxString key, PreferenceEventType type) override;

  DropDownCtrl* getFaceCtrl() const { return faceCtrl; }
  DropDownCtrl* getSizeCtrl() const { return sizeCtrl; }
  ZtButton* getBoldButton() const { return boldButton; }
  ZtButton* getItalicButton() const { return italicButton; }
  ZtButton* getUnderlineButton() const { return underlineButton; }
  ZtButton* getColourButton() const { return colourButton; }
  // The colour popup; null until the colour button first opens it.
  ColourDlg* getColourDlg() const { return colourDlg; }

 protected:
  // A bar without controls, for stand-ins that only implement the virtual operations.
  TextCtrls();

 private:
  void onRouted(wxCommandEvent& event);
  void onClrSelection(wxCommandEvent& event);
  void onClrDlgHide(wxShowEvent& event);
  void onClientDestroyed(wxWindowDestroyEvent& event);
  void onSizeFieldLeft(wxCommandEvent& event);
  void chooseClr();
  wxPoint colourDlgPoint() const;
  void showSize(const wxString& size);
  void toggle(ZtButton* button);

  DropDownCtrl* faceCtrl = nullptr;
  ZtButton* boldButton = nullptr;
  ZtButton* italicButton = nullptr;
  ZtButton* underlineButton = nullptr;
  ColourDlg* colourDlg = nullptr;
  ZtButton* colourButton = nullptr;
  DropDownCtrl* sizeCtrl = nullptr;
  wxBoxSizer* sizer = nullptr;
  wxWeakRef<wxWindow> parent;
  wxWindow* client = nullptr;
  Handler handler;
  // The last size that was valid when shown or confirmed; what an invalid one becomes.
  mutable wxString lastValidSize;
  // The size text last passed on to the client (a field left unchanged passes nothing).
  wxString lastConfirmedSize;
  bool observing = false;
};
