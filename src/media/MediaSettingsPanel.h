// The playback settings of the main window: volume, replay speed and rewind interval, one
// column each (slider, title, value label). Each slider mirrors one setting of mainPrefs
// ("PLAYER_VOL", "PLAYER_RATE", "PLAYER_SEEK"): a slider change queues SLIDER_CHANGED,
// whose handler stores the slider's value and hands volume and rate to the media window;
// a change of the setting made elsewhere moves the slider, which then takes the same road.
// Six hotkeys, caught application-wide before the program's own hotkey handling, step the
// values from the slider's position and announce the result in the transcript editor.
// Created and owned by the main window, together with the media window and the editor,
// which it does not own. User-interface thread only.
#pragma once

#include "core/GlobalEventCatcher.h"
#include "core/PreferenceObserver.h"

#include <wx/panel.h>

class MediaDlg;
class Slider;
class TextPanel;
class ZtLabel;
class ZtPriorityBoxSizer;
struct PlaybackSetting;

class MediaSettingsPanel : public wxPanel, public GlobalEventCatcher, public PreferenceObserver {
 public:
  // How long a hotkey's message stays in the transcript editor.
  static constexpr int MESSAGE_MS = 500;
  // Column priorities: the lowest is hidden first when the panel is too narrow.
  static constexpr int VOLUME_PRIORITY = 2;
  static constexpr int RATE_PRIORITY = 3;
  static constexpr int SEEK_PRIORITY = 1;

  // Either pointer may be null (nothing receives volume and rate / no messages).
  MediaSettingsPanel(wxWindow* parent, MediaDlg* mediaDlg, TextPanel* textPanel);
  ~MediaSettingsPanel() override;

  // Brings the slider and value label of the setting `key` in line with mainPrefs; an
  // empty key does all three (volume, replay speed, rewind interval).
  void updateComponentsFromPrefs(wxString key);
  // Sets the slider, with notification, to the stored value when that differs from the
  // slider's; a stored text that is not a number counts as the default and is always
  // written back through the notification.
  static void updateSlider(const PlaybackSetting& setting, Slider* slider);
  static void updateLabel(ZtLabel* label, Slider* slider, const PlaybackSetting& setting);

  // SLIDER_CHANGED of the three sliders: store the slider's current value, hand volume
  // and rate to the media window. Always skipped.
  void onPlaybackPrefChange(wxCommandEvent& event);
  void onPreferenceEvent(wxString key, PreferenceEventType type) override;
  // Key-downs of the whole application: false (consumed) for one of the six hotkeys.
  bool handleEvent(wxEvent& event) override;
  // One hotkey step from the slider's value (clamped and snapped by the slider), with
  // its message.
  void incVal(const PlaybackSetting& setting, Slider* slider, long delta);

  Slider* getVolumeSlider() const { return volumeSlider; }
  Slider* getRateSlider() const { return rateSlider; }
  Slider* getSeekSlider() const { return seekSlider; }
  ZtLabel* getVolumeValueLabel() const { return volumeValueLabel; }
  ZtLabel* getRateValueLabel() const { return rateValueLabel; }
  ZtLabel* getSeekValueLabel() const { return seekValueLabel; }

 private:
  void createComponents();
  void layoutComponents();
  void connectComponents();
  Slider* createSlider(const PlaybackSetting& setting);
  ZtLabel* createTitle(const PlaybackSetting& setting);
  ZtLabel* createValueLabel(int minWidth);
  void updateOne(const PlaybackSetting& setting, Slider* slider, ZtLabel* valueLabel);

  ZtPriorityBoxSizer* mainSizer = nullptr;
  Slider* volumeSlider = nullptr;
  ZtLabel* volumeValueLabel = nullptr;
  ZtLabel* volumeTitleLabel = nullptr;
  Slider* rateSlider = nullptr;
  ZtLabel* rateTitleLabel = nullptr;
  ZtLabel* rateValueLabel = nullptr;
  Slider* seekSlider = nullptr;
  ZtLabel* seekTitleLabel = nullptr;
  ZtLabel* seekValueLabel = nullptr;
  MediaDlg* mediaDlg;
  TextPanel* textPanel;
};
