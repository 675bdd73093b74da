// The toolkit's static text. Keeps the full text it was given and shows it either cut
// to the label's width with "..." (the full text then becomes the tooltip) or whole and
// wrapped at the label's width, optionally keeping its minimum height equal to the
// wrapped text. Enable only recolours the text. Owned by its parent window.
#pragma once

#include <wx/stattext.h>

class ZtLabel : public wxStaticText {
public:
    // `size` is accepted for the callers' sake and ignored: the label starts at the best
    // size of its text.
    ZtLabel(wxWindow* parent, wxString text, wxSize size = wxDefaultSize, bool cut = false,
            long style = 0);
    ~ZtLabel() override;

    // Stores the full text and shows it (cut or whole, as the mode says).
    void SetLabel(const wxString& text) override;
    // The full text, never the shortened form.
    wxString getLabel() const { return fullLabel; }
    bool isCutToWidth() const { return cutToWidth; }

    // With fix on, a full-mode label recomputes its minimum height at every resize.
    void setFixSize(bool fix) { fixSize = fix; }
    void fitLabelText();
    void refreshHeight();

    // Recolours the text only (white, or light grey for false); the window stays
    // enabled. Returns the argument.
    bool Enable(bool enable = true) override;

    // Height in pixels of the full text wrapped at `width`, explicit line breaks included.
    int wrappedTextHeight(int width) const;

private:
    void onSize(wxSizeEvent& event);

    wxString fullLabel;
    bool cutToWidth;
    bool fitting = false;
    bool fixSize = false;

    wxDECLARE_EVENT_TABLE();
};
