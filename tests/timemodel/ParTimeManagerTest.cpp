// The estimator object: workers, which result is kept, settings and the format setting.
#include "timemodel/ParTimeManager.h"
#include "timemodel/TimestampUtils.h"

#include "MemoryPrefs.h"
#include "core/PreferenceKeysMain.h"
#include "speakers/SpeakerManager.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

using ParTime = ParTimeManager::ParTime;

// The settings are filled in by hand, so a test that passes them needs no preference store.
// Expression and format come from the same string and have to change together, and longText writes
// its stamps in that format too.
ParTimeSettings defaultSettings() {
  ParTimeSettings settings;
  settings.stampRegex = timeFormatToRegexStr("#HH:MM:SS-m#");
  settings.stampFormat = "#HH:MM:SS-m#";
  return settings;
}

// A long transcript: many paragraphs with stamps, so that a computation takes a while.
std::string longText(int paragraphs) {
  std::string text;
  for (int i = 0; i < paragraphs; ++i) {
    text += "Sprecher sagt etwas über Größe und Zeit, dann noch mehr Wörter hier ";
    // Paragraph i ends with a stamp at i * 4 s. The last of 50 stands at 196 s, inside the 300 s
    // the first test passes as media length, and the last of 20000 at 79996 s, about 22 hours,
    // which still fits two hour digits.
    text += timeToString(i * 4000L, "#HH:MM:SS-m#").utf8_string();
    text += '\n';
  }
  return text;
}

// Two results count as the same when paragraph, start, length and number of word groups agree for
// each entry. Positions and rates inside the groups are not compared.
bool sameEntries(const std::vector<ParTime>& a, const std::vector<ParTime>& b) {
  // The sizes have to match first, because the loop indexes b with positions taken from a.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].paragraph != b[i].paragraph || a[i].startMs != b[i].startMs ||
        a[i].getLength() != b[i].getLength() || a[i].words.size() != b[i].words.size())
      return false;
  }
  return true;
}

TEST(ParTimeWorkers, AWorkerPublishesTheSameAsTheSynchronousComputation) {
  const std::string text = longText(50);
  ParTimeManager manager("#HH:MM:SS-m#");
  ASSERT_TRUE(manager.calcParTimesInThread(text, 300000, defaultSettings()));
  // Without this wait the manager could still be empty when it is read.
  manager.waitForWorkers();
  const std::vector<ParTime> fromWorker = manager.getParTimes();
  ASSERT_EQ(fromWorker.size(), 50u);
  EXPECT_TRUE(sameEntries(
      fromWorker, *ParTimeManager::computeParTimes(text, 300000, defaultSettings())));
}

// A long computation started first must not overwrite the result of a newer request,
// however late it ends.
TEST(ParTimeWorkers, TheNewestRequestWinsOverOneThatEndsLater) {
  const std::string big = longText(20000);
  ParTimeManager manager("#HH:MM:SS-m#");
  ASSERT_TRUE(manager.calcParTimesInThread(big, -1, defaultSettings()));
  manager.calcParTimes("one two\nthree", -1, defaultSettings());
  manager.waitForWorkers();
  // Two entries belong to the short text. If the older worker had published after it, there would
  // be 20000.
  EXPECT_EQ(manager.getParTimes().size(), 2u);

  // The same between workers: the last one started is what stays.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(manager.calcParTimesInThread(big, -1, defaultSettings()));
  // Three paragraphs tell this request apart from both the 20000 of the big text and the 2 left
  // from before.
  ASSERT_TRUE(manager.calcParTimesInThread("a\nb\nc", -1, defaultSettings()));
  manager.waitForWorkers();
  EXPECT_EQ(manager.getParTimes().size(), 3u);
}

TEST(ParTimeWorkers, ReadersSeeWholeResultsWhileWorkersRun) {
  const std::string text = longText(300);
  ParTimeManager manager("#HH:MM:SS-m#");
  for (int i = 0; i < 20; ++i) {
    // Even rounds compute one paragraph and odd rounds 300. Round 19 is the last and odd, so 300
    // entries must remain after the wait.
    ASSERT_TRUE(manager.calcParTimesInThread(i % 2 ? text : "x", 1200000, defaultSettings()));
    // Read on purpose without waiting: 0 means nothing is published yet, 1 or 300 that one of the
    // two texts is complete. Another size would be a half-built result.
    const std::size_t size = manager.getParTimes().size();
    EXPECT_TRUE(size == 0 || size == 1 || size == 300u) << size;
  }
  manager.waitForWorkers();
  EXPECT_EQ(manager.getParTimes().size(), 300u);
}

TEST(ParTimeWorkers, StoppedManagerRefusesWorkersAndKeepsItsEntries) {
  ParTimeManager manager("#HH:MM:SS-m#");
  manager.calcParTimes("a\nb", -1, defaultSettings());
  // The text is this long so that the worker is still computing when the stop arrives. Its result
  // must then not replace the two entries.
  ASSERT_TRUE(manager.calcParTimesInThread(longText(20000), -1, defaultSettings()));
  manager.stopWorkers();
  EXPECT_EQ(manager.getParTimes().size(), 2u);
  // After a stop the refusal shows only in the return value, and the entries stay readable.
  EXPECT_FALSE(manager.calcParTimesInThread("x", -1, defaultSettings()));
  EXPECT_EQ(manager.getParTimes().size(), 2u);
}

