// The autotext page: the list of autotext rows (abbreviation and text each), the empty
// trailing row into which a new element is typed, the bin shown beside the row under the
// pointer, and the preset menu (import, export, the last four preset files). The texts
// live in mainPrefs ("AUTOTEXT_0", "AUTOTEXT_1", ... without gaps), the abbreviations in
// Mnemonics; the stored side of every change goes through AutoTextList, the files through
// AutoTextPreset. Rows are recycled, never destroyed before the page.
//
// The main window creates the page (id -1) in its side column, calls
// fillWithAutoTextPrefs() once and, when the page isEmpty() and no text is stored
// (hasStoredTexts()), imports a built-in preset with importJsonPreset(). Owned by its
// parent window; owns its rows, the scroll panel, the remove popup and the preset menu
// (all child windows).
#pragma once

#include "core/GlobalEventCatcher.h"
#include "controls/KeyNavable.h"
#include "editor/AutoTextPreset.h"

#include <list>
#include <vector>

#include <wx/panel.h>

class AutoTextCtrl;
class AutoTextList;
class BitmapButton;
class DummyAutoTextCtrl;
class ScrollPanel;
class ToolPopup;
class ZtLastFilesMenuPopup;

class AutoTextOptPanel : public wxPanel, public GlobalEventCatcher, public KeyNavable {
 public:
  static constexpr int SCROLLBAR_ID = 100;
  static constexpr int BIN_ID = 101;
  static constexpr int REMOVE_POPUP_ID = 102;
  static constexpr int MENU_BUTTON_ID = 116;
  static constexpr int IMPORT_ID = 119;
  static constexpr int EXPORT_ID = 120;
  static constexpr int PRESET_MENU_ID = 196;
  static constexpr int PAGE_WIDTH = 290;
  // The strip right of the list that holds the bin: 29 less the slider knob radius.
  static constexpr int RIGHT_BORDER = 21;
  static const wxColour EVEN_ROW_CLR;  // (255,255,255)
  static const wxColour ODD_ROW_CLR;   // (232,232,232)

  AutoTextOptPanel(wxWindow* parent, int id);
  ~AutoTextOptPanel() override;

  // A row for each text key in mainPrefs; called once, on the empty page.
  void fillWithAutoTextPrefs();
  // Only the trailing row is left.
  bool isEmpty() const;
  // Some autotext key in mainPrefs holds a text, whether the rows reach it or not.
  bool hasStoredTexts() const;
  // Empties the page and its stored texts and abbreviations; lays nothing out.
  void clear();
  // A row for the index at the end of the list.
  AutoTextCtrl* addAutoTextCtrl(int index, bool refresh, int scrollFlags);
  // Removes the row and closes the gap in the stored keys.
  void removeAutoTextCtrl(int index);
  // White and light grey rows in turn, the trailing row included.
  void setBGColourings();

  // By the extension, ignoring case: ".zSubstitutions" or ".pre". The file is read and
  // checked whole before the list changes; when nothing could be read the list stays as
  // it was, the user is told "ERROR_FILE_NOT_READABLE" (unless reportFailure is false) and
  // false is returned. An unknown extension returns false and says nothing.
  bool importPreset(const wxString& path, bool reportFailure = true);
  bool importJsonPreset(const wxString& path, bool reportFailure = true);
  bool importOldPreset(const wxString& path, bool reportFailure = true);
  // Writes the rows (not the trailing row's input) as a JSON preset, beside and renamed.
  bool exportPreset(const wxString& path);

  // What the import dialog does with a chosen file: import, and on success the file
  // becomes the newest recent preset.
  bool importChosenFile(const wxString& path);
  // What the export dialog does with a chosen name: ".zSubstitutions" appended unless
  // there, "OVERWRITE_FILE" asked for an existing file, then written; a failed write is
  // reported ("SAVE_NO_SUCCESS") and keeps the path out of the recent list. Returns
  // whether the file was written.
  bool exportChosenFile(const wxString& path);

  void onAutoTextCmd(wxCommandEvent& event);
  virtual void onRecentFileLoad(wxCommandEvent& event);
  void onMouseEvent(wxMouseEvent& event);
  // The global motion catcher while the bin may show: hides it once the pointer leaves
  // the list's part of the page. Always lets the event pass.
  bool handleEvent(wxEvent& event) override;

  // "LAST_PATH_AUTOTEXT" becomes the folder of the path.
  void setLastPath(const wxString& path);
  // "LAST_PATH_AUTOTEXT" becomes the folder a file dialog showed, when it names one.
  void setLastFolder(const wxString& folder);
  wxString getLastPath() const;

  const std::list<AutoTextCtrl*>& getRows() const { return rows; }
  const std::list<AutoTextCtrl*>& getRetiredRows() const { return retiredRows; }
  DummyAutoTextCtrl* getNewRow() const { return newRow; }
  ScrollPanel* getScrollPanel() const { return scrollPanel; }
  ToolPopup* getRemovePopup() const { return removePopup; }
  AutoTextCtrl* getHoveredRow() const { return hoveredRow; }
  BitmapButton* getMenuButton() const { return menuButton; }
  ZtLastFilesMenuPopup* getPresetMenu() const { return presetMenu; }

 private:
  // The stored side over mainPrefs and the process-wide Mnemonics.
  AutoTextList storedList() const;
  AutoTextCtrl* takeAutoTextCtrl(int index);
  // Enter-window events of the window and every window inside it go to onMouseEvent.
  void connectEnterEvents(wxWindow* window);
  void refreshAfterAddingCtrls(int flags);
  bool importFile(const wxString& path, bool reportFailure);
  // Takes every row out of the list into the retired rows; the stored keys are left.
  void retireAllRows();
  void newRowFromTrailingRow(int fieldId);
  void showRemovePopup(AutoTextCtrl* row);
  void hideRemovePopup();
  bool isWhollyVisible(AutoTextCtrl* row) const;
  void runImportDialog();
  void runExportDialog();
  void tellUser(const char* key);

  std::list<AutoTextCtrl*> rows;
  std::list<AutoTextCtrl*> retiredRows;
  ScrollPanel* scrollPanel = nullptr;
  ToolPopup* removePopup = nullptr;
  AutoTextCtrl* hoveredRow = nullptr;
  DummyAutoTextCtrl* newRow = nullptr;
  BitmapButton* menuButton = nullptr;
  ZtLastFilesMenuPopup* presetMenu = nullptr;
  bool catchingMotion = false;
};
