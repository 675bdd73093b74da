// The preferences side bar: one scrolling column beside the transcript holding every
// option page, one below the other with a separator between neighbours (none above the
// first), and a close button (id 236) at its top right. The main window creates it once
// (id 183, minimum 320 x 100), shows and hides it as a whole and forwards what pages need:
// editors, a loaded media file, foot switches coming and going. Its keyboard order is the
// close button followed by the pages' orders in display order, cyclic.
#pragma once

#include <functional>
#include <vector>

#include "controls/KeyNavable.h"
#include "controls/ScrollPanel.h"
#include "input/FootCtrl.h"

class AutoTimeStampOptPanel;
class AutosaveOptPanel;
class FootSwitchOptPanel;
class FormatOptPanel;
class HotkeyOptPanel;
class InfoOptPanel;
class LanguageOptPanel;
class MediaOptPanel;
class OptionPanel;
class OptionSeparator;
class SpeakerOptPanel;
class TimeStampOptPanel;
class ZtButton;
class wxFrame;

class HidingBar : public ScrollPanel, public KeyNavable {
 public:
  static constexpr int BAR_ID = 183;
  static constexpr int CLOSE_BUTTON_ID = 236;
  static const wxColour BAR_COLOUR;
  static const wxColour PAGE_AREA_COLOUR;

  // `mediaDlg` is the media window (kept for the pages that follow it; may be null).
  HidingBar(wxPanel* parent, const wxPoint& pos, const wxSize& size, wxWindow* mediaDlg,
            wxFrame* mainFrame);
  ~HidingBar() override;

  // Shows or hides the bar, then lays out around it again; always true.
  bool Show(bool show = true) override;
  // Focus to the speaker page, or while there is none the first page that can take it.
  void SetFocus() override;

  // Builds the speaker page (once; later calls return it) and puts it at the top, above
  // every other page, its keyboard order first after the close button.
  SpeakerOptPanel* addSpeakerPage();
  SpeakerOptPanel* getSpeakerPanel() const;

  // Editors reach the pages that follow them (the format page: transcript, then memo).
  void addEditor(wxWindow* editor);
  // The information page shows the media window's player name.
  void refreshPlayerInfoOptions();
  void onFootSwitchConnect(FootCtrl::FootswitchHandle* handle, bool notSupported);
  void onCloseBut(wxCommandEvent& event);

  ZtButton* getCloseButton() const { return closeButton; }
  // The pages that only show settings (hotkeys, language, media, information) are built
  // at the first idle time after the bar is built, or earlier when shown or asked for here.
  HotkeyOptPanel* getHotkeyPanel() {
    buildQuietPages();
    return hotkeyPanel;
  }
  FootSwitchOptPanel* getFootSwitchPanel() const { return footSwitchPanel; }
  AutosaveOptPanel* getAutosavePanel() const { return autosavePanel; }
  AutoTimeStampOptPanel* getAutoTimeStampPanel() const { return autoTimeStampPanel; }
  FormatOptPanel* getFormatPanel() const { return formatPanel; }
  InfoOptPanel* getInfoPanel() {
    buildQuietPages();
    return infoPanel;
  }
  MediaOptPanel* getMediaPanel() {
    buildQuietPages();
    return mediaPanel;
  }
  LanguageOptPanel* getLanguagePanel() {
    buildQuietPages();
    return languagePanel;
  }
  TimeStampOptPanel* getTimeStampPanel() const { return timeStampPanel; }
  OptionSeparator* getFootSwitchSeparator() const { return footSwitchSeparator; }
  // The pages in display order.
  const std::vector<OptionPanel*>& getPages() {
    buildQuietPages();
    return pages;
  }
  // Builds the pages left for later (once; later calls do nothing).
  void buildQuietPages();

 protected:
  void initComponents() override;
  void layoutComponents() override;
  void connectComponents() override;

 private:
  ZtButton* closeButton = nullptr;
  wxWindow* mediaDlg;
  wxFrame* mainFrame;
  OptionSeparator* footSwitchSeparator = nullptr;
  FootSwitchOptPanel* footSwitchPanel = nullptr;
  HotkeyOptPanel* hotkeyPanel = nullptr;
  AutosaveOptPanel* autosavePanel = nullptr;
  AutoTimeStampOptPanel* autoTimeStampPanel = nullptr;
  FormatOptPanel* formatPanel = nullptr;
  InfoOptPanel* infoPanel = nullptr;
  MediaOptPanel* mediaPanel = nullptr;
  LanguageOptPanel* languagePanel = nullptr;
  TimeStampOptPanel* timeStampPanel = nullptr;
  OptionPanel* speakerPanel = nullptr;
  std::vector<OptionPanel*> pages;
  bool quietPagesBuilt = false;

  // Every built page in display order.
  std::vector<OptionPanel*> pagesInDisplayOrder() const;
};
