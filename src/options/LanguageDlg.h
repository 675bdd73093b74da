// The first-start language dialog: asks once, before any window and any translated text
// exists, in which language the program should speak. A borderless 440 x 462 window that
// stays on top, centred on the display, with the program's mark on the left and, on the
// right, a fixed English and German prompt above one button per built-in language (native
// names, the language page's order; "Deutsch" has the focus). Only a language button ends
// it: Escape, close requests and clicks outside do nothing. Created by the start-up
// language chooser, shown modally, read with getSelection and destroyed by it.
#pragma once

#include <map>

#include <wx/bitmap.h>
#include <wx/string.h>

#include "dialogs/ZtDialog.h"

class ZtButton;
class ZtLabel;
class wxBoxSizer;

class LanguageDlg : public ZtDialog {
 public:
  static constexpr int WIDTH = 440;
  static constexpr int HEIGHT = 462;
  static constexpr int LOGO_SIZE = 100;
  static const wxColour FOCUS_BORDER_CLR;  // (247,107,50)
  static const wxColour PROMPT_CLR;        // (29,29,29)

  LanguageDlg();
  ~LanguageDlg() override;

  // The code of the pressed language button; empty while none was pressed.
  wxString getSelection() const;
  // Does nothing: the dialog is left only through a language button.
  void onCancel() override;
  void drawBG(wxDC& dc) override;

  // The fixed button id of a language code (the ids do not follow the display order);
  // -1 for a code that has no button.
  static int buttonIdOf(const wxString& code);
  // The program's mark, LOGO_SIZE square, with the icon mask colour around the disc.
  static wxBitmap createLogo();

  ZtLabel* getPrompt() const { return prompt; }

 private:
  void init();
  void initLanguages();
  ZtButton* addLanguage(int id, const wxString& code, const wxString& label);
  void onLanguageButton(wxCommandEvent& event);
  void onErase(wxEraseEvent& event);

  int selectedId = -1;
  std::map<int, wxString> idToCode;
  wxBoxSizer* buttonSizer = nullptr;
  int buttonGap = 10;
  int verticalMargin = 23;
  int horizontalMargin = 23;
  ZtLabel* prompt = nullptr;
  wxBitmap logo;
};
