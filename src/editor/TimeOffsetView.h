// What shows and stores the user's time offset on behalf of the offset-refresh command:
// the time-stamp options page, which lives above the editors and hands itself in.
#pragma once

class TimeOffsetView {
 public:
  // Shows the offset and stores it in "OFFSET_NEG", "OFFSET" and "OFFSET_TIME".
  virtual void setOffset(bool on, long time, bool negative) = 0;

 protected:
  // Not virtual: never deleted through this interface.
  ~TimeOffsetView() = default;
};
