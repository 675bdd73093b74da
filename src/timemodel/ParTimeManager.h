// The paragraph-time estimator: from the transcript's plain text it estimates when each
// paragraph starts and which word is spoken at a given media time, taking the time stamps
// in the text as fixed points and spreading the time between two of them over the words
// written between them (pause marks such as "(...)" or "(12s)" take their own time).
//
// One process-wide object (getInstance), owned by a static shared pointer. Computations
// run on worker threads (calcParTimesInThread) or on the calling thread (calcParTimes);
// every computation replaces the whole list of entries under parTimesMutex, and only the
// result of the newest request is kept: a result that arrives after a newer one is
// dropped, and a worker that sees a newer request give up. Workers touch no window, no
// preference store and no speaker record: what they need is taken on the user-interface
// thread (takeSettings) and handed over with a copy of the text. The destructor (and
// stopWorkers) joins every worker, so none outlives the process's statics.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <wx/string.h>

#include "core/PreferenceObserver.h"

// What a computation needs of the settings and the speaker list, copied beforehand.
struct ParTimeSettings {
  std::string stampRegex;                // expression of the stamps (timeFormatToRegexStr)
  std::string stampFormat;               // "TIMESTAMP_FORMAT", UTF-8
  long offsetMs = 0;                     // addCurOffsetToTime(0): the offset in force
  std::vector<std::string> speakerNames;  // the known speakers' names, UTF-8, list order
};

class ParTimeManager final : public PreferenceObserver {
 public:
  class ParTime {
   public:
    // Words spoken at one rate; positions are (start, length) in characters of the
    // paragraph, each range including the white space before its word.
    struct Words {
      int baseOffset = 0;
      std::vector<std::pair<int, int>> positions;
      double msPerWord = -1.0;
    };

    ParTime(int paragraph, long startMs);

    void addWords(const Words& group);
    void addWords(int baseOffset, const std::vector<std::pair<int, int>>& positions,
                  double msPerWord);
    // Sum of the groups' durations (count x msPerWord), truncated group by group.
    long getLength() const;
    // (end, start) of the word spoken at a time relative to startMs; (-1, -1) past the end.
    std::pair<int, int> getWordPositionForTime(long ms) const;

    int paragraph;  // 1-based among the non-empty paragraphs
    long startMs;
    std::vector<Words> words;
  };

  struct WordPosition {
    int wordEnd = -1;
    int wordStart = -1;
    int entryIndex = -1;
  };

  static constexpr double DEFAULT_MS_PER_WORD = 370.3;
  static const char* const PARAGRAPH_SEPARATOR;  // "\r|\n"
  static const char* const WORD_TOKEN;           // "\s*\S+"
  static const char* const PAUSE_MARK;

  // The process-wide estimator, made on first use; it follows "TIMESTAMP_FORMAT" of
  // mainPrefs when that store exists then.
  static std::shared_ptr<ParTimeManager> getInstance();

  // An estimator of its own for stamps of the format, registered with no store.
  explicit ParTimeManager(const wxString& format);
  ~ParTimeManager();

  ParTimeManager(const ParTimeManager&) = delete;
  ParTimeManager& operator=(const ParTimeManager&) = delete;

  // Starts a worker on the text (UTF-8, paragraphs split at CR and LF), which it keeps (move
  // in a text the caller no longer needs), with the media length in ms (-1: unknown) and
  // returns at once. False when no worker could be started (the entries then stay as they
  // are). Call on the user-interface thread.
  bool calcParTimesInThread(std::string text, long mediaLength);
  bool calcParTimesInThread(std::string text, long mediaLength,
                            ParTimeSettings settings);
  // The same computation, run to its end on the calling thread.
  void calcParTimes(const std::string& text, long mediaLength);
  void calcParTimes(const std::string& text, long mediaLength, const ParTimeSettings& settings);

  // The settings of the next computation: the current stamp expression and format,
  // the time offset and the known speakers. User-interface thread only.
  ParTimeSettings takeSettings() const;

  // The computation itself; nothing when cancelled returns true before it ends.
  static std::optional<std::vector<ParTime>> computeParTimes(
      const std::string& text, long mediaLength, const ParTimeSettings& settings,
      const std::function<bool()>& cancelled = {});

  // Copies taken under the lock.
  std::vector<ParTime> getParTimes() const;
  // The entries whose span (startMs .. startMs + length) meets fromMs .. toMs.
  std::vector<ParTime> getParTimesFor(long fromMs, long toMs) const;
  // The word estimated at a media time, in the highest entry that covers the time.
  WordPosition getWordPositionForTime(long ms) const;
  // The estimated time at which the word at a column of an entry starts; 0 without
  // entries; the end of the last entry for an index outside the list.
  long getTimeForTextPosition(int entryIndex, int column) const;

  // Follows a change of "TIMESTAMP_FORMAT".
  void onPreferenceEvent(wxString key, PreferenceEventType type) override;
  // The stamp expression and format used from now on (user-interface thread).
  void setStampFormat(const wxString& format);
  std::string getStampRegex() const { return stampRegex; }

  // Waits until every worker started so far has ended (and published, unless a newer
  // request superseded it).
  void waitForWorkers();
  // Cancels running workers, waits for them and refuses further ones.
  void stopWorkers();

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };

  void publish(unsigned long generation, std::vector<ParTime> result);
  void reapFinishedWorkers();

  std::string stampRegex;
  std::string stampFormat;

  mutable std::mutex parTimesMutex;
  std::vector<ParTime> parTimes;
  unsigned long publishedGeneration = 0;  // under parTimesMutex

  std::atomic<unsigned long> requestedGeneration{0};
  std::atomic<bool> stopping{false};
  std::mutex workersMutex;
  std::vector<Worker> workers;
};
