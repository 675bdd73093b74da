// Static helpers of the controls toolkit: text measuring outside paint handlers,
// shortening and word-wrapping texts, colour shades, window-tree wiring and ancestry
// tests, display centres, focus stepping and Alt+numpad character entry. No instances;
// the only state is the shared measuring context. User-interface thread only.
#pragma once

#include <list>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/window.h>

class GuiUtils {
public:
    GuiUtils() = delete;

    // A memory context (50 x 50 bitmap of the screen's depth) for measuring text outside
    // paint handlers. Made on first use, never freed; its font is whatever the last
    // caller selected.
    static wxMemoryDC* getNullDC();

    // Lays out `levels` ancestors above the window's parent (never a top-level window),
    // then refreshes the ancestor reached. levels <= 0 only refreshes the parent.
    static void ReLayoutParent(wxWindow* window, int levels);

    // True when `window` is `ancestor` or lies inside it (following GetParent).
    static bool isChildOf(wxWindow* ancestor, wxWindow* window);

    // Connects the handler, with `sink` as receiver, on `root` and every window below it
    // as they are now (depth first, parent before children).
    static void connectRecursive(wxWindow* sink, wxWindow* root, int id, wxEventType eventType,
                                 wxObjectEventFunction handler);

    // The text shortened with "..." so that it fits `maxWidth` in the context's font;
    // keepEnd cuts the start instead of the end. `size` receives the result's width and
    // the context's character height.
    static wxString cutStringToLength(wxDC& dc, const wxString& text, int maxWidth, wxSize& size,
                                      bool keepEnd);

    // Draws the text word-wrapped into the rectangle's width (its height does not limit
    // the drawing) and returns the size used. Each line is drawn as one string, so the
    // text system puts its words in visual order; the lines of a right-to-left text are
    // aligned to the rectangle's right edge.
    static wxSize renderStringToRect(wxDC* dc, const wxRect& rect, const wxString& text);

    // The writing direction of a text, decided by its first strong character (a letter
    // or a direction mark), as the text system decides it when it lays the text out.
    enum { TEXT_NEUTRAL = -1, TEXT_LEFT_TO_RIGHT = 0, TEXT_RIGHT_TO_LEFT = 1 };
    static int textDirection(const wxString& text);

    // Each channel moved by `amount`, kept inside 0..255; alpha 255.
    static wxColour makeDarker(const wxColour& colour, int amount);
    static wxColour makeLighter(const wxColour& colour, int amount);

    // Euclidean distance, truncated toward zero.
    static int getDistance(wxPoint a, wxPoint b);

    // The decimal number spelled by the numeric-keypad digit codes in the list (other
    // codes skipped); 0 without digits, 2147483647 when it would be larger. The list is
    // not changed.
    static int getKeyCodeOfNumpadCombination(std::list<int>& keyCodes);
    // The character whose code point the keypad digits spell, or "" (0 or beyond
    // U+10FFFF). Always empties the list.
    static wxString getUnicodeChar(std::list<int>& keyCodes);

    // Moves the focus to the entry after (before) the one holding the focus, wrapping;
    // to the first (last) entry when none holds it.
    static void navigateFocus(wxWindowList* windows, bool forward);

    // Key emulation is not available on this platform; does nothing.
    static void emulateKey(int keyCode);

    // Centre of the primary display, or of the display under the pointer.
    static wxPoint getDisplayCentre(bool primary);
    // Top-left position that centres a window of `size` on that display.
    static wxPoint getDisplayCentre(wxSize size, bool primary);

    // True when the window and all its ancestors up to the top level are shown.
    static bool isHierarchicalVisible(wxWindow* window);

    // The window itself or its nearest ancestor that is a T; with visibleOnly the walk
    // gives up at the first hidden window. Null when none.
    template <class T>
    static T* getNearestWindow(wxWindow* window, bool visibleOnly)
    {
        for (wxWindow* w = window; w; w = w->GetParent()) {
            if (visibleOnly && !w->IsShown())
                return nullptr;
            if (T* found = dynamic_cast<T*>(w))
                return found;
        }
        return nullptr;
    }

private:
    static wxMemoryDC* nullDC;
};
