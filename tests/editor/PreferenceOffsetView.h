// The options page's side of a time-offset step for tests and benchmarks without the
// page: the offset goes straight into the main preferences.
#pragma once

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "editor/TimeOffsetView.h"

class PreferenceOffsetView : public TimeOffsetView {
 public:
  void setOffset(bool on, long time, bool negative) override {
    mainPrefs->ChangePref("OFFSET_NEG", negative);
    mainPrefs->ChangePref("OFFSET", on);
    mainPrefs->ChangePref("OFFSET_TIME", time);
  }
};
