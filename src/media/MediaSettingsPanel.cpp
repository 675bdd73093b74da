#include "media/MediaSettingsPanel.h"

#include "controls/Slider.h"
#include "controls/ZtLabel.h"
#include "controls/ZtPriorityBoxSizer.h"
#include "core/AppGlobals.h"
#include "core/GlobalEventManager.h"
#include "core/PreferenceManager.h"
#include "editor/TextPanel.h"
#include "input/KeyUtils.h"
#include "media/MediaDlg.h"
#include "media/PlaybackSettings.h"

#include <wx/sizer.h>

namespace {
constexpr int SLIDER_WIDTH = 73;
constexpr int SLIDER_HEIGHT = 16;
constexpr int VALUE_HEIGHT = 14;
constexpr int COLUMN_GAP = 8;

wxString text(const wxString& key) { return languagePrefs ? languagePrefs->GetPref(key) : wxString(); }

// One column: slider, 17 px, title, 6 px, value label; `side` is the column's gap towards
// its neighbour (wxLEFT, wxRIGHT or 0).
wxBoxSizer* column(Slider* slider, ZtLabel* title, ZtLabel* value, int side) {
  const int border = side ? COLUMN_GAP : 0;
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(slider, 0, wxEXPAND | side, border);
  sizer->Add(17, 17);
  sizer->Add(title, 0, wxALIGN_CENTER | side, border);
  sizer->Add(6, 6);
  sizer->Add(value, 0, wxALIGN_CENTER | side, border);
  return sizer;
}
}  // namespace

MediaSettingsPanel::MediaSettingsPanel(wxWindow* parent, MediaDlg* mediaDlg, TextPanel* textPanel)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER),
      mediaDlg(mediaDlg),
      textPanel(textPanel) {
  SetBackgroundColour(parent->GetBackgroundColour());
  createComponents();
  layoutComponents();
  // Sliders whose stored value differs from where they start queue SLIDER_CHANGED now;
  // handled after construction, those hand the stored volume and rate to the media window.
  updateComponentsFromPrefs(wxString());
  connectComponents();
}

MediaSettingsPanel::~MediaSettingsPanel() {
  GlobalEventManager::deregisterCatcher(this);
  if (mainPrefs) mainPrefs->deregisterObserver(this);
}

Slider* MediaSettingsPanel::createSlider(const PlaybackSetting& setting) {
  auto* slider = new Slider(setting.sliderId, this, wxDefaultPosition,
                            wxSize(SLIDER_WIDTH, SLIDER_HEIGHT), setting.snapToTicks);
  slider->SetMinSize(wxSize(SLIDER_WIDTH, SLIDER_HEIGHT));
  slider->setRange(setting.minValue, setting.maxValue);
  for (long tick : setting.ticks) slider->addTick(tick);
  // A slider starts at 0, outside the replay speed's range; a stored 0 would otherwise
  // equal the slider's value and never be corrected.
  slider->validate();
  return slider;
}

ZtLabel* MediaSettingsPanel::createTitle(const PlaybackSetting& setting) {
  return new ZtLabel(this, text(setting.titleKey), wxDefaultSize, false, 0);
}

ZtLabel* MediaSettingsPanel::createValueLabel(int minWidth) {
  auto* label = new ZtLabel(this, wxString(), wxDefaultSize, false, 0);
  label->SetMinSize(wxSize(minWidth, VALUE_HEIGHT));
  return label;
}

void MediaSettingsPanel::createComponents() {
  volumeSlider = createSlider(PlaybackSettings::volume());
  rateSlider = createSlider(PlaybackSettings::rate());
  seekSlider = createSlider(PlaybackSettings::seek());
  volumeTitleLabel = createTitle(PlaybackSettings::volume());
  rateTitleLabel = createTitle(PlaybackSettings::rate());
  seekTitleLabel = createTitle(PlaybackSettings::seek());
  // The texts follow in updateComponentsFromPrefs.
  volumeValueLabel = createValueLabel(35);
  rateValueLabel = createValueLabel(35);
  seekValueLabel = createValueLabel(25);
}

void MediaSettingsPanel::layoutComponents() {
  mainSizer = new ZtPriorityBoxSizer(wxHORIZONTAL);
  mainSizer->Add(VOLUME_PRIORITY, column(volumeSlider, volumeTitleLabel, volumeValueLabel, wxRIGHT),
                 1, wxEXPAND, 0);
  mainSizer->Add(RATE_PRIORITY, column(rateSlider, rateTitleLabel, rateValueLabel, 0), 1, wxEXPAND,
                 0);
  mainSizer->Add(SEEK_PRIORITY, column(seekSlider, seekTitleLabel, seekValueLabel, wxLEFT), 1,
                 wxEXPAND, 0);
  SetSizer(mainSizer);
}

