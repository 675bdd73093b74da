// The speakers' hotkeys in hotKeyPrefs. Every speaker added is labelled "Speaker n" with
// its position in the list, and the first 26 positions get the first free Alt+letter as
// hotkey; a key the hotkey file already binds keeps its binding. A removed speaker's
// binding goes with it. When a loaded transcript replaces the speakers, the bindings are
// re-stored by position under "SPEAKER_KEY_<position>", so the new speakers keep the
// user's keys.
//
// The main window keeps one from before its first speaker on; the speaker page only shows
// the bindings. Speaker additions and removals arrive while the speaker manager holds its
// list mutex, so nothing here calls a list operation then.
#pragma once

#include <wx/string.h>

#include <set>
#include <vector>

#include "core/PreferenceManager.h"
#include "speakers/SpeakerObserver.h"

class Speaker;

class SpeakerHotkeys : public SpeakerObserver {
 public:
  // Positions from this one on get no automatic hotkey (Alt+A..Z are 26).
  static constexpr int AUTO_HOTKEY_POSITIONS = 26;

  SpeakerHotkeys();
  ~SpeakerHotkeys();
  SpeakerHotkeys(const SpeakerHotkeys&) = delete;
  SpeakerHotkeys& operator=(const SpeakerHotkeys&) = delete;

  void notify(SpeakerEvent event) override;

  // "ALT+65".."ALT+90": the first that no hotKeyPrefs key holds; empty when all are.
  static wxString getFreeHotkeyValue();
  // Moves each speaker's binding from the key it got during the run (a counter that only
  // grows) to "SPEAKER_KEY_<position>", from 0, in the list's order.
  static void storeByPosition(PreferenceManager& hotkeys, const std::vector<Speaker*>& speakers);
  // The same move on a copy of the values about to be written: every "hotkeys.pref" written
  // holds the bindings by position, and the store keeps the keys the speakers use.
  static void arrangeByPosition(preferenceMap& values, const std::vector<Speaker*>& speakers);

 private:
  void bind(const Speaker* speaker);
  void release(const Speaker* speaker);
  // Re-stores the bindings of the speakers about to be replaced by position.
  void restoreByPosition();

  // The speakers added since this began, in list order: their positions.
  std::vector<const Speaker*> speakers;
  // The speakers of a clear whose removal is still to come: they go, but the bindings
  // just re-stored by position stay.
  std::set<const Speaker*> clearing;
};
