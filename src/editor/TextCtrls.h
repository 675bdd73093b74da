// The formatting bar as the editors see it: the bar shows the font at the caret and the
// editor reads back the chosen font and colour. The bar itself (face and size drop-downs,
// bold/italic/underline toggles, colour button) is built elsewhere and implements this;
// editors take a null bar and then leave out everything that concerns it.
#pragma once

#include <functional>

#include <wx/colour.h>
#include <wx/event.h>
#include <wx/font.h>

class wxRichTextAttr;
class wxWindow;

// Ids of the bar's controls, carried by the command events it routes to its client.
constexpr int FORMAT_FACE_ID = 229;
constexpr int FORMAT_BOLD_ID = 230;
constexpr int FORMAT_ITALIC_ID = 231;
constexpr int FORMAT_UNDERLINE_ID = 232;
constexpr int FORMAT_SIZE_ID = 233;
constexpr int FORMAT_COLOUR_BUTTON_ID = 234;
constexpr int FORMAT_COLOUR_CHOSEN_ID = 235;

class TextCtrls {
 public:
  using Handler = std::function<void(wxCommandEvent&)>;
  virtual ~TextCtrls() = default;

  // Routes the bar's control events to one client at a time (the editor with the focus).
  virtual void setHandler(wxWindow* client, Handler handler) = 0;
  virtual void setFont(const wxFont& font) = 0;
  // Shows a style's face, size, weight, slant, underline and colour where it has them.
  virtual void setFont(const wxRichTextAttr& style) = 0;
  virtual wxFont getFont() const = 0;
  virtual wxColour getColour() const = 0;
  virtual void toggleBold() = 0;
  virtual void toggleItalic() = 0;
  virtual void toggleUnderline() = 0;
};