TEST(ParTimeWorkers, DestroyingTheManagerWaitsForItsWorkers) {
  // Held by pointer so that the destructor runs at a chosen point, while the four workers are
  // likely still busy.
  auto manager = std::make_unique<ParTimeManager>("#HH:MM:SS-m#");
  for (int i = 0; i < 4; ++i)
    ASSERT_TRUE(manager->calcParTimesInThread(longText(5000), -1, defaultSettings()));
  manager.reset();  // would crash or leak running threads otherwise
}

TEST(ParTimeSettingsSnapshot, TakesExpressionFormatOffsetAndSpeakers) {
  MemoryPrefs prefs;
  // The offset is put together from three settings: switched on, marked negative, and 2500 ms in
  // size, which gives -2500.
  prefs.set(OFFSET, "1");
  prefs.set(OFFSET_NEG, "1");
  prefs.set(OFFSET_TIME, "2500");
  SpeakerManager::getInstance()->createSpeaker("Anna");
  SpeakerManager::getInstance()->createSpeaker("Jürgen");

  ParTimeManager manager("[H:MM:SS.m]");
  const ParTimeSettings settings = manager.takeSettings();
  EXPECT_EQ(settings.stampRegex, timeFormatToRegexStr("[H:MM:SS.m]"));
  EXPECT_EQ(settings.stampFormat, "[H:MM:SS.m]");
  EXPECT_EQ(settings.offsetMs, -2500);
  EXPECT_EQ(settings.speakerNames, (std::vector<std::string>{"Anna", "Jürgen"}));

  // The snapshot drives a computation on the calling thread.
  manager.calcParTimes("Anna: eins [0:00:10.0] zwei", -1);
  const std::vector<ParTime> entries = manager.getParTimes();
  ASSERT_EQ(entries.size(), 1u);
  // "Anna: " takes six columns and is no word, so "eins" starts at column 6.
  EXPECT_EQ(entries[0].words[0].positions.front().first, 6);
  // The offset is taken out of the stamp: 10000 - (-2500) = 12500 ms, all of it for the single
  // word before the stamp.
  EXPECT_DOUBLE_EQ(entries[0].words[0].msPerWord, 12500.0);
  // The speaker manager is shared by the whole process, so the names must not stay behind for
  // other tests.
  SpeakerManager::getInstance()->clearSpeakers();
}

TEST(ParTimeFormatSetting, FollowsChangesOfTheStampFormat) {
  MemoryPrefs prefs;
  prefs.set(TIMESTAMP_FORMAT, "#HH:MM:SS-m#");
  ParTimeManager manager(prefs.store.GetPref(TIMESTAMP_FORMAT));
  // The constructor only receives the format of that moment. Later changes reach the manager
  // through this registration.
  prefs.store.registerObserver(&manager, TIMESTAMP_FORMAT);
  prefs.set(TIMESTAMP_FORMAT, "(H:MM:SS.m)");
  EXPECT_EQ(manager.getStampRegex(), timeFormatToRegexStr("(H:MM:SS.m)"));
  EXPECT_EQ(manager.takeSettings().stampFormat, "(H:MM:SS.m)");
  prefs.store.Remove(TIMESTAMP_FORMAT);  // other events change nothing
  EXPECT_EQ(manager.getStampRegex(), timeFormatToRegexStr("(H:MM:SS.m)"));
  // The manager is declared after prefs and so destroyed before it. It is taken off the store
  // while it still exists.
  prefs.store.deregisterObserver(&manager);
}

TEST(ParTimeInstance, TheProcessWideEstimatorFollowsTheSettingsStore) {
  static MemoryPrefs prefs;  // outlives the estimator, as the real store would not
  prefs.set(TIMESTAMP_FORMAT, "[HH:MM]");
  // This call has to come after prefs is built and the format set: the estimator starts with that
  // format, and statics are destroyed in reverse order of construction.
  const std::shared_ptr<ParTimeManager> instance = ParTimeManager::getInstance();
  EXPECT_EQ(instance, ParTimeManager::getInstance());
  EXPECT_EQ(instance->getStampRegex(), timeFormatToRegexStr("[HH:MM]"));
  // No observer is registered here, so this change shows that the shared instance listens to the
  // store by itself.
  prefs.set(TIMESTAMP_FORMAT, "#HH:MM:SS-m#");
  EXPECT_EQ(instance->getStampRegex(), timeFormatToRegexStr("#HH:MM:SS-m#"));
  // A worker still running at exit is stopped and joined by the static's destructor.
  ASSERT_TRUE(instance->calcParTimesInThread(longText(20000), -1));
}

}  // namespace
