/*
 * Turns mouse and key input into queued button events and paints the result from a few state
 * flags. A mouse press only registers the button for the coming release; handleEvent judges that
 * release and calls onPress, which the keyboard reaches directly. The handlers change the hovered,
 * focused and switched flags and ask for a repaint, and draw() with the current...Colour methods
 * derives the look from them, so no drawn state is stored. A toggle has flipped before its event
 * is queued, so the receiver can read the new state from the button.
 */
#include "controls/ZtButton.h"

#include "core/GlobalEventManager.h"
#include "core/PreferenceKeys.h"
#include "core/Fonts.h"

#include <memory>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/utils.h>

wxBEGIN_EVENT_TABLE(ZtButton, wxPanel)
    EVT_PAINT(ZtButton::onPaint)
    EVT_SIZE(ZtButton::onSize)
    EVT_LEFT_DOWN(ZtButton::onClick)
    // A press soon after the last one comes as a double click alone: it is a press too.
    EVT_LEFT_DCLICK(ZtButton::onClick)
    EVT_KEY_DOWN(ZtButton::onKey)
    EVT_MOTION(ZtButton::onMotion)
    EVT_ENTER_WINDOW(ZtButton::onEnter)
    EVT_LEAVE_WINDOW(ZtButton::onLeave)
    EVT_SET_FOCUS(ZtButton::onFocus)
    EVT_KILL_FOCUS(ZtButton::onFocus)
wxEND_EVENT_TABLE()

namespace {

// A graphics context over any device context; null only when the toolkit has none.
std::unique_ptr<wxGCDC> makeGraphicsDC(wxDC& dc)
{
    wxGraphicsContext* context = wxGraphicsContext::CreateFromUnknownDC(dc);
    if (!context)
        return nullptr;
    // wxGCDC takes ownership of the context and deletes it, so it must not be freed here.
    return std::make_unique<wxGCDC>(context);
}

}  // namespace

ZtButton::ZtButton(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, wxString label)
    : label(label)
{
    // Painted entirely by draw(); no background erase, so repaints on every mouse move
    // do not flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The base was default-constructed, so the native window comes into being only here, after the
    // background style is set. wxWANTS_CHARS keeps Return from being used up by dialog navigation
    // before onKey sees it.
    Create(parent, id, pos, size, wxWANTS_CHARS | wxTAB_TRAVERSAL, wxASCII_STR(wxPanelNameStr));

    font = Fonts::STANDARD_FONT;
    labelClr = COLOUR_80;
    labelClrHovered = COLOUR_81;
    borderClr = COLOUR_73;
    borderClrDisabled = COLOUR_76;
    borderClrHovered = COLOUR_75;
    borderClrFocused = COLOUR_74;
    innerClr = COLOUR_77;
    innerClrDisabled = COLOUR_76;
    innerClrHovered = COLOUR_78;
    innerClrSwitched = COLOUR_79;
    // An invalid colour means that focus leaves the fill unchanged; currentFillColour() tests for
    // it.
    innerClrFocused = wxNullColour;

    if (parent)
        SetBackgroundColour(parent->GetBackgroundColour());
    SetCursor(wxCursor(wxCURSOR_ARROW));
    // Parts of the size given as -1 stay unset in the minimum, so sizers take them from
    // DoGetBestSize(); explicit values win over the best size.
    SetMinSize(size);
    Refresh();
}

ZtButton::~ZtButton() = default;

void ZtButton::setLabel(const wxString& text, const wxFont& newFont, const wxColour& colour)
{
    label = text;
    if (newFont.IsOk())
        font = newFont;
    if (colour.IsOk())
        labelClr = colour;
    // Drops the cached best size, since text or font may have changed; a sizer picks up the new
    // one at its next layout.
    InvalidateBestSize();
    Refresh();
}

void ZtButton::setGraphics(const wxBitmap& normal, const wxBitmap& switchedBitmap,
                           const wxBitmap& hoveredBitmap, const wxBitmap& disabledBitmap)
{
    graphic = normal.IsOk() ? normal : wxBitmap();
    graphicSwitched = switchedBitmap.IsOk() ? switchedBitmap : wxBitmap();
    graphicHovered = hoveredBitmap.IsOk() ? hoveredBitmap : wxBitmap();
    graphicDisabled = disabledBitmap.IsOk() ? disabledBitmap : wxBitmap();
    InvalidateBestSize();
}

void ZtButton::setSelected(bool selected)
{
    // Stored even when the button is not a toggle, but isSwitched() reports it only in toggle
    // mode.
    switched = selected;
    if (toggleButton)
        refreshToggleTooltips(switched);
    Refresh();
}

void ZtButton::refreshToggleTooltips(bool on)
{
    if (!toggleButton)
        return;
    const wxString& text = on ? toolTipOn : toolTipOff;
    // An empty text leaves the tooltip that is already set in place.
    if (!text.empty())
        SetToolTip(text);
}

