// The three playback settings of the media settings panel, as data: key, default, range,
// ticks, value format, title, hotkeys and step of volume, replay speed and rewind
// interval, plus the rule for reading a stored value. No windows; the panel builds its
// sliders and labels from this table and the tests check against it.
#pragma once

#include <optional>
#include <vector>
#include <wx/string.h>

struct PlaybackSetting {
  int sliderId;
  wxString key;        // in mainPrefs
  long defaultValue;   // also the value of a stored text that is not a number
  long minValue;
  long maxValue;
  // In the order they are added to the slider; a tick outside the range is never drawn
  // but still pulls a dragged thumb towards it.
  std::vector<long> ticks;
  bool snapToTicks;
  wxString valueFormat;  // applied to value / divisor
  long divisor;
  wxString titleKey;     // in languagePrefs
  wxString plusKey;      // in hotKeyPrefs
  wxString minusKey;
  long step;

  // The label text for a slider value ("105%", "3s").
  wxString formatValue(long value) const;
};

namespace PlaybackSettings {
// Window ids of the three sliders.
constexpr int VOLUME_SLIDER_ID = 109;
constexpr int RATE_SLIDER_ID = 110;
constexpr int SEEK_SLIDER_ID = 108;

const PlaybackSetting& volume();
const PlaybackSetting& rate();
const PlaybackSetting& seek();

// The stored text as a decimal integer (white space around it allowed, numbers beyond
// the 32-bit range read as its nearest end), or nothing when the text is not one: empty,
// letters, a number followed by other characters.
std::optional<long> readStoredNumber(const wxString& stored);
}  // namespace PlaybackSettings
