// Where playback is between libvlc's time events. libvlc reports its time about three
// times a second; while paused it keeps answering the last of those reports, although it
// paused, and resumes, where playback really was. The clock keeps the last reported time
// and moves on from it at the playback rate while libvlc plays, and a pause freezes the
// position reached, so that every reader sees the same position while paused. A seek made
// right after a rate change ignores libvlc's reports from before the seek, and so does a
// seek on an input libvlc has only just started. libvlc ends an input once it has handed
// the last audio to the output, which may take it seconds before it is due (the dummy
// output takes it two seconds early): the position then goes on to the end in real time,
// and the end is due when it gets there. Owned by VlcPlayer; libvlc's event threads
// report, the user-interface thread commands and reads.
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
  // Playing at `rate`, a report a little behind where the position has come neither sends
  // it back nor stops it: it moves on more slowly until libvlc's time catches it up.
  bool report(long ms, std::int64_t nowNs, double rate = 1.0);
  // A pause: the position stops where it has come at `nowNs`.
  void freeze(std::int64_t nowNs, double rate);
  // Whether a pause froze the position and no start has come since.
  bool isFrozen() const;
  // Whether a seek after a rate change still waits, at `nowNs`, for libvlc to take it.
  bool isSettling(std::int64_t nowNs) const;
  // The position at `nowNs`; it moves on only while libvlc is `playing`, or while it runs
  // out to the end that libvlc reached early.
  long position(std::int64_t nowNs, double rate, bool playing) const;

  // libvlc ended the input at `nowNs`, the media being `lengthMs` long. Playing, the
  // position goes on from libvlc's last report to the length at `rate`, unless it is
  // there already: true while it runs out so. Otherwise it rests at the length.
  bool endReached(std::int64_t nowNs, double rate, long lengthMs);
  // Whether the position still runs out to the end, which has not been reported yet.
  bool isRunningOut() const;
  // When the position that runs out reaches the end, at `rate` (steady ns); -1 when it
  // does not run out (a pause, a seek or a start ended that).
  std::int64_t endDueNs(double rate) const;
  // Whether the end that the position runs out to is due at `nowNs`: when it is, the
  // position rests at the length from now on, and only this call answers true.
  bool takeEndIfDue(std::int64_t nowNs, double rate);

 private:
  long positionLocked(std::int64_t nowNs, double rate, bool playing) const;
  std::int64_t endDueLocked(double rate) const;
  // How much of lagMs the position has worked off since the last anchor.
  double caughtUpLocked(std::int64_t nowNs, double rate) const;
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
  // How far the position moving on from actualPosition is ahead of libvlc's time; it is
  // worked off by moving at a share of the rate.
  long lagMs = 0;
  bool runningOut = false;  // libvlc ended early; the position goes on to endMs
  long endMs = 0;
};

}  // namespace zt::player
