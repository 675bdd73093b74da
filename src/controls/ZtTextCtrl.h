// The program's single-line text input: a borderless native field (`textField`) inside a
// flat painted panel. Adds a grey hint while the field is empty and unfocused, selection
// of the whole text when the focus enters by a click, optional white-space and
// punctuation filters on typed characters, the no-break-space hotkey, Alt + keypad entry
// of a character by its decimal code point, a queued text-enter event when the focus
// leaves after an edit, and an enabled flag of its own (disabled = read-only and grey,
// while the toolkit window stays enabled). Tab orders hold the inner field, not the
// panel. Owned by its parent window; owns the field, its focus timer and the digit list.
#pragma once

#include "core/GlobalEventCatcher.h"

#include <functional>
#include <list>
#include <wx/colour.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

class ZtTextCtrl : public wxPanel, public GlobalEventCatcher {
public:
    static const wxColour TEXT_CLR;      // (29,29,29)
    static const wxColour HINT_CLR;      // (150,150,150)
    static const wxColour DISABLED_CLR;  // (200,200,200)
    static constexpr int FOCUS_POLL_MS = 5;
    // A hint wider than its field is shown smaller, but never below this size.
    static constexpr double MIN_HINT_POINT_SIZE = 6.0;

    ZtTextCtrl(wxWindow* parent, int id, const wxString& value, wxSize size, wxColour background);
    ~ZtTextCtrl() override;

    // Ends edit tracking; queues one text-enter event when the text was edited since the
    // last text-enter (or always, with forceEnterOnFocusLost).
    virtual void onFocusLost();
    // Text-updated and text-enter events of the field.
    virtual void onInput(wxCommandEvent& event);
    // Key-down of the field: no-break-space hotkey and Alt + keypad digit collection.
    virtual void onKey(wxKeyEvent& event);
    // Key-up of the field: releasing Alt after two or more keypad digits inserts the
    // character they spell.
    virtual void onKeyUp(wxKeyEvent& event);
    // Catcher of focus changes (while edit tracking runs) and, for components that
    // register it, of left-button presses.
    bool handleEvent(wxEvent& event) override;
    // The user's text: "" while the hint shows.
    virtual wxString GetValue() const;

    // True when the user's text is empty (also while the hint shows).
    bool isEmpty() const;
    // Sets the text with a text-updated event (none reaches the parent while disabled).
    void setValue(const wxString& text);
    // Gives the field the font; with a fixed height the centring spacers follow at the
    // next layout.
    bool setFont(const wxFont& font);
    // The hint shows from the next idle time on, in the field's font or, when it would not
    // fit the field, in the largest smaller size that fits.
    void setInfoText(const wxString& text);
    wxString getInfoText() const { return infoText; }
    bool isHintShown() const { return hintShown; }
    void setLeftMargin(int pixels);
    // Focuses the field (only when enabled); selects all, or puts the caret at the start.
    void setFocus(bool selectAll);
    void SetFocus() override;

    void setAllowWhiteSpace(bool allow) { allowWhiteSpace = allow; }
    void setAllowPunct(bool allow) { allowPunct = allow; }
    void setForceEnterOnFocusLost(bool force) { forceEnterOnFocusLost = force; }
    void setKillExternalSelections(bool kill) { killExternalSelections = kill; }
    bool isKillExternalSelections() const { return killExternalSelections; }
    void setMouseOver(bool over) { mouseOver = over; }
    bool isMouseOver() const { return mouseOver; }
    bool isEdited() const { return edited; }

    bool Enable(bool enable = true) override;
    // The control's own enabled flag (the toolkit window is never disabled).
    bool IsEnabled() const { return enabled; }
    bool SetBackgroundColour(const wxColour& colour) override;

    wxTextCtrl* getTextField() const { return textField; }
    const std::list<int>& getNumpadKeys() const { return numpadKeyList; }

    // Where Enter in a field sends the keyboard focus: the editor that had it last. The
    // main window installs its lookup; without one (or when it gives null) the focus
    // stays in the field.
    static void setEnterFocusTarget(std::function<wxWindow*()> lookup);

protected:
    void onChar(wxKeyEvent& event);
    void onChildFocus(wxChildFocusEvent& event);
    void onIdle(wxIdleEvent& event);
    void onTimer(wxTimerEvent& event);
    void onMotion(wxMouseEvent& event);
    void onLeave(wxMouseEvent& event);
    void onPaint(wxPaintEvent& event);
    void onTextFieldErase(wxEraseEvent& event);

    // Shows `text` without a text-updated event.
    void changeValueQuietly(const wxString& text);
    void showHint();
    // Back to the user's colour and font; the text stays as it is.
    void leaveHint();
    void fitHintFont();
    // The width in which the native field draws its text; 0 before it is realized.
    int textAreaWidth() const;
    void updateSpacers();
    void updateMouseOver();
    void startFocusTracking();
    void stopFocusTracking();

    bool edited = false;
    wxString infoText;
    bool enabled = true;
    wxColour bgColour;
    std::list<int> numpadKeyList;
    bool allowWhiteSpace = true;
    bool allowPunct = true;
    bool forceEnterOnFocusLost = false;
    bool mouseOver = false;
    wxSizerItem* topSpacer = nullptr;
    wxSizerItem* bottomSpacer = nullptr;
    bool focusSelectPending = false;
    wxTimer focusTimer;
    bool killExternalSelections = true;
    wxSize requestedSize;
    wxTextCtrl* textField = nullptr;

private:
    wxSizerItem* fieldItem = nullptr;
    bool hintShown = false;
    // The font of the user's text; the hint may show in a smaller size of it.
    wxFont fieldFont;
    // The text-area width the hint's size was chosen for; -1 when not chosen yet.
    int hintFitWidth = -1;
    // The last key-down came from the numeric keypad: its character passes the filters.
    bool keypadKeyDown = false;

    wxDECLARE_EVENT_TABLE();
};
