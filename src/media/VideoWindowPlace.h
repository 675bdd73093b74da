// The media window's place and size as the user left them, in the text form stored under
// "VIDEO_WINDOW" in the main preferences: "x,y,width,height", the outer top-left corner
// (frame included) and the size of the window's inside. Display-free rules, so that the
// media window only measures and moves.
#pragma once

#include <optional>
#include <vector>
#include <wx/gdicmn.h>
#include <wx/string.h>

namespace VideoWindowPlace {

// The smallest part of the window that must lie on one screen for the stored place to be
// used: enough to see it and take it by its title bar.
constexpr int MIN_VISIBLE = 50;
// The smallest video window worth keeping: a smaller one (a size caught before the window
// had its real one) is neither stored nor restored; the window opens at its default place.
constexpr int MIN_WIDTH = 160;
constexpr int MIN_HEIGHT = 90;

bool isUsableSize(const wxSize& size);
wxString toText(const wxRect& place);
// The stored place, or none when the text is empty, malformed or names a size below the
// usable minimum.
std::optional<wxRect> fromText(const wxString& text);
// Whether at least MIN_VISIBLE × MIN_VISIBLE pixels of the place lie on one of the screens.
bool isOnAScreen(const wxRect& place, const std::vector<wxRect>& screens);

}  // namespace VideoWindowPlace
