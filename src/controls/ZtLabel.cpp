#include "controls/ZtLabel.h"

#include "core/PreferenceKeys.h"
#include "core/Fonts.h"
#include "controls/GuiUtils.h"

#include <gtk/gtk.h>
#include <wx/tokenzr.h>

wxBEGIN_EVENT_TABLE(ZtLabel, wxStaticText)
    EVT_SIZE(ZtLabel::onSize)
wxEND_EVENT_TABLE()

ZtLabel::ZtLabel(wxWindow* parent, wxString text, wxSize, bool cut, long style)
    : wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, style,
                   wxASCII_STR(wxStaticTextNameStr)),
      fullLabel(text),
      cutToWidth(cut)
{
    SetFont(Fonts::STANDARD_FONT.IsOk() ? Fonts::STANDARD_FONT : *wxNORMAL_FONT);
    SetForegroundColour(COLOUR_39);
    Refresh(true);
    fitLabelText();
}

ZtLabel::~ZtLabel() = default;

void ZtLabel::SetLabel(const wxString& text)
{
    // Showing nothing first makes the fit below always see a change, so the new text
    // is always shown (and a cut-mode label without tooltip gets one).
    wxStaticText::SetLabel(wxString());
    fullLabel = text;
    fitLabelText();
}

void ZtLabel::fitLabelText()
{
    if (fitting)
        return;
    fitting = true;
    if (cutToWidth) {
        wxMemoryDC* dc = GuiUtils::getNullDC();
        dc->SetFont(GetFont());
        wxSize used;
        const wxString shown =
            GuiUtils::cutStringToLength(*dc, fullLabel, GetSize().x, used, false);
        if (shown != wxStaticText::GetLabel()) {
            if (!GetToolTip())
                SetToolTip(fullLabel);
            wxStaticText::SetLabel(shown);
        }
    } else if (wxStaticText::GetLabel() != fullLabel) {
        wxStaticText::SetLabel(fullLabel);
    }
    fitting = false;
}

int ZtLabel::wrappedTextHeight(int width) const
{
    GtkWidget* widget = static_cast<GtkWidget*>(GetHandle());
    if (width > 0 && widget && GTK_IS_LABEL(widget)) {
        // Ask the label's own text layout (its font, wrap mode and mnemonic-stripped
        // text) how tall it is at this width.
        PangoLayout* layout = pango_layout_copy(gtk_label_get_layout(GTK_LABEL(widget)));
        pango_layout_set_width(layout, width * PANGO_SCALE);
        pango_layout_set_wrap(layout, gtk_label_get_line_wrap_mode(GTK_LABEL(widget)));
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_NONE);
        int textWidth = 0, textHeight = 0;
        pango_layout_get_pixel_size(layout, &textWidth, &textHeight);
        g_object_unref(layout);
        return textHeight;
    }

    // Without a native label: every explicit line counts, and each line takes as many
    // rows as its width needs.
    wxMemoryDC* dc = GuiUtils::getNullDC();
    dc->SetFont(GetFont());
    const int lineHeight = dc->GetCharHeight();
    int lines = 0;
    wxStringTokenizer paragraphs(fullLabel, "\n", wxTOKEN_RET_EMPTY_ALL);
    do {
        const wxString paragraph = paragraphs.GetNextToken();
        const int paragraphWidth = dc->GetTextExtent(paragraph).x;
        lines += width > 0 ? paragraphWidth / width + 1 : 1;
    } while (paragraphs.HasMoreTokens());
    return lines * lineHeight;
}

void ZtLabel::refreshHeight()
{
    if (cutToWidth)
        return;
    const wxSize size = GetSize();
    if (size.x <= 0)
        return;
    const int height = wrappedTextHeight(size.x);
    if (height != size.y)
        SetMinSize(wxSize(-1, height));
}

bool ZtLabel::Enable(bool enable)
{
    SetForegroundColour(enable ? COLOUR_39 : COLOUR_48);
    Refresh();
    return enable;
}

void ZtLabel::onSize(wxSizeEvent&)
{
    fitLabelText();
    if (fixSize && !cutToWidth)
        refreshHeight();
}
