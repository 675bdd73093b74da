// Tool-bar button: shows one of up to three bitmaps and, on request, a small mnemonic
// badge. Can be a toggle, can repeat its click every 40 ms while held, and keeps an
// enabled flag of its own (the window itself stays enabled). Clicks queue a
// button-clicked command event with the button's id to the parent. Takes no keyboard
// input. Owned by its parent; owns its normal and highlight bitmaps.
#pragma once

#include "controls/MouseSavePanel.h"

#include <memory>
#include <wx/bitmap.h>
#include <wx/timer.h>

class BitmapButton : public MouseSavePanel {
public:
    static constexpr int REPEAT_PERIOD_MS = 40;

    // Takes ownership of both bitmaps (highlight may be null). The button is exactly as
    // large as `bitmap`; the `size` argument is ignored.
    BitmapButton(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, wxBitmap* bitmap,
                 wxBitmap* highlight, bool toggle, bool autoRepeat);
    ~BitmapButton() override;

    void setSelected(bool selected);
    bool isSelected() const { return selected; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled; }
    // Not owned: the caller keeps it alive and frees it.
    void setDisabledBitmap(wxBitmap* bitmap);
    // "" removes the badge.
    void setMnemonic(wxString text);
    wxString getMnemonic() const { return mnemonic; }

    bool isHovered() const { return hovered; }
    bool isRepeating() const { return repeatTimer->IsRunning(); }

    // Paints the whole button into `dc`.
    void draw(wxDC& dc);

protected:
    wxSize DoGetBestSize() const override;

    void onPaint(wxPaintEvent& event);
    void onEnter(wxMouseEvent& event);
    void onLeave(wxMouseEvent& event);
    void onTimer(wxTimerEvent& event);
    void onClickDown(wxMouseEvent& event);
    void onClick(wxMouseEvent& event);

private:
    void queueClick();

    bool hovered = false;
    std::unique_ptr<wxBitmap> bitmap;
    std::unique_ptr<wxBitmap> highlightBitmap;
    wxBitmap* disabledBitmap = nullptr;
    bool toggle;
    bool selected = false;
    bool enabled = true;
    bool autoRepeat;
    std::unique_ptr<wxTimer> repeatTimer;
    wxString mnemonic;

    wxDECLARE_EVENT_TABLE();
};
