// The preferences side bar: one scrolling column beside the transcript holding every
// option page, one below the other with a separator between neighbours (none above the
// first), and a close button (id 236) at its top right. The main window creates it once
// (id 183, minimum 320 x 100), shows and hides it as a whole and forwards what pages need:
// editors, a loaded media file, foot switches coming and going. Its keyboard order is the
// close button followed by the pages' orders in display order, cyclic.
#pragma once

#include <functional>
#include <vector>

#include <wx/weakref.h>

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
  // The speaker page is then built with the other pages, first.
  void includeSpeakerPage() { speakerPageIncluded = true; }
  SpeakerOptPanel* getSpeakerPanel();

  // Editors reach the pages that follow them (the format page: transcript, then memo).
  void addEditor(wxWindow* editor);
  // The information page shows the media window's player name.
  void refreshPlayerInfoOptions();
  void onFootSwitchConnect(FootCtrl::FootswitchHandle* handle, bool notSupported);
  void onCloseBut(wxCommandEvent& event);

  ZtButton* getCloseButton() const { return closeButton; }
  // The pages are built at the first idle time after the bar, or earlier when the bar
  // shows or a page is asked for here.
  HotkeyOptPanel* getHotkeyPanel() { return built(hotkeyPanel); }
  FootSwitchOptPanel* getFootSwitchPanel() { return built(footSwitchPanel); }
  AutosaveOptPanel* getAutosavePanel() { return built(autosavePanel); }
  AutoTimeStampOptPanel* getAutoTimeStampPanel() { return built(autoTimeStampPanel); }
  FormatOptPanel* getFormatPanel() { return built(formatPanel); }
  InfoOptPanel* getInfoPanel() { return built(infoPanel); }
  MediaOptPanel* getMediaPanel() { return built(mediaPanel); }
  LanguageOptPanel* getLanguagePanel() { return built(languagePanel); }
  TimeStampOptPanel* getTimeStampPanel() { return built(timeStampPanel); }
  OptionSeparator* getFootSwitchSeparator() { return built(footSwitchSeparator); }
  // The pages in display order.
  const std::vector<OptionPanel*>& getPages() { return built(pages); }
  // Builds the pages, the speaker page when it is included (once; later calls do
  // nothing).
  void buildPages();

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
  bool pagesBuilt = false;
  bool speakerPageIncluded = false;
  // The editors handed to the bar, for the pages that follow them.
  std::vector<wxWeakRef<wxWindow>> editors;

  // A member that holds pages, once they are built.
  template <class T>
  T& built(T& member) {
    buildPages();
    return member;
  }
  // Every built page in display order.
  std::vector<OptionPanel*> pagesInDisplayOrder() const;
  void handEditorToPages(wxWindow* editor);
};
