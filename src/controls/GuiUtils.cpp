/*
 * Measures, shortens and wraps text, walks window trees, and does small sums on colours, key codes
 * and display positions. Wrapping first cuts the text into tokens, then fills lines greedily, with
 * textDirection() choosing the aligned edge and any direction mark. Ancestry and visibility are
 * found by climbing through parents, while event handlers are connected by descending through
 * children. Only the measuring context outlives a call.
 */
#include "controls/GuiUtils.h"

#include "core/TextConversionsUtf8.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include <glib.h>
#include <wx/bitmap.h>
#include <wx/display.h>
#include <wx/utils.h>

wxMemoryDC* GuiUtils::nullDC = nullptr;

wxMemoryDC* GuiUtils::getNullDC()
{
    if (!nullDC) {
        // Lives until the process ends, like the context that holds it selected; a
        // bitmap must be selected for the context to measure text in a real font.
        auto* measuringBitmap = new wxBitmap(50, 50);
        nullDC = new wxMemoryDC();
        nullDC->SelectObject(*measuringBitmap);
    }
    return nullDC;
}

void GuiUtils::ReLayoutParent(wxWindow* window, int levels)
{
    if (!window)
        return;
    wxWindow* current = window->GetParent();
    if (!current)
        return;
    // With levels = 1 the parent is laid out and the grandparent refreshed. The top-level test
    // comes before Layout(), so a top-level window is refreshed but not laid out here.
    for (int i = 0; i < levels; ++i) {
        wxWindow* next = current->GetParent();
        if (!next || current->IsTopLevel())
            break;
        current->Layout();
        current = next;
    }
    current->Refresh(true);
}

bool GuiUtils::isChildOf(wxWindow* ancestor, wxWindow* window)
{
    if (!ancestor || !window)
        return false;
    // The climb does not stop at top-level windows, so a control in a dialog also counts as inside
    // the window that is the dialog's parent.
    for (wxWindow* w = window; w; w = w->GetParent()) {
        if (w == ancestor)
            return true;
    }
    return false;
}

void GuiUtils::connectRecursive(wxWindow* sink, wxWindow* root, int id, wxEventType eventType,
                                wxObjectEventFunction handler)
{
    if (!root)
        return;
    // wxID_ANY as the last id means no range: only `id` itself matches, or every id when `id` is
    // wxID_ANY too.
    root->Connect(id, wxID_ANY, eventType, handler, nullptr, sink);
    for (wxWindow* child : root->GetChildren())
        connectRecursive(sink, child, id, eventType, handler);
}

wxString GuiUtils::cutStringToLength(wxDC& dc, const wxString& text, int maxWidth, wxSize& size,
                                     bool keepEnd)
{
    const int charHeight = dc.GetCharHeight();
    if (text.empty()) {
        size = wxSize(0, charHeight);
        return wxString();
    }

    wxArrayInt widths;  // widths[k] = width of the first k + 1 characters
    dc.GetPartialTextExtents(text, widths);
    const int length = static_cast<int>(text.length());
    if (static_cast<int>(widths.size()) != length) {
        // The toolkit could not measure per character; measure prefixes one by one.
        widths.clear();
        for (int k = 1; k <= length; ++k)
            widths.push_back(dc.GetTextExtent(text.Left(k)).x);
    }
    const int fullWidth = widths[length - 1];
    const int ellipsisWidth = dc.GetTextExtent("...").x;

    // A single character comes back whole even when it is too wide. Past this point the length is
    // at least 2, so both loops below run at least once.
    if (fullWidth <= maxWidth || length == 1) {
        size = wxSize(fullWidth, charHeight);
        return text;
    }

    wxString result;
    if (!keepEnd) {
        // Finds the longest prefix that leaves room for the dots. With six characters of 10
        // pixels, dots of 12 and maxWidth 45, three fit (30 + 12 = 42) and four do not (52). If
        // none fits, the result is the dots alone.
        int keep = 0;
        for (int k = 1; k <= length - 1; ++k) {
            if (widths[k - 1] + ellipsisWidth <= maxWidth)
                keep = k;
        }
        result = text.Left(keep) + "...";
    } else {
        // Starts at 1, so the last character is kept even when it does not fit beside the dots.
        int keep = 1;
        for (int k = 1; k <= length - 1; ++k) {
            // The last k characters are as wide as the whole minus the first length - k. With six
            // characters of 10 pixels and k = 2 that is 60 - widths[3] = 60 - 40 = 20. Stopping at
            // k = length - 1 keeps the index from going below 0.
            const int suffixWidth = fullWidth - widths[length - k - 1];
            if (suffixWidth + ellipsisWidth <= maxWidth)
                keep = k;
        }
        result = "..." + text.Right(keep);
    }
    // Measured again as one string, because kerning can make the joined text differ from the sum
    // of its parts.
    size = wxSize(dc.GetTextExtent(result).x, charHeight);
    return result;
}