void MediaSettingsPanel::connectComponents() {
  GlobalEventManager::registerCatcher(this, wxEVT_KEY_DOWN, false);
  for (int id : {PlaybackSettings::SEEK_SLIDER_ID, PlaybackSettings::RATE_SLIDER_ID,
                 PlaybackSettings::VOLUME_SLIDER_ID})
    Bind(SLIDER_CHANGED, &MediaSettingsPanel::onPlaybackPrefChange, this, id);
  if (mainPrefs) {
    mainPrefs->registerObserver(this, PlaybackSettings::rate().key, false);
    mainPrefs->registerObserver(this, PlaybackSettings::seek().key, false);
    mainPrefs->registerObserver(this, PlaybackSettings::volume().key, false);
  }
}

void MediaSettingsPanel::updateSlider(const PlaybackSetting& setting, Slider* slider) {
  if (!mainPrefs) return;
  const std::optional<long> stored = PlaybackSettings::readStoredNumber(mainPrefs->GetPref(setting.key));
  if (!stored) {
    // A damaged value reads as the default, and the notification writes that back.
    slider->setValue(setting.defaultValue, true);
    return;
  }
  // Out of range or between ticks: the slider corrects it, and the notification writes
  // the corrected value back.
  if (*stored != slider->getValue()) slider->setValue(*stored, true);
}

void MediaSettingsPanel::updateLabel(ZtLabel* label, Slider* slider, const PlaybackSetting& setting) {
  label->SetLabel(setting.formatValue(slider->getValue()));
}

void MediaSettingsPanel::updateOne(const PlaybackSetting& setting, Slider* slider,
                                   ZtLabel* valueLabel) {
  updateSlider(setting, slider);
  updateLabel(valueLabel, slider, setting);
}

void MediaSettingsPanel::updateComponentsFromPrefs(wxString key) {
  if (key.empty() || key == PlaybackSettings::volume().key)
    updateOne(PlaybackSettings::volume(), volumeSlider, volumeValueLabel);
  if (key.empty() || key == PlaybackSettings::rate().key)
    updateOne(PlaybackSettings::rate(), rateSlider, rateValueLabel);
  if (key.empty() || key == PlaybackSettings::seek().key)
    updateOne(PlaybackSettings::seek(), seekSlider, seekValueLabel);
  Layout();
}

void MediaSettingsPanel::onPlaybackPrefChange(wxCommandEvent& event) {
  event.Skip();
  if (!mainPrefs) return;
  // The slider's value now, not the one the event carries: later moves may be queued.
  switch (event.GetId()) {
    case PlaybackSettings::VOLUME_SLIDER_ID:
      mainPrefs->ChangePref(PlaybackSettings::volume().key, volumeSlider->getValue());
      if (mediaDlg) mediaDlg->setVolume(static_cast<int>(volumeSlider->getValue()));
      break;
    case PlaybackSettings::RATE_SLIDER_ID:
      mainPrefs->ChangePref(PlaybackSettings::rate().key, rateSlider->getValue());
      if (mediaDlg) mediaDlg->setRate(static_cast<int>(rateSlider->getValue()));
      break;
    case PlaybackSettings::SEEK_SLIDER_ID:
      // The media window reads the rewind interval itself when playback resumes.
      mainPrefs->ChangePref(PlaybackSettings::seek().key, seekSlider->getValue());
      break;
    default:
      break;
  }
}

void MediaSettingsPanel::onPreferenceEvent(wxString key, PreferenceEventType type) {
  if (type == PREF_CHANGED) updateComponentsFromPrefs(key);
}

bool MediaSettingsPanel::handleEvent(wxEvent& event) {
  if (event.GetEventType() != wxEVT_KEY_DOWN || !hotKeyPrefs) return true;
  auto& key = static_cast<wxKeyEvent&>(event);
  const struct {
    const PlaybackSetting& setting;
    Slider* slider;
  } rows[] = {{PlaybackSettings::volume(), volumeSlider},
              {PlaybackSettings::rate(), rateSlider},
              {PlaybackSettings::seek(), seekSlider}};
  // First match wins, in the order volume +, volume -, speed +, speed -, interval +, -.
  for (const auto& row : rows) {
    if (KeyUtils::isKeyCodeEQString(hotKeyPrefs->GetPref(row.setting.plusKey), key)) {
      incVal(row.setting, row.slider, row.setting.step);
      return false;
    }
    if (KeyUtils::isKeyCodeEQString(hotKeyPrefs->GetPref(row.setting.minusKey), key)) {
      incVal(row.setting, row.slider, -row.setting.step);
      return false;
    }
  }
  return true;
}

void MediaSettingsPanel::incVal(const PlaybackSetting& setting, Slider* slider, long delta) {
  // From the slider, which is never behind the setting: the setting only follows when the
  // queued SLIDER_CHANGED is handled, and key repeat can outrun that.
  slider->setValue(slider->getValue() + delta, true);
  // A held key repeats faster than a starved program handles it: the shown position moves
  // with each press, not only when the queue drains.
  if (mediaDlg) mediaDlg->showPosition();
  if (textPanel)
    textPanel->showMessage(text(setting.titleKey) + " " + setting.formatValue(slider->getValue()),
                           MESSAGE_MS);
}
