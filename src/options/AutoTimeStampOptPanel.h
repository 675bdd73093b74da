// The option page "Insert timestamps afterwards": one button (id 115) that estimates when
// each paragraph of the transcript is spoken (with the recording's length when one is
// loaded) and writes the estimated times at the paragraphs' starts and ends, as the two
// paragraph-stamp settings ask, as one undo step. The button is enabled while at least one
// of "TIMESTAMP_ON_PARASTART" and "TIMESTAMP_ON_PARAEND" is on, following every change of
// them, resets included; the page stores no setting of its own.
//
// Created once by the side bar, owned by its content panel; the media window and the
// transcript editor are not owned. User-interface thread only.
#pragma once

#include <functional>

#include "core/PreferenceObserver.h"
#include "options/OptionPanel.h"

class MediaDlg;
class TextPanel;
class ZtButton;

class AutoTimeStampOptPanel : public OptionPanel, public PreferenceObserver {
 public:
  static constexpr int SET_TIMESTAMPS_ID = 115;

  AutoTimeStampOptPanel(wxWindow* parent, MediaDlg* mediaDlg);
  ~AutoTimeStampOptPanel() override;

  // The transcript editor the button writes into; until it is set, a click does nothing.
  void setEditor(TextPanel* editor) { this->editor = editor; }
  TextPanel* getEditor() const { return editor; }
  void setTimestampButtonEnabled(bool enabled);
  ZtButton* getButton() const { return button; }

  // Where the media length comes from, in place of the media window (tests).
  void setMediaLengthSource(std::function<long()> source) { mediaLength = std::move(source); }

  void onTimeStampCommand(wxCommandEvent& event);
  void onPreferenceEvent(wxString key, PreferenceEventType type) override;

 private:
  // The button follows the two paragraph-stamp settings.
  void followSettings();

  ZtButton* button = nullptr;
  MediaDlg* mediaDlg;
  TextPanel* editor = nullptr;
  std::function<long()> mediaLength;
};