namespace {

bool isWrapDelimiter(wxUniChar c)
{
    switch (c.GetValue()) {
    case ' ': case '.': case ',': case ';': case ':': case '/': case '-': case '\\':
    case '\t': case '\r': case '\n':
        return true;
    default:
        return false;
    }
}

// Line breaks are ordinary delimiters here; drawing or measuring them would start a
// second line inside the toolkit's text routines.
wxString withoutLineBreaks(const wxString& token)
{
    wxString out;
    for (wxUniChar c : token) {
        if (c != '\r' && c != '\n')
            out += c;
    }
    return out;
}

}  // namespace

wxSize GuiUtils::renderStringToRect(wxDC* dc, const wxRect& rect, const wxString& text)
{
    // Each token keeps its delimiter at its end, so a line can break after it but not before:
    // "ab-cd ef" gives "ab-", "cd " and "ef".
    std::vector<wxString> tokens;
    wxString current;
    for (wxUniChar c : text) {
        current += c;
        if (isWrapDelimiter(c)) {
            tokens.push_back(withoutLineBreaks(current));
            current.clear();
        }
    }
    if (!current.empty())
        tokens.push_back(withoutLineBreaks(current));

    // The text system orders a string by its first strong character, so each line is
    // drawn and measured as one string (never word by word), led by a direction mark
    // where its own first strong character would give it the other direction than the
    // whole text. Lines of a right-to-left text end at the right edge.
    const int direction = textDirection(text);
    const bool rightToLeft = direction == TEXT_RIGHT_TO_LEFT;
    const wxString mark(wxUniChar(rightToLeft ? 0x200F : 0x200E));
    auto shaped = [&](const wxString& line) {
        return textDirection(line) == direction || direction == TEXT_NEUTRAL ? line : mark + line;
    };
    auto measure = [&](const wxString& line, wxCoord* w, wxCoord* h) {
        dc->GetTextExtent(shaped(line), w, h);
    };

    const int maxWidth = rect.width;
    int y = 0, lineHeight = 0, used = 0;
    wxString line;
    int lineWidth = 0;
    auto drawLine = [&](const wxString& piece, int width) {
        if (piece.empty())
            return;
        const int x = rightToLeft ? maxWidth - width : 0;
        dc->DrawText(shaped(piece), rect.x + x, rect.y + y);
    };
    auto newLine = [&]() {
        drawLine(line, lineWidth);
        line.clear();
        lineWidth = 0;
        y += lineHeight;
    };

    bool lineFull = false;
    for (const wxString& token : tokens) {
        // The last piece of an overlong token is drawn without moving down. The step waits for a
        // further token, so that a text ending there does not count an empty line in the returned
        // height.
        if (lineFull) {
            y += lineHeight;
            lineFull = false;
        }
        wxCoord w = 0, h = 0;
        measure(token, &w, &h);
        // The height only grows, so every step down uses the tallest token met so far, including
        // the one about to be placed.
        lineHeight = std::max<int>(lineHeight, h);

        // Line and token are measured together, since joined letters and kerning can make the sum
        // of two widths wrong.
        wxCoord together = w, ignored = 0;
        if (!line.empty())
            measure(line + token, &together, &ignored);
        if (together <= maxWidth) {
            line += token;
            lineWidth = together;
            used = std::max(used, lineWidth);
        } else if (w <= maxWidth) {
            newLine();
            line = token;
            lineWidth = w;
            used = std::max(used, lineWidth);
        } else {
            // The token is wider than a whole line: it starts on a fresh line and is cut between
            // characters.
            if (!line.empty())
                newLine();
            wxString rest = token;
            while (true) {
                wxArrayInt widths;
                dc->GetPartialTextExtents(rest, widths);
                // The widths are cumulative, so this counts the leading characters that fit. With
                // widths 10, 20, 30, 40 and maxWidth 25 it stops at 2; those two are drawn, and
                // the other two go round again as the new rest.
                size_t fitting = 0;
                while (fitting < widths.size() && widths[fitting] <= maxWidth)
                    ++fitting;
                wxCoord pieceWidth = 0, pieceHeight = 0;
                // Either the rest fits, or not even its first character does. In the second case
                // it is drawn whole and sticks out, because cutting off zero characters would
                // repeat forever.
                if (fitting == 0 || fitting >= rest.length()) {
                    measure(rest, &pieceWidth, &pieceHeight);
                    drawLine(rest, pieceWidth);
                    break;
                }
                measure(rest.Left(fitting), &pieceWidth, &pieceHeight);
                drawLine(rest.Left(fitting), pieceWidth);
                y += lineHeight;
                rest = rest.Mid(fitting);
            }
            // A split token counts as filling the full width, even if its pieces are a little
            // narrower.
            used = maxWidth;
            lineFull = true;
        }
    }
    drawLine(line, lineWidth);
    // y is the top of the last line, so that line's own height is still to be added.
    return wxSize(std::min(used, maxWidth), y + lineHeight);
}

