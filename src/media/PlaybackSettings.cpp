/*
 * Supplies the fixed descriptions of volume, replay speed and rewind interval, and turns values
 * into label text and stored text into numbers. Each description is a function-local static, so
 * the returned references stay valid and refer to the same object on every call.
 */
#include "media/PlaybackSettings.h"

#include "core/PreferenceKeys.h"

#include <climits>

wxString PlaybackSetting::formatValue(long value) const {
  // Integer division drops the remainder: 3000 / 1000 gives "3s", and so would 3999.
  return wxString::Format(valueFormat, value / divisor);
}

namespace PlaybackSettings {

const PlaybackSetting& volume() {
  static const PlaybackSetting setting{VOLUME_SLIDER_ID, PLAYER_VOL, 100, 0, 200, {0, 100, 200},
                                       false, wxT("%ld%%"), 1, wxT("SLIDER_VOLUME_TITLE"),
                                       VOLUME_PLUS_KEY, VOLUME_MINUS_KEY, 5};
  return setting;
}

const PlaybackSetting& rate() {
  // The first tick lies below the range: it only pulls a thumb dragged near 30 %.
  static const PlaybackSetting setting{RATE_SLIDER_ID, PLAYER_RATE, 100, 30, 200, {20, 100, 200},
                                       false, wxT("%ld%%"), 1, wxT("SLIDER_RATE_TITLE"),
                                       RATE_PLUS_KEY, RATE_MINUS_KEY, 5};
  return setting;
}

const PlaybackSetting& seek() {
  // The step equals the tick spacing, so a hotkey step from one tick lands on the next.
  static const PlaybackSetting setting{
      SEEK_SLIDER_ID, PLAYER_SEEK, 2000, 0, 10000,
      {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000},
      true, wxT("%lds"), 1000, wxT("SLIDER_SEEK_TITLE"), KEY_SEEK_PLUS,
      KEY_SEEK_MINUS, 1000};
  return setting;
}

std::optional<long> readStoredNumber(const wxString& stored) {
  wxString text = stored;
  text.Trim(true).Trim(false);
  size_t i = 0;
  bool negative = false;
  if (i < text.length() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  // Catches both an empty text and a lone sign.
  if (i == text.length()) return std::nullopt;
  long long value = 0;
  for (; i < text.length(); ++i) {
    const wxUniChar c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    // Stops growing past INT_MAX so that long digit strings cannot overflow, yet the loop still
    // checks the remaining characters: "99999999999" becomes INT_MAX, "99999999999x" gives
    // nothing.
    if (value <= INT_MAX) value = value * 10 + (c - '0');
  }
  if (negative) value = -value;
  if (value > INT_MAX) return static_cast<long>(INT_MAX);
  if (value < INT_MIN) return static_cast<long>(INT_MIN);
  return static_cast<long>(value);
}

}  // namespace PlaybackSettings
