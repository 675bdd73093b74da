// The speaker page at the top of the preferences side bar: three check boxes for
// "SPEAKERCHANGE" (126), "SPEAKERMARK" (127) and "APPLY_FONT_TO_PARA" (129), one
// SpeakerCtrl row per speaker above an add button (131), and a small remove popup (102,
// one item 101) shown beside the row under the pointer. Rows follow the speaker manager:
// the page starts with a row for every known speaker, a row appears for every speaker
// added later and goes when its speaker is removed. The hotkeys the rows show are given
// and kept by SpeakerHotkeys. Switching the whole-paragraph box on while paragraphs have
// speakers asks whether to restyle them; yes is one undoable "Set Speaker-Font" step for
// all rows.
//
// Built by the side bar (HidingBar::addSpeakerPage) with id -1, owned by it like any
// child window, and never while a speaker event is being sent: the page asks for the
// known speakers when it is built. User-interface thread only; speaker additions and
// removals arrive while the speaker manager holds its list mutex, so nothing here calls
// a list operation then.
#pragma once

#include "core/GlobalEventCatcher.h"
#include "core/PreferenceObserver.h"
#include "options/OptionPanel.h"
#include "speakers/SpeakerObserver.h"

#include <vector>

class Speaker;
class SpeakerCtrl;
class ToolPopup;
class ZtButton;
class ZtCheckBox;
class wxBoxSizer;
class wxMouseEvent;

class SpeakerOptPanel : public OptionPanel,
                        public SpeakerObserver,
                        public GlobalEventCatcher,
                        public PreferenceObserver {
 public:
  static constexpr int REMOVE_ITEM_ID = 101;
  static constexpr int REMOVE_POPUP_ID = 102;
  static constexpr int SPEAKERCHANGE_BOX_ID = 126;
  static constexpr int SPEAKERMARK_BOX_ID = 127;
  static constexpr int FONT_TO_PARA_BOX_ID = 129;
  static constexpr int ADD_BUTTON_ID = 131;

  SpeakerOptPanel(wxWindow* parent, int id);
  ~SpeakerOptPanel() override;

  void notify(SpeakerEvent event) override;
  // Hides the remove popup once the pointer moves outside the page; lets every event pass.
  bool handleEvent(wxEvent& event) override;
  void onPreferenceEvent(wxString key, PreferenceEventType type) override;

  void onSpeakerCmd(wxCommandEvent& event);
  void onMouseEvent(wxMouseEvent& event);

  void addSpeakerCtrl(Speaker* speaker);
  void removeSpeakerCtrl(Speaker* speaker);
  void updateComponentsFromPrefs();
  // Lines the rows' hotkey fields up in one column, no wider than leaves the names their
  // room.
  bool Layout() override;

  // The width a speaker's name keeps however long a hotkey is: about eight characters.
  static constexpr int NAME_MIN_WIDTH = 56;

  // The rows in display order.
  std::vector<SpeakerCtrl*> getRows() const;
  SpeakerCtrl* rowOf(const Speaker* speaker) const;
  SpeakerCtrl* getHoveredRow() const { return hoveredRow; }
  ToolPopup* getRemovePopup() const { return rowPopup; }
  ZtButton* getAddButton() const { return addButton; }
  ZtCheckBox* getSpeakerChangeBox() const { return speakerChangeBox; }
  ZtCheckBox* getSpeakerMarkBox() const { return speakerMarkBox; }
  ZtCheckBox* getFontToParaBox() const { return fontToParaBox; }

 private:
  void connectComponents();
  void registerForPreferenceEvents();
  void createKeyNavigation();
  void addSpeaker();
  void askFontToWholeParagraph();
  void showRemovePopup(SpeakerCtrl* row);
  void hideRemovePopup();
  // Returns whether any row's picker changed its size.
  bool alignHotkeyColumn();

  ZtCheckBox* speakerChangeBox = nullptr;
  ZtCheckBox* speakerMarkBox = nullptr;
  ZtCheckBox* fontToParaBox = nullptr;
  wxBoxSizer* rowSizer = nullptr;
  ZtButton* addButton = nullptr;
  ToolPopup* rowPopup = nullptr;
  SpeakerCtrl* hoveredRow = nullptr;
};