void ZtButton::setToggleToolTips(wxString off, wxString on)
{
    toolTipOff = off;
    toolTipOn = on;
    refreshToggleTooltips(switched);
}

void ZtButton::setInnerClr(wxColour colour)
{
    innerClr = colour;
    Refresh();
}

void ZtButton::activateOrange()
{
    innerClrHovered = COLOUR_83;
    borderClrHovered = COLOUR_83;
    labelClrHovered = COLOUR_82;
}

bool ZtButton::Enable(bool enable)
{
    const bool changed = wxPanel::Enable(enable);
    Refresh();
    return changed;
}

// Texts narrower than 13 pixels share the 25-pixel minimum; from there 12 pixels are added, so the
// width grows without a jump: 12 gives 25, 13 gives 25 and 40 gives 52.
wxSize ZtButton::DoGetBestSize() const
{
    if (!label.empty()) {
        wxMemoryDC dc;
        dc.SetFont(font.IsOk() ? font : *wxNORMAL_FONT);
        const int width = dc.GetTextExtent(label).x;
        return wxSize(width < 13 ? 25 : width + 12, 25);
    }
    if (graphic.IsOk())
        return graphic.GetSize();
    return wxSize(25, 25);
}

// The order of the tests is the priority: disabled hides hover, and hover hides focus.
wxColour ZtButton::currentBorderColour() const
{
    if (!IsEnabled())
        return borderClrDisabled;
    if (hovered)
        return borderClrHovered;
    if (focused)
        return borderClrFocused;
    return borderClr;
}

wxColour ZtButton::currentFillColour() const
{
    if (!IsEnabled())
        return innerClrDisabled;
    if (toggleButton) {
        // Right after a press the pointer is still over the button, and the hover colour would
        // hide the new state. The justSwitched flags therefore show the plain or switched fill
        // until the pointer leaves. Pressing a toggle that is on sets justSwitchedOff and gives
        // innerClr; pressing it again sets justSwitchedOn and gives innerClrSwitched.
        if (hovered) {
            if (justSwitchedOff)
                return innerClr;
            if (justSwitchedOn)
                return innerClrSwitched;
            return innerClrHovered;
        }
        if (switched)
            return innerClrSwitched;
    } else if (hovered) {
        return innerClrHovered;
    }
    if (focused && innerClrFocused.IsOk())
        return innerClrFocused;
    return innerClr;
}

wxColour ZtButton::currentLabelColour() const
{
    if (!IsEnabled())
        return COLOUR_41;
    return hovered ? labelClrHovered : labelClr;
}

void ZtButton::drawButtonBGRect(wxGCDC& gcdc, wxRect rect)
{
    const wxColour border = currentBorderColour();
    const wxColour fill = currentFillColour();
    gcdc.SetBrush(wxBrush(border, wxBRUSHSTYLE_SOLID));
    gcdc.SetPen(wxPen(border, 1, wxPENSTYLE_SOLID));
    gcdc.DrawRectangle(rect);
    const int w = borderWidth;
    gcdc.SetBrush(wxBrush(fill, wxBRUSHSTYLE_SOLID));
    gcdc.SetPen(wxPen(fill, 1, wxPENSTYLE_SOLID));
    // The border is what the smaller rectangle leaves uncovered: a 100 x 25 button with border
    // width 1 gets a 98 x 23 fill at (1, 1). Width 0 lets the fill cover the border colour
    // completely.
    gcdc.DrawRectangle(rect.x + w, rect.y + w, rect.width - 2 * w, rect.height - 2 * w);
}

void ZtButton::drawBitmap(wxDC& dc, const wxBitmap& bitmap)
{
    const wxSize size = GetClientSize();
    int x = 0, y = 0;
    if (style & CENTER_HORIZONTAL)
        x = (size.x - bitmap.GetWidth()) / 2;
    if (style & CENTER_VERTICAL)
        y = (size.y - bitmap.GetHeight()) / 2;
    // Tested after the centring bits, so right and bottom alignment win when both are set for an
    // axis.
    if (style & ALIGN_RIGHT)
        x = size.x - bitmap.GetWidth();
    if (style & ALIGN_BOTTOM)
        y = size.y - bitmap.GetHeight();
    // A bitmap larger than the button starts at the edge and loses its right or bottom part: 50
    // pixels centred in 40 would give -5, which becomes 0. The last argument applies the bitmap's
    // mask.
    dc.DrawBitmap(bitmap, x < 0 ? 0 : x, y < 0 ? 0 : y, true);
}

