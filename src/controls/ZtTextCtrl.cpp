#include "controls/ZtTextCtrl.h"

#include "core/AppGlobals.h"
#include "core/GlobalEventManager.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "core/Fonts.h"
#include "controls/GuiUtils.h"
#include "input/KeyUtils.h"

#include <gtk/gtk.h>
#include <utility>
#include <wx/dcbuffer.h>
#include <wx/utils.h>

const wxColour ZtTextCtrl::TEXT_CLR(29, 29, 29);
const wxColour ZtTextCtrl::HINT_CLR(150, 150, 150);
const wxColour ZtTextCtrl::DISABLED_CLR(200, 200, 200);

wxBEGIN_EVENT_TABLE(ZtTextCtrl, wxPanel)
    EVT_MOTION(ZtTextCtrl::onMotion)
    EVT_LEAVE_WINDOW(ZtTextCtrl::onLeave)
    EVT_CHILD_FOCUS(ZtTextCtrl::onChildFocus)
    EVT_IDLE(ZtTextCtrl::onIdle)
    EVT_TIMER(wxID_ANY, ZtTextCtrl::onTimer)
wxEND_EVENT_TABLE()

namespace {

std::function<wxWindow*()>& enterFocusTarget()
{
    static std::function<wxWindow*()> lookup;
    return lookup;
}

// Character classes of the C library in its default locale; only ASCII is classified.
bool isWhiteSpaceChar(long c)
{
    return c == 9 || c == 10 || c == 11 || c == 12 || c == 13 || c == 32;
}

bool isPunctChar(long c)
{
    return (c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) ||
           (c >= 123 && c <= 126);
}

bool isKeypadKey(int code)
{
    return code >= WXK_NUMPAD0 && code <= WXK_NUMPAD_DIVIDE;
}

bool isKeypadDigit(int code)
{
    return code >= WXK_NUMPAD0 && code <= WXK_NUMPAD9;
}

// The key-down of a modifier itself. wxGTK delivers the Alt press as a key of its own
// (WXK_ALT with the Alt modifier already set), and the user presses Alt again for every
// group of digits; such keys neither add to nor clear the collected digits.
bool isModifierKey(int code)
{
    switch (code) {
    case WXK_ALT:
    case WXK_CONTROL:
    case WXK_SHIFT:
    case WXK_WINDOWS_LEFT:
    case WXK_WINDOWS_RIGHT:
    case WXK_WINDOWS_MENU:
    case WXK_NUMLOCK:
    case WXK_CAPITAL:
    case WXK_SCROLL:
        return true;
    default:
        return false;
    }
}

// A code point that names a character: not 0, not a surrogate half, inside Unicode.
bool isValidCodePoint(long n)
{
    return n >= 1 && n <= 0x10FFFF && !(n >= 0xD800 && n <= 0xDFFF);
}

}  // namespace

void ZtTextCtrl::setEnterFocusTarget(std::function<wxWindow*()> lookup)
{
    enterFocusTarget() = std::move(lookup);
}

ZtTextCtrl::ZtTextCtrl(wxWindow* parent, int id, const wxString& value, wxSize size,
                       wxColour background)
    : wxPanel(parent, id, wxDefaultPosition, size, wxNO_BORDER),
      bgColour(background),
      focusTimer(this),
      requestedSize(size)
{
    // GetId(): with id -1 the panel gets a generated id, and the field must carry the same.
    textField = new wxTextCtrl(this, GetId(), value, wxDefaultPosition, wxSize(size.x, -1),
                               wxNO_BORDER | wxTE_PROCESS_ENTER);
    textField->SetForegroundColour(TEXT_CLR);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    topSpacer = sizer->Add(0, 0);
    fieldItem = sizer->Add(textField, 1, wxFIXED_MINSIZE | wxEXPAND | wxLEFT, 5);
    bottomSpacer = sizer->Add(0, 0);
    SetSizer(sizer);

    if (Fonts::STANDARD_FONT.IsOk())
        textField->SetFont(Fonts::STANDARD_FONT);
    fieldFont = textField->GetFont();
    updateSpacers();
    Layout();
    if (background.IsOk()) {
        textField->SetBackgroundColour(background);
        wxPanel::SetBackgroundColour(background);
    }

    textField->Bind(wxEVT_TEXT, &ZtTextCtrl::onInput, this);
    textField->Bind(wxEVT_TEXT_ENTER, &ZtTextCtrl::onInput, this);
    textField->Bind(wxEVT_KEY_DOWN, &ZtTextCtrl::onKey, this);
    textField->Bind(wxEVT_KEY_UP, &ZtTextCtrl::onKeyUp, this);
    textField->Bind(wxEVT_CHAR, &ZtTextCtrl::onChar, this);
    textField->Bind(wxEVT_ERASE_BACKGROUND, &ZtTextCtrl::onTextFieldErase, this,
                    textField->GetId());
    Bind(wxEVT_ERASE_BACKGROUND, &ZtTextCtrl::onTextFieldErase, this);
    Bind(wxEVT_PAINT, &ZtTextCtrl::onPaint, this);
}

