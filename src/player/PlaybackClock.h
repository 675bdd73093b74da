// Where playback is between libvlc's time events. libvlc reports its time about three
// times a second; while paused it keeps answering the last of those reports, although it
// paused, and resumes, where playback really was. The clock keeps the last reported time
// and moves on from it at the playback rate while libvlc plays, and a pause freezes the
// position reached, so that every reader sees the same position while paused. A seek made
// right after a rate change ignores libvlc's reports from before the seek, and so does a
// seek on an input libvlc has only just started. Owned by
// VlcPlayer; libvlc's event threads report, the user-interface thread commands and reads.
#pragma once

#include <cstdint>
#include <mutex>

namespace zt::player {

class PlaybackClock {
 public:
  // A seek: the position is `ms` until libvlc reports a time of its own.
  void seek(long ms);
  // A seek that follows a change of the playback rate to `rate` at `nowNs`. Until libvlc
  // takes the seek, it may still report the time of its clock as the change rescaled it,
  // seconds away from `ms`: for a moment, reports far from where playback can have come
  // since the seek are ignored, until one near it arrives.
  void seekAfterRateChange(long ms, std::int64_t nowNs, double rate);
  // A seek on an input that libvlc has only just started (a load, or a load again after the
  // end). Until libvlc takes it, the input may report its time from where it started, and
  // it may end, or be paused, before any later report: reports seconds before `ms` are
  // ignored until one near it arrives. Seeks meanwhile move the target. Should the ignored
  // reports move on by a second, libvlc plays from there and they are taken.
  void seekOnNewInput(long ms);
  // The playback rate changes from `oldRate` at `nowNs` while libvlc plays: the position
  // reached so far moved at the old rate, from here on it moves at the new one.
  void rateChanged(std::int64_t nowNs, double oldRate);
  // Playback (re)starts: the position holds until libvlc's first report, since libvlc
  // takes a moment to start and its time stands still meanwhile.
  void start();
  // libvlc's time at `nowNs` (steady clock). Ignored while frozen: a report made before
  // libvlc took the pause is older than the frozen position. True when taken.
  bool report(long ms, std::int64_t nowNs);
  // A pause: the position stops where it has come at `nowNs`.
  void freeze(std::int64_t nowNs, double rate);
  // Whether a pause froze the position and no start has come since.
  bool isFrozen() const;
  // Whether a seek after a rate change still waits, at `nowNs`, for libvlc to take it.
  bool isSettling(std::int64_t nowNs) const;
  // The position at `nowNs`; it moves on only while libvlc is `playing`.
  long position(std::int64_t nowNs, double rate, bool playing) const;

 private:
  long positionLocked(std::int64_t nowNs, double rate, bool playing) const;
  // Whether a report of `ms` at `nowNs` predates the seek that follows a rate change.
  bool isStaleLocked(long ms, std::int64_t nowNs) const;
  // Whether a report of `ms` comes from a new input that has not taken its seek yet.
  bool predatesNewInputSeekLocked(long ms);

  mutable std::mutex mutex;
  long actualPosition = 0;           // the last position learned or set
  std::int64_t timeOfLastPosEvent = 0;  // when libvlc reported it, steady ns
  bool moving = false;  // actualPosition came from a report of the current run
  bool frozen = false;  // paused by pause(): reports are stale until playback starts
  bool settling = false;  // a seek after a rate change waits for libvlc to take it
  std::int64_t settlingSince = 0;  // when that seek was made, steady ns
  double settlingRate = 1.0;       // the rate it was made for
  bool awaitingSeek = false;  // a seek on a new input waits for libvlc to take it
  long firstIgnoredMs = -1;   // the first report that wait ignored (-1: none yet)
};

}  // namespace zt::player
