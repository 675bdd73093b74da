// The go-to-time dialog: a small frameless dialog with one field in which the user types a
// time ("[+|-]H:M:S", see JumpTime.h) and a help button whose tooltip explains the forms.
// Enter in the field (no modifier) jumps the media window there and hides the dialog;
// Escape or a click outside hides it without a jump. Not modal. The main window creates
// it once, with itself as parent and the media window to steer (not owned), and shows it
// on the jump hotkey while media is loaded; between uses it stays hidden with its last
// text, which comes back selected so that typing replaces it.
#pragma once

#include "dialogs/ZtDialog.h"

class MediaDlg;
class ZtButton;
class ZtTextCtrl;

class JumpDlg : public ZtDialog {
 public:
  static constexpr int HELP_BUTTON_ID = 237;
  static const wxColour BACKGROUND_CLR;  // (116,116,116)

  JumpDlg(wxWindow* parent, MediaDlg* mediaDlg);
  ~JumpDlg() override;

  // Showing gives the field the keyboard focus with all its text selected.
  bool Show(bool show = true) override;
  // Hides the dialog (result OK), then jumps.
  void onOk() override;
  // Enter or keypad Enter without Ctrl, Alt, Shift or Meta while the field has the focus
  // calls onOk; every key travels on.
  void onKey(wxKeyEvent& event);
  // Reads the field and moves the media window (relative through its spooling steps,
  // absolute with the user's time offset taken out).
  void goTo();

  ZtTextCtrl* getTimeField() const { return timeField; }
  ZtButton* getHelpButton() const { return helpButton; }

 private:
  void onSize(wxSizeEvent& event);
  static int onMapped(struct _GtkWidget* widget, union _GdkEvent* event, void* data);

  ZtTextCtrl* timeField = nullptr;
  MediaDlg* mediaDlg;
  ZtButton* helpButton = nullptr;
  unsigned long mapHandler = 0;
};
