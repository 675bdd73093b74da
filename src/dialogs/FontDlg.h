// The font popup: a shaped popup with an arrow tip at the top that hosts the compact
// formatting bar of the editor (face and size lists, bold, italic, underline, colour) on
// a dark strip inside a white frame. The program shares one instance (getInstance, child
// of the main window); the speaker rows load their font into the hosted bar (getCtrl),
// connect their handler to it, place the popup under their font button and show it.
//
// The bar belongs to the editor: the popup builds, lays out and lets go of it through
// the BarHooks that the editor installs at start-up. Without them the popup shows an
// empty strip. The popup owns the bar object and deletes it when it dies; the bar's
// windows are children of the strip.
#pragma once

#include "dialogs/ZtShapedDialog.h"

#include <functional>

class TextCtrls;
class wxPanel;
class wxSizer;

class FontDlg : public ZtShapedDialog {
public:
    static constexpr int ID = 106;
    static wxSize defaultSize() { return wxSize(246, 45); }

    // What the popup needs of the formatting bar it hosts.
    struct BarHooks {
        // A new bar in its compact form, its controls children of `parent`
        // (TextCtrls::createCtrls2).
        std::function<TextCtrls*(wxWindow* parent)> create;
        // The bar's horizontal sizer with its controls (TextCtrls::getSizer).
        std::function<wxSizer*(TextCtrls*)> getSizer;
        // Disconnects the bar from its current owner (TextCtrls::unsetHandler).
        std::function<void(TextCtrls*)> unsetHandler;
        // Frees the bar object (not its windows).
        std::function<void(TextCtrls*)> release;
    };
    static void setBarHooks(BarHooks hooks);

    FontDlg(wxWindow* parent, wxPoint point);
    ~FontDlg() override;

    // The shared popup, a child of the main window, made on first use (and made again
    // should the main window have taken the last one with it).
    static FontDlg* getInstance();
    // A popup of its own for the caller, who owns it.
    static FontDlg* createFontDlg(wxWindow* parent, wxPoint point);

    // The hosted bar; null while no bar hooks are installed.
    TextCtrls* getCtrl() const { return ctrl; }
    // The dark strip that carries the bar.
    wxPanel* getStrip() const { return strip; }

    // Puts the arrow tip (the horizontal centre) at p.x and the top at p.y.
    void SetPosition(const wxPoint& p) override;
    using ZtDialog::SetPosition;
    void onPaint(wxPaintEvent& event) override;
    void drawBG(wxDC& dc) override;

private:
    void onErase(wxEraseEvent& event);

    TextCtrls* ctrl = nullptr;
    wxPanel* strip = nullptr;

    wxDECLARE_EVENT_TABLE();
};
