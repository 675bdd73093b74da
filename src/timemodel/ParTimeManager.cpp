// The estimator object: its settings, its workers and the publishing of results.
#include "timemodel/ParTimeManager.h"

#include "core/AppGlobals.h"
#include "core/PreferenceKeysMain.h"
#include "core/PreferenceManager.h"
#include "speakers/SpeakerManager.h"
#include "timemodel/ClassicRegex.h"
#include "timemodel/TimestampUtils.h"

// The static's initializer runs once, even when several threads make the first call together. A
// preference store created after that call is not observed, so the estimator then keeps the
// fallback format until setStampFormat is called.
std::shared_ptr<ParTimeManager> ParTimeManager::getInstance() {
  static const std::shared_ptr<ParTimeManager> instance = [] {
    // The engine's own statics must outlive the estimator, whose destructor waits for
    // workers that may still be matching.
    zt::timemodel::warmUpRegexEngine();
    const wxString format =
        mainPrefs ? mainPrefs->GetPref(TIMESTAMP_FORMAT) : wxString("#HH:MM:SS-m#");
    auto manager = std::make_shared<ParTimeManager>(format);
    // Never deregistered: the store is deleted at exit before the estimator.
    if (mainPrefs) mainPrefs->registerObserver(manager.get(), TIMESTAMP_FORMAT, false);
    return manager;
  }();
  return instance;
}

ParTimeManager::ParTimeManager(const wxString& format) { setStampFormat(format); }

ParTimeManager::~ParTimeManager() { stopWorkers(); }

// Replaces both strings without a lock, and takeSettings reads them the same way, so the two must
// stay on one thread. Running workers hold their own copies, so a change takes effect with the
// next computation.
void ParTimeManager::setStampFormat(const wxString& format) {
  const wxScopedCharBuffer utf8 = format.utf8_str();
  stampFormat.assign(utf8.data(), utf8.length());
  stampRegex = timeFormatToRegexStr(format);
}

void ParTimeManager::onPreferenceEvent(wxString key, PreferenceEventType type) {
  if (type == PREF_CHANGED && mainPrefs) setStampFormat(mainPrefs->GetPref(key));
}

ParTimeSettings ParTimeManager::takeSettings() const {
  ParTimeSettings settings;
  settings.stampRegex = stampRegex;
  settings.stampFormat = stampFormat;
  settings.offsetMs = addCurOffsetToTime(0);
  // List order is kept and null entries are skipped.
  for (Speaker* speaker : SpeakerManager::getInstance()->getKnownSpeakers())
    if (speaker) settings.speakerNames.push_back(speaker->getName());
  return settings;
}

bool ParTimeManager::calcParTimesInThread(std::string text, long mediaLength) {
  return calcParTimesInThread(std::move(text), mediaLength, takeSettings());
}

bool ParTimeManager::calcParTimesInThread(std::string text, long mediaLength,
                                          ParTimeSettings settings) {
  if (stopping) return false;
  std::lock_guard<std::mutex> lock(workersMutex);
  reapFinishedWorkers();
  // The number is only taken once the worker runs; until then the worker's own test
  // ("is there a newer request?") sees the previous number and goes on.
  const unsigned long generation = requestedGeneration.load() + 1;
  // Shared by the thread and its Worker entry, so the flag lives until the last of them lets go of
  // it.
  auto done = std::make_shared<std::atomic<bool>>(false);
  try {
    std::thread thread([this, text = std::move(text), mediaLength,
                        settings = std::move(settings), generation, done] {
      try {
        // With generation 5 running, the store of 6 makes this true and computation 5 gives up;
        // its own number 5 does not.
        const auto cancelled = [this, generation] {
          return stopping.load() || requestedGeneration.load() > generation;
        };
        std::optional<std::vector<ParTime>> result =
            computeParTimes(text, mediaLength, settings, cancelled);
        if (result && !stopping) publish(generation, std::move(*result));
      } catch (...) {
        // Out of memory in a computation: the entries stay as they were.
      }
      // Set as the last step, on the failure path too, so a later join in reapFinishedWorkers has
      // hardly anything left to wait for.
      done->store(true);
    });
    workers.push_back(Worker{std::move(thread), done});
  } catch (const std::exception&) {
    return false;
  }
  // Raised only after the thread exists: had starting it failed, an older worker would still be
  // the newest request and go on to publish.
  requestedGeneration.store(generation);
  return true;
}

void ParTimeManager::calcParTimes(const std::string& text, long mediaLength) {
  calcParTimes(text, mediaLength, takeSettings());
}

void ParTimeManager::calcParTimes(const std::string& text, long mediaLength,
                                  const ParTimeSettings& settings) {
  // Taking the number first makes running workers see a newer request and stop. No cancel test is
  // passed here, so this computation itself runs to its end.
  const unsigned long generation = ++requestedGeneration;
  std::optional<std::vector<ParTime>> result = computeParTimes(text, mediaLength, settings);
  if (result) publish(generation, std::move(*result));
}

void ParTimeManager::publish(unsigned long generation, std::vector<ParTime> result) {
  std::lock_guard<std::mutex> lock(parTimesMutex);
  // Results may arrive out of order: once 5 is published, a late 4 is dropped here.
  if (generation <= publishedGeneration) return;
  // The swap leaves the old list in the parameter, which is destroyed after the lock is released,
  // so readers don't wait for it to be freed.
  parTimes.swap(result);
  publishedGeneration = generation;
}

void ParTimeManager::reapFinishedWorkers() {
  for (auto it = workers.begin(); it != workers.end();) {
    if (it->done->load()) {
      it->thread.join();
      it = workers.erase(it);
    } else {
      ++it;
    }
  }
}

void ParTimeManager::waitForWorkers() {
  // The list is taken out under the lock and joined without it, so a long wait does not block the
  // mutex. Workers started after the swap are not waited for.
  std::vector<Worker> running;
  {
    std::lock_guard<std::mutex> lock(workersMutex);
    running.swap(workers);
  }
  for (Worker& worker : running)
    if (worker.thread.joinable()) worker.thread.join();
}

void ParTimeManager::stopWorkers() {
  // Must be set before waiting: it ends the running computations early and keeps their results
  // from being published.
  stopping = true;
  waitForWorkers();
}
