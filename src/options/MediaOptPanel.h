// The "Audio and Video" page of the side bar: one box (123) for "VIDEO_ON_TOP", whether
// the media window stays above the other windows. The media window reads it only when it
// is created, so every click ends with the notice that the change needs a restart.
// Built once by the side bar; the box is a child window.
#pragma once

#include "core/PreferenceObserver.h"
#include "options/OptionPanel.h"

class InfoOptPanel;
class MediaDlg;
class ZtCheckBox;

class MediaOptPanel : public OptionPanel, public PreferenceObserver {
 public:
  static constexpr int CHECKBOX_ID = 123;

  // The media window and the information page are accepted for the side bar's sake; the
  // page needs neither (both may be null).
  MediaOptPanel(wxWindow* parent, MediaDlg* mediaDlg, InfoOptPanel* infoPanel);
  ~MediaOptPanel() override;

  void onMediaSetting(wxCommandEvent& event);
  void onPreferenceEvent(wxString key, PreferenceEventType type) override;

  ZtCheckBox* getCheckBox() const { return checkBox; }

 private:
  ZtCheckBox* checkBox = nullptr;
};