ZtTextCtrl::~ZtTextCtrl()
{
    focusTimer.Stop();
    GlobalEventManager::deregisterCatcher(this);
    // The field outlives this part of the object while the panel destroys its children;
    // it must not call back into it.
    textField->Unbind(wxEVT_TEXT, &ZtTextCtrl::onInput, this);
    textField->Unbind(wxEVT_TEXT_ENTER, &ZtTextCtrl::onInput, this);
    textField->Unbind(wxEVT_KEY_DOWN, &ZtTextCtrl::onKey, this);
    textField->Unbind(wxEVT_KEY_UP, &ZtTextCtrl::onKeyUp, this);
    textField->Unbind(wxEVT_CHAR, &ZtTextCtrl::onChar, this);
}

void ZtTextCtrl::changeValueQuietly(const wxString& text)
{
    textField->ChangeValue(text);
}

void ZtTextCtrl::updateSpacers()
{
    if (requestedSize.y == -1)
        return;
    int s = (requestedSize.y - textField->GetBestSize().y) / 2;
    // A control lower than its field keeps the field whole rather than a negative gap.
    if (s < 0)
        s = 0;
    topSpacer->AssignSpacer(wxSize(0, s));
    bottomSpacer->AssignSpacer(wxSize(0, s));
}

wxString ZtTextCtrl::GetValue() const
{
    return hintShown ? wxString() : textField->GetValue();
}

bool ZtTextCtrl::isEmpty() const
{
    return hintShown || textField->IsEmpty();
}

void ZtTextCtrl::setValue(const wxString& text)
{
    if (hintShown)
        leaveHint();
    textField->SetValue(text);
}

bool ZtTextCtrl::setFont(const wxFont& font)
{
    fieldFont = font;
    const bool result = textField->SetFont(font);
    updateSpacers();
    if (hintShown) {
        hintFitWidth = -1;
        fitHintFont();
    }
    return result;
}

void ZtTextCtrl::setInfoText(const wxString& text)
{
    infoText = text;
    textField->Refresh();
}

void ZtTextCtrl::setLeftMargin(int pixels)
{
    fieldItem->SetBorder(pixels);
    Layout();
}

void ZtTextCtrl::setFocus(bool selectAll)
{
    if (!IsEnabled())
        return;
    textField->SetFocus();
    if (selectAll) {
        textField->SelectAll();
    } else {
        focusSelectPending = false;
        textField->SetSelection(0, 0);
    }
}

void ZtTextCtrl::SetFocus()
{
    if (!IsEnabled())
        return;
    textField->SetFocus();
    textField->SelectAll();
}

bool ZtTextCtrl::Enable(bool enable)
{
    enabled = enable;
    if (enable) {
        textField->SetEditable(true);
        textField->SetBackgroundColour(bgColour);
    } else {
        // A pending edit still announces itself before the field goes read-only.
        onFocusLost();
        textField->SetEditable(false);
        textField->SetBackgroundColour(DISABLED_CLR);
    }
    wxPanel::SetBackgroundColour(textField->GetBackgroundColour());
    Refresh();
    return true;
}

