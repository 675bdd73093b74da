/*
 * Joins a box, a gap and a label into one control whose checked state lives in the box alone. A
 * press on the box flips it there and arrives as its button event in onBoxClick; a click on the
 * label or gap flips it through setSelected, which sends nothing. Both paths end in queueClicked,
 * so the parent gets one event per toggle. The panel itself tracks hover and focus, from which the
 * frame and background colours are chosen at paint time.
 */
#include "controls/ZtCheckBox.h"

#include "controls/GuiUtils.h"
#include "controls/ZtButton.h"
#include "controls/ZtLabel.h"

#include <memory>
#include <wx/dcbuffer.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/sizer.h>
#include <wx/utils.h>

wxBEGIN_EVENT_TABLE(ZtCheckBox, wxPanel)
    EVT_PAINT(ZtCheckBox::onPaint)
    EVT_MOTION(ZtCheckBox::onMotion)
    EVT_LEAVE_WINDOW(ZtCheckBox::onLeave)
    EVT_SIZE(ZtCheckBox::onSize)
wxEND_EVENT_TABLE()

namespace {
const wxColour BOX_CLR(71, 71, 71);
const wxColour BOX_BAND_CLR(116, 116, 116);
const wxColour MASK_CLR(255, 0, 204);
const int BOX_SIZE = 14;
}  // namespace

wxBitmap ZtCheckBox::createBoxBitmap(bool checked)
{
    wxBitmap bitmap(BOX_SIZE, BOX_SIZE, 24);
    {
        // The inner block ends the memory DC's hold on the bitmap before the mask is built from
        // it.
        wxMemoryDC dc(bitmap);
        dc.SetPen(wxPen(BOX_CLR, 1, wxPENSTYLE_SOLID));
        dc.SetBrush(wxBrush(BOX_CLR, wxBRUSHSTYLE_SOLID));
        dc.DrawRectangle(0, 0, BOX_SIZE, BOX_SIZE);
        // The light band two pixels wide along the top and right edges.
        dc.SetPen(wxPen(BOX_BAND_CLR, 1, wxPENSTYLE_SOLID));
        dc.SetBrush(wxBrush(BOX_BAND_CLR, wxBRUSHSTYLE_SOLID));
        // With a size of 14 the band covers rows 0 and 1 and columns 12 and 13.
        dc.DrawRectangle(0, 0, BOX_SIZE, 2);
        dc.DrawRectangle(BOX_SIZE - 2, 0, 2, BOX_SIZE);
        if (checked) {
            wxGCDC gcdc(dc);
            if (wxGraphicsContext* gc = gcdc.GetGraphicsContext())
                gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
            gcdc.SetPen(wxPen(*wxWHITE, 2, wxPENSTYLE_SOLID));
            const wxPoint mark[] = {wxPoint(3, 7), wxPoint(6, 10), wxPoint(11, 4)};
            gcdc.DrawLines(3, mark);
        }
    }
    // No step above draws in the mask colour, so the whole square stays opaque. The bitmap takes
    // ownership of the mask.
    bitmap.SetMask(new wxMask(bitmap, MASK_CLR));
    return bitmap;
}

ZtCheckBox::ZtCheckBox(wxWindow* parent, int id, const wxString& text, int spacer,
                       wxAlignment alignment)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER),
      KeyNavable(true),
      labelText(text)
{
    if (parent)
        backgroundClr = parent->GetBackgroundColour();

    // GetId(): with id -1 the panel's generated id, which the box must share.
    box = new ZtButton(this, GetId(), wxDefaultPosition, wxDefaultSize, wxString());
    box->enableToggleButton(true);
    box->setShowFocusBorder(true);
    // Without hover and disabled bitmaps the box keeps its two images in those states, and focus
    // shows as the border enabled above.
    box->setGraphics(createBoxBitmap(false), createBoxBitmap(true), wxNullBitmap, wxNullBitmap);

    label = new ZtLabel(this, text, wxDefaultSize, false, 0);

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    if (spacer >= 1)
        sizer->Add(spacer, spacer);
    if (alignment == wxALIGN_CENTER_VERTICAL)
        sizer->Add(box, 0, alignment, 0);
    else
        sizer->Add(box, 0, alignment | wxTOP, 1);
    gapPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(6, 14),
                           wxTAB_TRAVERSAL | wxNO_BORDER);
    sizer->Add(gapPanel, 0, wxTOP, 5);
    sizer->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxTOP, 1);
    SetSizer(sizer);

    // A press soon after the last one comes as a double click alone: it toggles too.
    for (const auto& press : {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK}) {
        // Mouse events do not travel up to the parent window, so the label and the gap need
        // handlers of their own.
        GuiUtils::connectRecursive(this, label, wxID_ANY, press,
                                   wxMouseEventHandler(ZtCheckBox::onLabelClick));
        gapPanel->Bind(press, &ZtCheckBox::onLabelClick, this);
    }
    // The box queues its event to this panel under the shared id, which is what this binding
    // matches.
    Bind(wxEVT_BUTTON, &ZtCheckBox::onBoxClick, this, GetId());
    // Focus events do not propagate either, so the panel has to listen on the box itself.
    box->Bind(wxEVT_SET_FOCUS, &ZtCheckBox::onSetFocus, this);
    box->Bind(wxEVT_KILL_FOCUS, &ZtCheckBox::onKillFocus, this);

    label->SetBackgroundColour(backgroundClr);
    gapPanel->SetBackgroundColour(backgroundClr);
    addWindowToKeyNavigation(box);
}

ZtCheckBox::~ZtCheckBox() = default;

