// The "Formatting" page of the side bar: the standard font and colour of new transcripts
// in a compact formatting bar ("TEXTPANEL_BASIC_FONT", "TEXTPANEL_BASIC_COLOUR"), the empty
// line after paragraphs (box 132, "NEWLINE_ON_PARAEND"), the fixed page width (box 133,
// "STATIC_PAGE_WIDTH") and the paper size of saved transcripts (drop-down 134,
// "PAGE_FORMAT", stored as "A4" or "USLetter"). Editors registered with addEditor get a
// new standard font at once while all of them are empty; otherwise the user is told it
// applies to the next transcript. The page also serves the fixed-width hotkey
// ("STATIC_PAGE_WITH_KEY ") for the whole program, shown side bar or not. Built once by
// the side bar; its controls are child windows, the bar object is the page's.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include <wx/weakref.h>

#include "core/GlobalEventCatcher.h"
#include "core/PreferenceObserver.h"
#include "options/OptionPanel.h"

class DropDownCtrl;
class TextCtrls;
class ZtCheckBox;
class ZtRichTextCtrl;

class FormatOptPanel : public OptionPanel, public PreferenceObserver, public GlobalEventCatcher {
 public:
  static constexpr int BAR_HOST_ID = 228;
  static constexpr int NEWLINE_BOX_ID = 132;
  static constexpr int STATIC_WIDTH_BOX_ID = 133;
  static constexpr int PAGE_FORMAT_ID = 134;
  // Stored values and the names shown for them.
  static const wxString A4;
  static const wxString USLETTER;
  static const wxString DIN_A4;
  static const wxString US_LETTER;

  explicit FormatOptPanel(wxWindow* parent);
  ~FormatOptPanel() override;

  // Editors in registration order (transcript first); not owned, never removed (an
  // editor destroyed before the page is passed over).
  void addEditor(ZtRichTextCtrl* editor);
  // True when no registered editor holds text (also with none registered).
  bool isEditorsEmpty();
  // The stored standard font and colour become every editor's basic style, only while
  // all of them are empty.
  void updateMainTextCtrlFont();
  void onStandardFontChange(wxCommandEvent& event);
  void onEditorChange(wxCommandEvent& event);
  // Shows the stored values in every control, without events.
  void updateComponentsFromPrefs();
  void onPreferenceEvent(wxString key, PreferenceEventType type) override;
  // The fixed-width hotkey: toggles "STATIC_PAGE_WIDTH" and consumes the key (false).
  bool handleEvent(wxEvent& event) override;

  // The stored value for a shown name and the shown name for a stored value; "" for any
  // other text.
  wxString translatePageFormat(const wxString& text) const;
  // The stored standard font; the program's large font when the stored text names none.
  static wxFont storedStandardFont();

  TextCtrls* getFontCtrls() const { return fontCtrls.get(); }
  ZtCheckBox* getNewlineBox() const { return newlineBox; }
  ZtCheckBox* getStaticWidthBox() const { return staticWidthBox; }
  DropDownCtrl* getPageFormatDropDown() const { return pageFormatDropDown; }
  std::vector<ZtRichTextCtrl*> getEditors() const;

 private:
  void registerForPreferenceEvents();
  void connectComponents();
  void createKeyNavigation();

  std::map<wxString, wxString> pageFormatNames;
  std::unique_ptr<TextCtrls> fontCtrls;
  ZtCheckBox* newlineBox = nullptr;
  ZtCheckBox* staticWidthBox = nullptr;
  DropDownCtrl* pageFormatDropDown = nullptr;
  std::vector<wxWeakRef<wxWindow>> editors;
};