void ZtButton::draw(wxDC& dc)
{
    const wxSize size = GetClientSize();
    const wxColour background = GetBackgroundColour();
    // The graphics context lives only inside this block, so its output is finished before the
    // plain `dc` draws on top.
    if (auto gcdc = makeGraphicsDC(dc)) {
        gcdc->SetBrush(wxBrush(background, wxBRUSHSTYLE_SOLID));
        gcdc->SetPen(wxPen(background, 1, wxPENSTYLE_SOLID));
        gcdc->DrawRectangle(0, 0, size.x, size.y);
    }

    if (graphic.IsOk()) {
        const wxBitmap* chosen = &graphic;
        // The first state that both applies and has a valid bitmap wins. A disabled toggle without
        // a disabled bitmap can thus still show its switched one. Focus borrows the hover bitmap
        // only when no focus border marks it.
        if (graphicDisabled.IsOk() && !IsEnabled())
            chosen = &graphicDisabled;
        else if (graphicSwitched.IsOk() && toggleButton && switched)
            chosen = &graphicSwitched;
        else if (graphicHovered.IsOk() && (hovered || (focused && !showFocusBorder)))
            chosen = &graphicHovered;
        drawBitmap(dc, *chosen);
        if (focused && showFocusBorder) {
            dc.SetPen(wxPen(borderClrFocused, 1, wxPENSTYLE_SOLID));
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawRectangle(0, 0, size.x, size.y);
        }
        return;
    }

    dc.SetFont(font);
    dc.SetTextForeground(currentLabelColour());
    wxCoord textWidth = 0, textHeight = 0;
    dc.GetTextExtent(label, &textWidth, &textHeight);
    // The background must be complete before DrawText below, or it would cover the label; the
    // temporary context ends with this statement.
    if (auto gcdc = makeGraphicsDC(dc))
        drawButtonBGRect(*gcdc, wxRect(0, 0, size.x, size.y));
    const int x = alignment == 0 ? 9 : (size.x - textWidth) / 2;
    const int y = (size.y - textHeight) / 2;
    dc.DrawText(label, x, y);
}

void ZtButton::queueClick()
{
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    // QueueEvent takes ownership of the event and delivers it later from the event loop, so the
    // receiver's handler does not run inside onPress(). The int is 0 for toggles too: their state
    // has to be read from the button.
    auto* event = new wxCommandEvent(wxEVT_BUTTON, GetId());
    event->SetEventObject(this);
    event->SetInt(0);
    parent->GetEventHandler()->QueueEvent(event);
}

void ZtButton::onPress()
{
    if (toggleButton) {
        const bool old = switched;
        // Both flags are set on every flip, so one left from an earlier press under the same hover
        // cannot survive.
        justSwitchedOff = old;
        switched = !old;
        justSwitchedOn = switched;
        refreshToggleTooltips(switched);
    }
    queueClick();
    Refresh();
}

// Returns false only when the release became a press; other events and releases outside the button
// give true.
bool ZtButton::handleEvent(wxEvent& event)
{
    if (event.GetEventType() != wxEVT_LEFT_UP)
        return true;
    // Done before the position is checked, so a release outside the button also ends the wait and
    // a later one cannot press it.
    GlobalEventManager::deregisterCatcher(this);

    const wxRect screenRect(GetScreenPosition(), GetSize());
    bool press = screenRect.Contains(wxGetMousePosition());
    // The toolkit delivers the release to the pressed window even when the pointer left
    // it (implicit grab), so a release on this very button also needs its own
    // coordinates inside the button. Another window with the same id never counts.
    if (!press && event.GetEventObject() == this) {
        // The cast relies on the type test at the top, which lets only left-button releases
        // through.
        const auto& mouse = static_cast<wxMouseEvent&>(event);
        press = wxRect(GetClientSize()).Contains(mouse.GetPosition());
    }
    if (!press)
        return true;
    onPress();
    return false;
}

void ZtButton::onPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    draw(dc);
}

void ZtButton::onSize(wxSizeEvent& event)
{
    Layout();
    Refresh();
    event.Skip();
}

void ZtButton::onClick(wxMouseEvent&)
{
    GlobalEventManager::registerCatcher(this, wxEVT_LEFT_UP, false);
}

void ZtButton::onKey(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    const bool pressKey = code == WXK_RETURN || code == WXK_NUMPAD_ENTER || code == WXK_SPACE;
    const bool modifier = event.AltDown() || event.ControlDown() || event.RawControlDown() ||
                          event.ShiftDown() || event.MetaDown();
    // Combinations with a modifier are left to other handlers; the key is skipped in either case,
    // so they see plain presses too.
    if (pressKey && !modifier)
        onPress();
    event.Skip();
}

void ZtButton::onMotion(wxMouseEvent&)
{
    Refresh();
}

void ZtButton::onEnter(wxMouseEvent&)
{
    hovered = true;
    Refresh();
}

void ZtButton::onLeave(wxMouseEvent&)
{
    hovered = false;
    // With the flags cleared, the next entry shows the normal hover fill again.
    justSwitchedOff = false;
    justSwitchedOn = false;
    Refresh();
}

void ZtButton::onFocus(wxFocusEvent& event)
{
    // One handler serves both focus events, so the type tells gain from loss.
    focused = event.GetEventType() == wxEVT_SET_FOCUS;
    Refresh();
    // Only observed: the toolkit's own focus handling (the native widget's focus state,
    // the caret of a parent) still needs the event.
    event.Skip();
}