void ZtCheckBox::setChecked(bool checked)
{
    // Sends no event, so setting the state from code does not reach the parent as a click.
    box->setSelected(checked);
}

bool ZtCheckBox::isChecked() const
{
    return box->isSwitched();
}

void ZtCheckBox::setLabelClr(wxColour colour)
{
    label->SetForegroundColour(colour);
    label->Refresh();
}

ZtButton* ZtCheckBox::getFocusObject()
{
    return box;
}

void ZtCheckBox::SetFocus()
{
    // The box handles the keys and draws the focus border, so the focus goes there instead of to
    // the panel.
    box->SetFocus();
}

// The label and gap are windows of their own that cover the panel, so they need the hover colour
// too. Without a valid hover colour they keep the plain background.
void ZtCheckBox::applyHoverBackground()
{
    const wxColour colour =
        mouseOver && backgroundClrHovered.IsOk() ? backgroundClrHovered : backgroundClr;
    label->SetBackgroundColour(colour);
    gapPanel->SetBackgroundColour(colour);
    label->Refresh();
    gapPanel->Refresh();
}

void ZtCheckBox::setMouseOver(bool over)
{
    // Motion events come in a stream; only a real change recolours and repaints.
    if (over == mouseOver)
        return;
    mouseOver = over;
    applyHoverBackground();
    Refresh();
}

void ZtCheckBox::setTriggerOnExpanded(bool on)
{
    // Binding twice would run the handler twice per press, and the second toggle would undo the
    // first.
    if (on == triggerOnExpanded)
        return;
    triggerOnExpanded = on;
    for (const auto& press : {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK}) {
        if (on)
            Bind(press, &ZtCheckBox::onLabelClick, this);
        else
            Unbind(press, &ZtCheckBox::onLabelClick, this);
    }
}

void ZtCheckBox::queueClicked(bool checked)
{
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    auto* event = new wxCommandEvent(wxEVT_CHECKBOX, GetId());
    // The state is fixed when the event is queued: two quick clicks deliver 1 and then 0, while
    // isChecked() already tells the latest state.
    event->SetInt(checked ? 1 : 0);
    parent->GetEventHandler()->QueueEvent(event);
}

// Acts on the press itself, whereas the box waits for the release.
void ZtCheckBox::onLabelClick(wxMouseEvent&)
{
    box->setSelected(!box->isSwitched());
    queueClicked(box->isSwitched());
}

void ZtCheckBox::onBoxClick(wxCommandEvent&)
{
    // The box's own click ends here: the parent sees only the check-box event.
    queueClicked(box->isSwitched());
}

void ZtCheckBox::onSetFocus(wxFocusEvent& event)
{
    focused = true;
    Refresh();
    // Handlers added with Bind run before the box's own event table. Without Skip, ZtButton would
    // miss the focus change and not draw its border.
    event.Skip();
}

void ZtCheckBox::onKillFocus(wxFocusEvent& event)
{
    focused = false;
    Refresh();
    event.Skip();
}

void ZtCheckBox::onMotion(wxMouseEvent& event)
{
    const wxRect area(GetScreenPosition(), GetSize());
    setMouseOver(area.Contains(wxGetMousePosition()));
    event.Skip();
}

void ZtCheckBox::onLeave(wxMouseEvent& event)
{
    const wxRect area(GetScreenPosition(), GetSize());
    // Moving onto the label or another child also raises a leave event for the panel. Testing the
    // pointer against the whole screen rectangle keeps the hover on in that case.
    setMouseOver(area.Contains(wxGetMousePosition()));
    event.Skip();
}

void ZtCheckBox::onSize(wxSizeEvent& event)
{
    // Layout runs first so that the box and gap have their sizes when the label's share is
    // computed: 200 pixels less a 14-pixel box and a 6-pixel gap leave 180. At zero or less the
    // label is left alone.
    Layout();
    const int width = event.GetSize().x - box->GetSize().x - gapPanel->GetSize().x;
    if (width > 0) {
        if (wrap) {
            // From the caller's text each time, so a wider panel gets longer lines again.
            label->SetLabel(labelText);
            label->Wrap(width);
        }
        // Keeps the height that wrapping gave and widens the label to its full share, so clicks to
        // the right of the text still reach it.
        label->SetSize(width, label->GetSize().y);
    }
    event.Skip();
}

wxColour ZtCheckBox::currentFrameColour() const
{
    wxColour colour = borderClr;
    // Focus comes before hover, but a state without a valid colour is passed over: a focused box
    // with only a hover colour uses that one under the pointer. With no colour at all the frame
    // takes the plain background.
    if (focused && borderClrFocused.IsOk())
        colour = borderClrFocused;
    else if (mouseOver && borderClrHovered.IsOk())
        colour = borderClrHovered;
    return colour.IsOk() ? colour : backgroundClr;
}

wxColour ZtCheckBox::currentFillColour() const
{
    return backgroundClrHovered.IsOk() && mouseOver ? backgroundClrHovered : backgroundClr;
}

void ZtCheckBox::draw(wxDC& dc)
{
    const wxSize size = GetSize();
    const wxColour frame = currentFrameColour();
    dc.SetPen(wxPen(frame, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, 0, size.x, size.y);
    const wxColour fill = currentFillColour();
    const int b = borderWidth;
    dc.SetPen(wxPen(fill, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(fill, wxBRUSHSTYLE_SOLID));
    // Drawn after the frame, so `borderWidth` decides whether it shows: the default 0 paints over
    // it, while 1 leaves it visible around a 198 x 18 fill in a 200 x 20 panel.
    dc.DrawRectangle(b, b, size.x - 2 * b, size.y - 2 * b);
}

void ZtCheckBox::onPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    draw(dc);
}
