// What a change of the user's time offset does to the stamps already written, decided
// without windows: the time-stamp options page hands in the offset its controls show, the
// editors (as StampedText) and the answers of the user (as OffsetChangeUi), and this
// stores the new offset and says whether the stamps are to be rewritten.
//
// The stamps carry the offset in force when they were written. A change matters only when
// it changes what is added to media times; it is refused when the earliest stamp would
// show a time below zero, and then the old offset is put back, so that the stamps and the
// settings keep agreeing (a refused offset left in force would later take the wrong offset
// out of every stamp). User-interface thread only.
#pragma once

#include <vector>

class PreferenceManager;

// One offset as the three settings hold it: "OFFSET", "OFFSET_TIME", "OFFSET_NEG".
struct OffsetSettings {
  bool on = false;
  long time = 0;
  bool negative = false;

  // What the offset adds to a media time: 0 while off, the time negated when subtracted.
  long signedOffset() const;
  bool operator==(const OffsetSettings& other) const {
    return on == other.on && time == other.time && negative == other.negative;
  }

  static OffsetSettings read(const PreferenceManager& prefs);
  // Stores "OFFSET_NEG", then "OFFSET", then "OFFSET_TIME" (observers hear real changes).
  void store(PreferenceManager& prefs) const;
};

// An editor as the decision sees it.
class StampedText {
 public:
  // Whether the text holds a stamp of the current format.
  virtual bool existsTimeStamp() = 0;
  // The smallest stamp time as written (offset included), -1 without stamps.
  virtual long getMinTimeStamp() = 0;

 protected:
  ~StampedText() = default;
};

// The user's side of a change.
class OffsetChangeUi {
 public:
  // Tells the user the offset cannot be applied ("CAN_NOT_UPDATE_OFFSET").
  virtual void refuse() = 0;
  // Shows an offset in the controls (the stores are already done).
  virtual void showOffset(const OffsetSettings& offset) = 0;
  // Asks whether the stamps shall follow ("UPDATE_OFFSET").
  virtual bool askRefresh() = 0;
  // Rewrites the stamps from one offset to the other as one undo step.
  virtual void refreshStamps(const OffsetSettings& from, const OffsetSettings& to) = 0;

 protected:
  ~OffsetChangeUi() = default;
};

enum class OffsetVerdict {
  STAMPS_UNAFFECTED,  // nothing that shows in a stamp changed
  NO_STAMPS,          // no editor holds a stamp
  REFUSED,            // the earliest stamp would fall below zero: the old offset is back
  ASK,                // the stamps may follow: the user decides
  DECLINED,           // the user kept the stamps as they are
  REFRESHED,          // the stamps follow the new offset
};

// The pure decision over the offset before and after the change: one of the first four.
OffsetVerdict decideOffsetChange(const OffsetSettings& before, const OffsetSettings& after,
                                 const std::vector<StampedText*>& editors);

// The whole change: stores `wanted` (the offset the controls show), decides, and on
// refusal stores the old offset again and shows it; where the decision is ASK, asks and
// refreshes (DECLINED or REFRESHED).
OffsetVerdict applyOffsetChange(PreferenceManager& prefs, const OffsetSettings& wanted,
                                const std::vector<StampedText*>& editors, OffsetChangeUi& ui);