bool ZtTextCtrl::SetBackgroundColour(const wxColour& colour)
{
    if (colour == bgColour)
        return false;
    if (IsEnabled()) {
        wxPanel::SetBackgroundColour(colour);
        textField->SetBackgroundColour(colour);
        Refresh();
    }
    bgColour = colour;
    return true;
}

void ZtTextCtrl::startFocusTracking()
{
    GlobalEventManager::registerCatcher(this, wxEVT_SET_FOCUS, false);
}

void ZtTextCtrl::stopFocusTracking()
{
    GlobalEventManager::deregisterCatcher(this, wxEVT_SET_FOCUS);
}

void ZtTextCtrl::onChar(wxKeyEvent& event)
{
    // Filtering the typed character (not the key-down code) sees Shift: "!" is
    // punctuation although its key is a digit key. Keypad keys are never filtered.
    const long c = static_cast<long>(event.GetUnicodeKey());
    if (c != WXK_NONE && !keypadKeyDown) {
        if (!allowWhiteSpace && isWhiteSpaceChar(c))
            return;
        if (!allowPunct && isPunctChar(c))
            return;
    }
    event.Skip();
}

void ZtTextCtrl::onKey(wxKeyEvent& event)
{
    // A key before the deferred select-all of a focus means the user is already typing:
    // selecting then would let the next letter replace the ones typed so far.
    focusSelectPending = false;
    const int code = event.GetKeyCode();
    keypadKeyDown = isKeypadKey(code);

    const wxString hotkey = hotKeyPrefs ? hotKeyPrefs->GetPref(KEY_NO_BREAK_SPACE) : wxString();
    if (!hotkey.empty() && KeyUtils::isKeyCodeEQString(hotkey, event)) {
        // A hotkey on a filtered character inserts nothing; a read-only field takes
        // nothing either.
        const bool filtered = (!allowWhiteSpace && isWhiteSpaceChar(code)) ||
                              (!allowPunct && isPunctChar(code));
        if (!filtered && IsEnabled())
            textField->AppendText(wxString(wxUniChar(0xA0)));
        return;
    }

    if (event.GetModifiers() == wxMOD_ALT && !isModifierKey(code)) {
        if (isKeypadDigit(code)) {
            numpadKeyList.push_back(code);
            return;
        }
        numpadKeyList.clear();
    }
    event.Skip();
}

void ZtTextCtrl::onKeyUp(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ALT && numpadKeyList.size() >= 2) {
        const int n = GuiUtils::getKeyCodeOfNumpadCombination(numpadKeyList);
        numpadKeyList.clear();
        // Digits that name no character (0, a surrogate, beyond U+10FFFF) insert nothing.
        if (isValidCodePoint(n) && IsEnabled())
            textField->WriteText(wxString(wxUniChar(static_cast<unsigned>(n))));
        return;
    }
    event.Skip();
}

void ZtTextCtrl::onInput(wxCommandEvent& event)
{
    if (!IsEnabled())
        return;
    if (event.GetEventType() == wxEVT_TEXT) {
        if (wxWindow::FindFocus() == textField)
            startFocusTracking();
        edited = true;
    } else if (event.GetEventType() == wxEVT_TEXT_ENTER) {
        stopFocusTracking();
        edited = false;
        if (GuiUtils::isChildOf(this, wxWindow::FindFocus()) && enterFocusTarget()) {
            if (wxWindow* editor = enterFocusTarget()())
                editor->SetFocus();
        }
    }
    event.Skip();
}

void ZtTextCtrl::onFocusLost()
{
    stopFocusTracking();
    if (textField && (edited || forceEnterOnFocusLost)) {
        auto* enter = new wxCommandEvent(wxEVT_TEXT_ENTER, GetId());
        GetEventHandler()->QueueEvent(enter);
    }
    edited = false;
}

