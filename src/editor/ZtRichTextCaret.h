// The editors' own caret: a bar painted by the editor as the last step of its paint
// handler, only while the editor has the keyboard focus (the toolkit takes it away when
// the program loses the focus too), blinking every 500 ms through its own timer, which
// repaints only the caret rectangle. Created and installed by ZtRichTextCtrl, owned by
// the window from then on.
#pragma once

#include <wx/caret.h>
#include <wx/colour.h>
#include <wx/timer.h>

class wxDC;
class ZtRichTextCaret;
class ZtRichTextCtrl;

class ZtRichTextCaretTimer : public wxTimer {
 public:
  explicit ZtRichTextCaretTimer(ZtRichTextCaret* caret) : caret(caret) {}
  void Notify() override;

 private:
  ZtRichTextCaret* caret;
};

class ZtRichTextCaret : public wxCaret {
 public:
  ZtRichTextCaret(wxWindow* window, int width, int height);
  ~ZtRichTextCaret() override;

  void Init();
  void setOwner(ZtRichTextCtrl* editor) { owner = editor; }
  void setColour(const wxColour& clr) { colour = clr; }
  const wxColour& getColour() const { return colour; }

  // Draws the caret into the owner's prepared (scrolled) paint context while the editor
  // has the focus and the caret is visible and in the visible blink phase.
  void DoDraw(wxDC* dc);
  // Repaints the caret rectangle of the owner without erasing.
  void Refresh();
  // One blink.
  void Notify();

  bool isFocused() const { return focused; }
  bool isBlinkOn() const { return blinkOn; }
  bool isHiddenByScroll() const { return hiddenByScroll; }
  void setHiddenByScroll(bool hidden) { hiddenByScroll = hidden; }
  bool isTimerRunning() const { return timer.IsRunning(); }

  void OnSetFocus() override;
  void OnKillFocus() override;

 protected:
  void DoShow() override;
  void DoHide() override;
  void DoMove() override;
  void DoSize() override;

 private:
  int lastX = -1;
  int lastY = -1;
  bool focused = true;
  bool hiddenByScroll = false;
  bool blinkOn = true;
  wxColour colour = *wxBLACK;
  ZtRichTextCaretTimer timer;
  ZtRichTextCtrl* owner = nullptr;
};
