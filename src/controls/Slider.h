// The program's painted horizontal slider: a thin track, optional ticks and a round
// thumb. Holds a value in a range, optionally limited to a highest value the user may
// reach and snapped to its ticks. User changes (press, drag steps) and setValue with
// notification queue SLIDER_CHANGED to the parent. A drag that starts on the slider
// follows the pointer anywhere in the application until the left button is released
// (through the global event catchers). Subclasses change the track, the background and
// the notification through the virtual operations. Owned by its parent window.
#pragma once

#include "core/GlobalEventCatcher.h"
#include "controls/MouseSavePanel.h"

#include <vector>
#include <wx/bitmap.h>
#include <wx/event.h>

// Queued to the slider's parent: id = the slider's id, string "Value changed by User",
// extra long = the value.
wxDECLARE_EVENT(SLIDER_CHANGED, wxCommandEvent);

class Slider : public MouseSavePanel, public GlobalEventCatcher {
public:
    // Radius of the thumb; the default track is inset by it at both ends.
    static constexpr int KNOB_RADIUS = 8;

    Slider(int id, wxWindow* parent, const wxPoint& pos, const wxSize& size, bool snapToTicks);
    ~Slider() override;

    // Does not clamp the value; the next change does.
    void setRange(long min, long max);
    long getMinValue() const { return minValue; }
    long getMaxValue() const { return maxValue; }
    // Highest value the user may reach; below the minimum it means no limit.
    void setMaxUserVal(long limit) { maxUserVal = limit; }
    long getMaxUserVal() const { return maxUserVal; }
    void addTick(long tick) { ticks.push_back(tick); }
    const std::vector<long>& getTicks() const { return ticks; }
    bool isSnapToTicks() const { return snapToTicks; }

    long getValue() const { return value; }
    // Clamps the stored value to the range and the user limit.
    void validate();
    // The value for an x position on the track, not clamped.
    long getValFromPos(int x);
    // Sets the value for an x position, with snapping or tick magnetism; no notification.
    void setValFromPos(int x);
    // The tick nearest to v (the earlier one on a tie); v itself without ticks.
    long nearestTick(long v) const;

    // Paints the slider now.
    void redraw();
    // Paints the whole slider into `dc` through an off-screen buffer.
    void paint(wxDC& dc);

    virtual void notifyUserEvent();
    virtual wxRect getSliderRect();
    virtual void drawBackground(wxDC& dc);
    virtual void setValue(long value, bool notify);
    bool handleEvent(wxEvent& event) override;

protected:
    void onPaint(wxPaintEvent& event);
    void onClick(wxMouseEvent& event);
    void onMotion(wxMouseEvent& event);
    void onLeave(wxMouseEvent& event);

    wxBitmap thumb;
    long minValue = 0;
    long maxValue = 0;
    long value = 0;
    bool snapToTicks;
    std::vector<long> ticks;
    long maxUserVal = -1;

private:
    long clampValue(long candidate) const;
    void followPointer(wxMouseEvent& event);

    wxDECLARE_EVENT_TABLE();
};