bool ZtTextCtrl::handleEvent(wxEvent& event)
{
    bool result = true;
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN) {
        if (!GuiUtils::isChildOf(this, wxWindow::FindFocus()) && mouseOver) {
            const wxRect field(textField->GetScreenPosition(), textField->GetSize());
            if (field.Contains(wxGetMousePosition())) {
                // The click selects everything instead of placing the caret.
                textField->SelectAll();
                textField->SetFocus();
                result = false;
            }
        }
    } else if (type == wxEVT_SET_FOCUS) {
        // Focus moving inside the control goes on untouched; leaving it ends the edit.
        wxWindow* focused = wxDynamicCast(event.GetEventObject(), wxWindow);
        if (!GuiUtils::isChildOf(this, focused))
            onFocusLost();
    }
    event.Skip();
    return result;
}

void ZtTextCtrl::onChildFocus(wxChildFocusEvent& event)
{
    if (focusSelectPending) {
        event.Skip();
        return;
    }
    focusSelectPending = true;
    if (hintShown) {
        leaveHint();
        changeValueQuietly(wxString());
    }
    focusTimer.StartOnce(FOCUS_POLL_MS);
    startFocusTracking();
    event.Skip();
}

void ZtTextCtrl::onTimer(wxTimerEvent&)
{
    if (!focusSelectPending)
        return;
    if (wxGetMouseState().LeftIsDown()) {
        focusTimer.StartOnce(FOCUS_POLL_MS);
        return;
    }
    focusSelectPending = false;
    long from = 0, to = 0;
    textField->GetSelection(&from, &to);
    if (from == to)
        textField->SelectAll();
}

void ZtTextCtrl::onIdle(wxIdleEvent&)
{
    // A field gets its width only once it is realized and laid out, and keeps changing it
    // with the window (full screen, a dragged splitter): the hint's size follows.
    if (hintShown) {
        fitHintFont();
        return;
    }
    if (infoText.empty() || !textField->IsEmpty() || wxWindow::FindFocus() == textField)
        return;
    showHint();
}

void ZtTextCtrl::showHint()
{
    textField->SetForegroundColour(HINT_CLR);
    changeValueQuietly(infoText);
    textField->SetInsertionPoint(0);
    hintShown = true;
    hintFitWidth = -1;
    fitHintFont();
}

void ZtTextCtrl::leaveHint()
{
    hintShown = false;
    textField->SetForegroundColour(TEXT_CLR);
    if (textField->GetFont() != fieldFont)
        textField->SetFont(fieldFont);
}

void ZtTextCtrl::fitHintFont()
{
    const int area = textAreaWidth();
    if (area <= 0 || area == hintFitWidth)
        return;
    hintFitWidth = area;
    const wxString hint = textField->GetValue();
    wxFont font = fieldFont;
    for (double size = fieldFont.GetFractionalPointSize(); size >= MIN_HINT_POINT_SIZE;
         size -= 0.5) {
        font.SetFractionalPointSize(size);
        int width = 0, height = 0;
        textField->GetTextExtent(hint, &width, &height, nullptr, nullptr, &font);
        if (width <= area)
            break;
    }
    if (textField->GetFont() != font)
        textField->SetFont(font);
}

int ZtTextCtrl::textAreaWidth() const
{
    // GTK's entry draws inside its own padding, which the toolkit does not report.
    GtkWidget* widget = static_cast<GtkWidget*>(textField->GetHandle());
    if (!widget || !GTK_IS_ENTRY(widget) || !gtk_widget_get_realized(widget))
        return 0;
    GdkRectangle area{};
    gtk_entry_get_text_area(GTK_ENTRY(widget), &area);
    return area.width;
}

void ZtTextCtrl::updateMouseOver()
{
    const wxRect field(textField->GetScreenPosition(), textField->GetSize());
    const bool inside = field.Contains(wxGetMousePosition());
    if (inside != mouseOver)
        mouseOver = inside;
}

void ZtTextCtrl::onMotion(wxMouseEvent& event)
{
    updateMouseOver();
    event.Skip();
}

void ZtTextCtrl::onLeave(wxMouseEvent& event)
{
    updateMouseOver();
    event.Skip();
}

void ZtTextCtrl::onPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    const wxColour colour = GetBackgroundColour();
    dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(wxPoint(0, 0), GetSize());
}

void ZtTextCtrl::onTextFieldErase(wxEraseEvent&)
{
}