int GuiUtils::textDirection(const wxString& text)
{
    // The right-to-left ranges must be tested before the general letter test, which is also true
    // for Hebrew and Arabic letters and would report them as left to right.
    for (wxUniChar c : text) {
        const wxUint32 u = c.GetValue();
        // Hebrew, Arabic, Syriac, Thaana, N'Ko, Samaritan, Mandaic and the Arabic
        // supplements; their presentation forms; the historic right-to-left scripts and
        // Arabic mathematical letters of the supplementary planes; the right-to-left mark
        // and the embedding and override controls.
        if ((u >= 0x0590 && u <= 0x08FF) || (u >= 0xFB1D && u <= 0xFDFF) ||
            (u >= 0xFE70 && u <= 0xFEFF) || (u >= 0x10800 && u <= 0x10FFF) ||
            (u >= 0x1E800 && u <= 0x1EFFF) || u == 0x200F || u == 0x202B || u == 0x202E)
            return TEXT_RIGHT_TO_LEFT;
        if (u == 0x200E || u == 0x202A || u == 0x202D)
            return TEXT_LEFT_TO_RIGHT;
        // Any other letter is written left to right; digits, punctuation, blanks and
        // marks are weak and decide nothing.
        if (g_unichar_isalpha(static_cast<gunichar>(u)))
            return TEXT_LEFT_TO_RIGHT;
    }
    return TEXT_NEUTRAL;
}

wxColour GuiUtils::makeDarker(const wxColour& colour, int amount)
{
    // The sum is done in int and clamped before narrowing, so it cannot wrap: 10 darkened by 30
    // gives 0, not 236. A negative amount lightens: 250 with -20 gives 255.
    auto channel = [amount](int value) { return static_cast<unsigned char>(std::clamp(value - amount, 0, 255)); };
    return wxColour(channel(colour.Red()), channel(colour.Green()), channel(colour.Blue()), 255);
}

wxColour GuiUtils::makeLighter(const wxColour& colour, int amount)
{
    return makeDarker(colour, -amount);
}

