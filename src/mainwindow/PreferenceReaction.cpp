/*
 * Holds a table of the observed keys and a dispatcher that turns one notification into calls on
 * the target. registerObserver walks the table to sign an observer up, and react compares the key
 * it is given with the same names. react keeps no state: flags and media times are read at the
 * moment of the notification. The autosave and save-option branches return early, while the later
 * ones are plain tests that a key may pass or miss.
 */
#include "mainwindow/PreferenceReaction.h"

#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "timemodel/TimestampUtils.h"

namespace PreferenceReaction {

const std::vector<Registration>& registrations() {
  // Built on the first call and kept for the rest of the program, so the returned reference stays
  // valid. A key that react handles needs a row here, or registerObserver never signs up for it.
  static const std::vector<Registration> table = {
      {"TEXTZOOMLEVEL", Store::MAIN, true},
      {"STATIC_PAGE_WIDTH", Store::MAIN, true},
      {"OFFSET", Store::MAIN, true},
      {"OFFSET_NEG", Store::MAIN, true},
      {"OFFSET_TIME", Store::MAIN, true},
      {"AUTOSAVE", Store::MAIN, true},
      {"AUTOSAVE_TIME", Store::MAIN, true},
      // The save options' own observers (the file handlers) hear of a change first.
      {"SAVE_WITH_TIMESTAMPS", Store::MAIN, false},
      {"SAVE_WITH_PARAGRAPH_NUMBERING", Store::MAIN, false},
      {"FORWARD_HOTKEY", Store::HOTKEYS, true},
      {"REWIND_HOTKEY", Store::HOTKEYS, true},
      {"SEARCH_KEY", Store::HOTKEYS, true},
      {"WAVE_PLUS_KEY", Store::HOTKEYS, true},
      {"WAVE_MINUS_KEY", Store::HOTKEYS, true},
      {"NEW_KEY", Store::HOTKEYS, true},
      {"LOAD_KEY", Store::HOTKEYS, true},
      {"SAVE_KEY", Store::HOTKEYS, true},
      {"SAVEAS_KEY", Store::HOTKEYS, true},
      {"TEXTZOOM_PLUS_KEY", Store::HOTKEYS, true},
      {"TEXTZOOM_MINUS_KEY", Store::HOTKEYS, true},
  };
  return table;
}

void registerObserver(PreferenceObserver* observer, PreferenceManager* main,
                      PreferenceManager* hotkeys) {
  for (const Registration& r : registrations()) {
    // Two rows of one table may go to different stores, so a null store drops its own rows and
    // leaves the others registered.
    PreferenceManager* store = r.store == Store::MAIN ? main : hotkeys;
    if (store) store->registerObserver(observer, r.key, r.ahead);
  }
}

namespace {
bool flag(const PreferenceManager* main, const wxString& key) {
  return main && main->GetPrefBool(key);
}
}  // namespace

void react(const wxString& key, PreferenceObserver::PreferenceEventType type,
           const PreferenceManager* main, PreferenceReactionTarget& target) {
  using Type = PreferenceObserver::PreferenceEventType;
  // Comes before any early return because every key, the hotkeys above all, may change what a
  // tooltip names. For a key such as "NEW_KEY" this is the whole reaction.
  target.createToolTips();

  if (key == AUTOSAVE || key == AUTOSAVE_TIME) {
    // Other event types still end here, with only the tooltips renewed.
    if (type == Type::PREF_CHANGED) target.updateAutoSaveTask();
    return;
  }
  if (key == SAVE_WITH_TIMESTAMPS || key == SAVE_WITH_PARAGRAPH_NUMBERING) {
    // The new state is read back from the store, since the notification carries only the key. The
    // result is ignored: without the popup there is no item to check.
    if (type == Type::PREF_CHANGED)
      target.setSaveOptionChecked(
          key == SAVE_WITH_TIMESTAMPS ? SAVE_TIMESTAMPS_ITEM : SAVE_PAR_NUMBERS_ITEM,
          flag(main, key));
    return;
  }
  if (key == "TEXTZOOM_MINUS_KEY" || key == "TEXTZOOM_PLUS_KEY" || key == TEXTZOOMLEVEL)
    target.refreshZoomButtons();
  // Unlike the branches above, this one does not look at the event type.
  if (key == STATIC_PAGE_WIDTH) target.setStaticPageWidthMode(flag(main, STATIC_PAGE_WIDTH));

  if (key == OFFSET || key == OFFSET_NEG || key == OFFSET_TIME) {
    long current = 0, length = 0;
    wxString name;
    // Without a media strip or window there are no times to show, so both the labels and the title
    // stay as they are.
    if (!target.getMediaTimes(current, length, name)) return;
    target.refreshOffsetLabels(current, length);
    // Only the title gets shifted times. The labels apply the offset themselves, so giving them
    // these values would count it twice.
    target.setTitleText(addCurOffsetToTime(current), addCurOffsetToTime(length), name);
  }
}

}  // namespace PreferenceReaction
