// How the main window follows the settings and bindings it shows or acts on, as a rule
// without windows: which keys of which store it observes (and whether ahead of or behind
// the observers already there), and what a notification of a key brings about. The
// window implements PreferenceReactionTarget; tests give a fake.
#pragma once

#include <vector>
#include <wx/string.h>

#include "core/PreferenceObserver.h"

class PreferenceManager;

// What a reaction may ask of the window. Parts the window may lack say so through their
// result, and the reaction then leaves them out.
class PreferenceReactionTarget {
 public:
  // The tooltips that name hotkeys.
  virtual void createToolTips() = 0;
  // The autosave task after "AUTOSAVE" and "AUTOSAVE_TIME".
  virtual void updateAutoSaveTask() = 0;
  // Checks or unchecks an item of the save button's popup; false without the popup.
  virtual bool setSaveOptionChecked(int itemId, bool checked) = 0;
  virtual void refreshZoomButtons() = 0;
  virtual void setStaticPageWidthMode(bool on) = 0;
  // The media window's position, length and medium name; false while the media strip or
  // the media window is missing.
  virtual bool getMediaTimes(long& currentMs, long& lengthMs, wxString& mediaName) = 0;
  // The strip's time labels rewritten under the offset in force (plain times given).
  virtual void refreshOffsetLabels(long currentMs, long lengthMs) = 0;
  // Both times with the offset already applied.
  virtual void setTitleText(long currentMs, long totalMs, const wxString& mediaName) = 0;

 protected:
  ~PreferenceReactionTarget() = default;
};

namespace PreferenceReaction {

enum class Store { MAIN, HOTKEYS };

struct Registration {
  const char* key;
  Store store;
  bool ahead;  // before the observers the key already has
};

// The observed keys in the order they are registered.
const std::vector<Registration>& registrations();

// Registers the observer for every key above in its store (a missing store is skipped).
void registerObserver(PreferenceObserver* observer, PreferenceManager* main,
                      PreferenceManager* hotkeys);

// Item ids of the save popup's two check items.
constexpr int SAVE_TIMESTAMPS_ITEM = 154;
constexpr int SAVE_PAR_NUMBERS_ITEM = 153;

// The reaction to one notification; flags are read from `main` (a missing store reads
// every flag as off). Every notification rebuilds the tooltips first; the rest depends on
// the key and, for the autosave and save-option keys, on the type.
void react(const wxString& key, PreferenceObserver::PreferenceEventType type,
           const PreferenceManager* main, PreferenceReactionTarget& target);

}  // namespace PreferenceReaction
