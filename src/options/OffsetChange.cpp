/*
 * Handles an offset change as read, store, read back, decide and then act on the verdict.
 * decideOffsetChange only compares and queries the editors, while applyOffsetChange does the
 * storing and talks to the user. The old offset has to be read before the new one is stored, since
 * it serves both to take the offset out of the stamps and to restore the settings.
 */
#include "options/OffsetChange.h"

#include "core/PreferenceManager.h"
#include "timemodel/TimestampUtils.h"

// Applied to time 0, the result is the offset itself: a time of 500 gives 500, or -500 when
// negative.
long OffsetSettings::signedOffset() const { return applyTimeOffset(0, on, negative, time); }

OffsetSettings OffsetSettings::read(const PreferenceManager& prefs) {
  OffsetSettings offset;
  offset.on = prefs.GetPrefBool("OFFSET");
  offset.time = prefs.GetPrefLong("OFFSET_TIME");
  offset.negative = prefs.GetPrefBool("OFFSET_NEG");
  return offset;
}

void OffsetSettings::store(PreferenceManager& prefs) const {
  prefs.ChangePref("OFFSET_NEG", negative);
  prefs.ChangePref("OFFSET", on);
  prefs.ChangePref("OFFSET_TIME", time);
}

OffsetVerdict decideOffsetChange(const OffsetSettings& before, const OffsetSettings& after,
                                 const std::vector<StampedText*>& editors) {
  // Switching the offset on or off while its time is 0 changes no stamp.
  const bool matters = (before.on != after.on && after.time != 0) || before.time != after.time ||
                       before.negative != after.negative;
  if (!matters) return OffsetVerdict::STAMPS_UNAFFECTED;

  bool anyStamp = false;
  // -1 means that no usable minimum was found yet; negative minima from editors are skipped.
  long earliest = -1;
  for (StampedText* editor : editors) {
    if (editor == nullptr || !editor->existsTimeStamp()) continue;
    anyStamp = true;
    const long min = editor->getMinTimeStamp();
    if (min >= 0 && (earliest < 0 || min < earliest)) earliest = min;
  }
  if (!anyStamp || earliest < 0) return OffsetVerdict::NO_STAMPS;

  // The media time of the earliest stamp, and what it would show after the change.
  const long media = applyTimeOffset(earliest, true, true, before.signedOffset());
  // With +5000 before, -2000 after and an earliest stamp of 6000, the media time is 1000 and the
  // new stamp would be -1000, which is refused. A result of exactly 0 is still accepted.
  const long shown = applyTimeOffset(media, true, false, after.signedOffset());
  if (shown < 0) return OffsetVerdict::REFUSED;
  return OffsetVerdict::ASK;
}

OffsetVerdict applyOffsetChange(PreferenceManager& prefs, const OffsetSettings& wanted,
                                const std::vector<StampedText*>& editors, OffsetChangeUi& ui) {
  const OffsetSettings before = OffsetSettings::read(prefs);
  wanted.store(prefs);
  // Read back: what the stamps are rewritten with is what the store holds.
  const OffsetSettings after = OffsetSettings::read(prefs);
  const OffsetVerdict verdict = decideOffsetChange(before, after, editors);
  switch (verdict) {
    case OffsetVerdict::REFUSED:
      before.store(prefs);
      ui.showOffset(before);
      ui.refuse();
      return verdict;
    case OffsetVerdict::ASK:
      // Declining leaves the new offset in the store; only the existing stamps stay as they are.
      if (!ui.askRefresh()) return OffsetVerdict::DECLINED;
      ui.refreshStamps(before, after);
      return OffsetVerdict::REFRESHED;
    // With unaffected or absent stamps the new offset stays stored and the user is not asked.
    default:
      return verdict;
  }
}
