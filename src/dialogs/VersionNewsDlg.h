// The what's-new notice: a white notification dialog with the headline, the six news
// items of version line 7.0, a link to the full release notes (German only) and a note
// on the maker's sibling product with a link to its page. Whether to show it and what to
// store afterwards is the caller's business (ProgramVersionNews in src/app).
#pragma once

#include <wx/string.h>

class MessageDlg;
class wxWindow;

class VersionNewsDlg {
 public:
  static const char* const RELEASE_NOTES_URL_DE;
  static const char* const SIBLING_PRODUCT_URL_DE;
  static const char* const SIBLING_PRODUCT_URL_EN;
  // The window title: the program's name, not the texts of the rows.
  static const char* const PROGRAM_TITLE;

  // Builds the dialog over parent (may be null), hidden; the caller shows and destroys
  // it. `language` is the value of "LANGUAGE": "de" gets the German links.
  static MessageDlg* create(wxWindow* parent, const wxString& language);
  // Builds it, runs it modally, destroys it.
  static void show(wxWindow* parent, const wxString& language);
};