int GuiUtils::getDistance(wxPoint a, wxPoint b)
{
    // Converted before subtracting, so that coordinates far apart cannot overflow an int.
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

int GuiUtils::getKeyCodeOfNumpadCombination(std::list<int>& keyCodes)
{
    // Codes for 6 and 5 give 6, then 65. The wider type holds the step that passes the limit: the
    // number is at most INT_MAX before it is multiplied by ten, and the test follows at once.
    long long number = 0;
    for (int code : keyCodes) {
        if (code < WXK_NUMPAD0 || code > WXK_NUMPAD9)
            continue;
        number = number * 10 + (code - WXK_NUMPAD0);
        if (number > INT_MAX)
            return INT_MAX;
    }
    return static_cast<int>(number);
}

wxString GuiUtils::getUnicodeChar(std::list<int>& keyCodes)
{
    const int codePoint = getKeyCodeOfNumpadCombination(keyCodes);
    keyCodes.clear();
    if (codePoint <= 0)
        return wxString();
    return wxString::FromUTF8(encode_utf8(codePoint));
}

void GuiUtils::navigateFocus(wxWindowList* windows, bool forward)
{
    if (!windows || windows->empty())
        return;
    std::vector<wxWindow*> entries(windows->begin(), windows->end());
    const int count = static_cast<int>(entries.size());
    wxWindow* focus = wxWindow::FindFocus();

    int found = -1;
    // Where entries nest, several can contain the focus. Scanning in the direction of travel picks
    // the first of them when going forward and the last when going back.
    for (int n = 0; n < count && found < 0; ++n) {
        const int i = forward ? n : count - 1 - n;
        if (focus && isChildOf(entries[i], focus))
            found = i;
    }
    int target;
    if (found < 0)
        target = forward ? 0 : count - 1;
    else
        target = forward ? (found + 1) % count : (found - 1 + count) % count;
    // Null entries match no focus above; when one is the target, the focus stays where it is.
    if (entries[target])
        entries[target]->SetFocus();
}

void GuiUtils::emulateKey(int)
{
}

wxPoint GuiUtils::getDisplayCentre(bool primary)
{
    const unsigned count = wxDisplay::GetCount();
    int index = wxNOT_FOUND;
    if (primary) {
        for (unsigned i = 0; i < count; ++i) {
            // Set before the test, so if no display reports itself as primary the last one is
            // used. With no display at all the index stays wxNOT_FOUND and the result is (0, 0).
            index = static_cast<int>(i);
            if (wxDisplay(i).IsPrimary())
                break;
        }
    } else {
        index = wxDisplay::GetFromPoint(wxGetMousePosition());
        // The pointer may lie in a gap between displays: use the primary one then.
        if (index == wxNOT_FOUND)
            return getDisplayCentre(true);
    }
    if (index == wxNOT_FOUND)
        return wxPoint(0, 0);
    const wxRect geometry = wxDisplay(static_cast<unsigned>(index)).GetGeometry();
    // The origin counts because displays share one coordinate space: one starting at x = 1920 and
    // 1280 wide has its centre at 2560.
    return wxPoint(geometry.x + geometry.width / 2, geometry.y + geometry.height / 2);
}

wxPoint GuiUtils::getDisplayCentre(wxSize size, bool primary)
{
    const wxPoint centre = getDisplayCentre(primary);
    // A window of 800 x 600 centred on (960, 540) goes to (560, 240). One larger than the display
    // starts beyond its top-left corner.
    return wxPoint(centre.x - size.x / 2, centre.y - size.y / 2);
}

bool GuiUtils::isHierarchicalVisible(wxWindow* window)
{
    for (wxWindow* w = window; w; w = w->GetParent()) {
        if (!w->IsShown())
            return false;
        // Tested after IsShown(), so the top-level window itself must be shown, but a hidden
        // parent of a dialog does not matter.
        if (w->IsTopLevel())
            break;
    }
    return window != nullptr;
}
