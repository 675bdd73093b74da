/*
 * Turns speaker events into entries of hotKeyPrefs. bind() takes an added speaker's position from
 * the length of the speakers list, and release() undoes the entry on removal. A clear is announced
 * before its removals: restoreByPosition() then moves the bindings to position keys and marks the
 * speakers in clearing, and release() uses that mark to leave the moved bindings alone.
 */
#include "options/SpeakerHotkeys.h"

#include <algorithm>

#include "core/AppGlobals.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "speakers/Speaker.h"
#include "speakers/SpeakerManager.h"

namespace {

// The label text with its number; a text whose fields do not fit a number is never
// handed to a formatter.
wxString numberedLabel(int number) {
  wxString label = languagePrefs ? languagePrefs->GetPref("SPEAKER_KEY_LABEL") : wxString();
  // Only the first "%d" is replaced: "Speaker %d" with 3 gives "Speaker 3". A text without the
  // field gets the number appended after a space.
  if (!label.Replace("%d", wxString::Format("%d", number), false)) label << " " << number;
  return label;
}

}  // namespace

SpeakerHotkeys::SpeakerHotkeys() { SpeakerManager::getInstance()->enregisterObserver(this); }

SpeakerHotkeys::~SpeakerHotkeys() { SpeakerManager::getInstance()->deregisterObserver(this); }

void SpeakerHotkeys::notify(SpeakerEvent event) {
  switch (event.code) {
    case SPEAKER_ADDED:
      if (event.speaker) bind(event.speaker);
      break;
    case SPEAKER_REMOVED:
      if (event.speaker) release(event.speaker);
      break;
    case SPEAKERS_CLEARED:
      restoreByPosition();
      break;
    default:
      break;
  }
}

wxString SpeakerHotkeys::getFreeHotkeyValue() {
  if (!hotKeyPrefs) return wxString();
  // The codes run from 65 to 90. With "ALT+65" and "ALT+66" taken, the result is "ALT+67".
  for (int code = 'A'; code <= 'Z'; ++code) {
    const wxString value = wxString::Format("ALT+%d", code);
    if (hotKeyPrefs->findByVal(value).empty()) return value;
  }
  return wxString();
}

void SpeakerHotkeys::bind(const Speaker* speaker) {
  // Taken before the push, so it counts from 0: the 26th speaker has position 25 and still gets a
  // hotkey, the 27th gets only its label.
  const int position = static_cast<int>(speakers.size());
  speakers.push_back(speaker);
  if (!hotKeyPrefs) return;
  const wxString key = speaker->getHotkeyId();
  // A key that already holds a hotkey (from the hotkey file, or re-stored after a load)
  // keeps it.
  if (position < AUTO_HOTKEY_POSITIONS) {
    if (!hotKeyPrefs->keyExists(key)) {
      const wxString value = getFreeHotkeyValue();
      if (!value.empty()) hotKeyPrefs->Add(key, value, false);
    } else if (hotKeyPrefs->GetPref(key).empty()) {
      const wxString value = getFreeHotkeyValue();
      if (!value.empty()) hotKeyPrefs->ChangePref(key, value);
    }
  }
  hotKeyPrefs->AddLabel(key, numberedLabel(position + 1));
}

void SpeakerHotkeys::release(const Speaker* speaker) {
  // The mark is used up before the early return below, so it can't linger for a speaker this list
  // doesn't know.
  const bool fromClear = clearing.erase(speaker) > 0;
  const auto known = std::find(speakers.begin(), speakers.end(), speaker);
  if (known == speakers.end()) return;
  speakers.erase(known);
  const wxString key = speaker->getHotkeyId();
  if (hotKeyPrefs && !fromClear && !key.empty()) hotKeyPrefs->Remove(key);
}

void SpeakerHotkeys::restoreByPosition() {
  // Speakers are about to be replaced; this event comes without the list lock.
  const std::vector<Speaker*> known = SpeakerManager::getInstance()->getKnownSpeakers();
  clearing.clear();
  clearing.insert(known.begin(), known.end());
  if (hotKeyPrefs) storeByPosition(*hotKeyPrefs, known);
}

void SpeakerHotkeys::storeByPosition(PreferenceManager& hotkeys,
                                     const std::vector<Speaker*>& speakers) {
  std::vector<wxString> bindings;
  // All bindings are read and removed before the first is added. With the keys for 1 and 0 in list
  // order, moving one at a time would overwrite the second speaker's binding with the first's.
  for (const Speaker* speaker : speakers) {
    const wxString key = speaker->getHotkeyId();
    bindings.push_back(hotkeys.GetPref(key));
    hotkeys.Remove(key);
  }
  for (size_t i = 0; i < bindings.size(); ++i)
    hotkeys.Add(PreferenceManager::createKey(SPEAKER_KEY_, static_cast<int>(i)), bindings[i],
                false);
}

void SpeakerHotkeys::arrangeByPosition(preferenceMap& values,
                                       const std::vector<Speaker*>& speakers) {
  std::vector<wxString> bindings;
  for (const Speaker* speaker : speakers) {
    const auto binding = values.find(speaker->getHotkeyId());
    // A speaker without an entry still takes its place with an empty text, so the bindings after
    // it keep their positions.
    bindings.push_back(binding == values.end() ? wxString() : binding->second);
  }
  for (const Speaker* speaker : speakers) values.erase(speaker->getHotkeyId());
  for (size_t i = 0; i < bindings.size(); ++i)
    values[PreferenceManager::createKey(SPEAKER_KEY_, static_cast<int>(i))] = bindings[i];
}
