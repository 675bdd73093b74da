/*
 * Keeps the list of speakers and the assignment of speakers to paragraphs, and passes events about
 * both to the registered observers. The list and the assignments have a mutex each. Assignment
 * events go out after assignmentMutex is released, so observers can query assignments; the added
 * and removed events go out while speakerMutex is held, so their observers must not call a
 * function that locks it again. Speakers come into being on request, by name or from the text
 * before a colon.
 */
#include "speakers/SpeakerManager.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "core/TextConversions.h"

#include <algorithm>
#include <unordered_set>

SpeakerManager* SpeakerManager::getInstance() {
  static SpeakerManager instance;
  return &instance;
}

void SpeakerManager::enregisterObserver(SpeakerObserver* observer) {
  observers.push_back(Registration{nextRegistrationId++, observer});
}

void SpeakerManager::deregisterObserver(SpeakerObserver* observer) {
  auto it = std::find_if(observers.begin(), observers.end(),
                         [observer](const Registration& r) { return r.observer == observer; });
  // Only the first matching registration goes, so an observer registered twice needs two calls.
  if (it != observers.end()) observers.erase(it);
}

void SpeakerManager::notifyObservers(SpeakerEvent event) {
  // Events raised while notification is off are dropped, not queued for later.
  if (!notificationEnabled) return;
  // Registrations are identified by their id, so an observer that (de)registers during
  // the walk changes only what the rest of the walk sees, and a twice-registered
  // observer gets the event once per remaining registration.
  const std::vector<Registration> snapshot = observers;
  for (const Registration& registration : snapshot) {
    bool stillRegistered =
        std::any_of(observers.begin(), observers.end(),
                    [&](const Registration& r) { return r.id == registration.id; });
    if (stillRegistered) registration.observer->notify(event);
  }
}

Speaker* SpeakerManager::createSpeaker(std::string name) {
  std::lock_guard<std::mutex> lock(speakerMutex);
  Speaker* speaker = new Speaker(std::move(name));
  speakers.push_back(speaker);
  notifyObservers(SpeakerEvent{SPEAKER_ADDED, speaker});
  return speaker;
}

Speaker* SpeakerManager::createSpeaker(std::string name, int red, int green, int blue,
                                       const wxRichTextAttr& attr) {
  std::lock_guard<std::mutex> lock(speakerMutex);
  Speaker* speaker = new Speaker(std::move(name), red, green, blue);
  speakers.push_back(speaker);
  // The record is already listed here, and observers get its colour and font events before
  // SPEAKER_ADDED.
  speaker->setFont(attr.GetFont(), attr.GetTextColour());
  notifyObservers(SpeakerEvent{SPEAKER_ADDED, speaker});
  return speaker;
}

Speaker* SpeakerManager::getSpeaker(std::string name) {
  {
    std::lock_guard<std::mutex> lock(speakerMutex);
    for (Speaker* speaker : speakers)
      if (speaker->getName() == name) return speaker;
  }
  // The inner block has released speakerMutex by now; createSpeaker locks it again, and std::mutex
  // is not recursive.
  return createSpeaker(std::move(name));
}

std::vector<Speaker*> SpeakerManager::getKnownSpeakers() {
  std::lock_guard<std::mutex> lock(speakerMutex);
  return speakers;
}

Speaker* SpeakerManager::next(Speaker* speaker) {
  std::lock_guard<std::mutex> lock(speakerMutex);
  auto it = std::find(speakers.begin(), speakers.end(), speaker);
  // A null or unlisted speaker comes back unchanged. Past this check the list has at least one
  // entry, so front() is valid when the walk wraps from the last speaker.
  if (speaker == nullptr || it == speakers.end()) return speaker;
  ++it;
  return it == speakers.end() ? speakers.front() : *it;
}

void SpeakerManager::eraseSpeaker(Speaker* speaker) {
  bool removedAssignments = false;
  {
    std::lock_guard<std::mutex> lock(assignmentMutex);
    for (auto it = assignments.begin(); it != assignments.end();) {
      if (it->second == speaker) {
        it = assignments.erase(it);
        removedAssignments = true;
      } else {
        ++it;
      }
    }
  }
  if (removedAssignments) notifyObservers(SpeakerEvent{SPEAKER_ASSIGNMENTS_CHANGED, speaker});

  std::lock_guard<std::mutex> lock(speakerMutex);
  auto it = std::find(speakers.begin(), speakers.end(), speaker);
  if (it == speakers.end()) return;
  notifyObservers(SpeakerEvent{SPEAKER_REMOVED, speaker});
  // Other components may still hold the pointer; the record is deliberately kept.
  speakers.erase(std::find(speakers.begin(), speakers.end(), speaker));
}

void SpeakerManager::clearSpeakers() {
  // Assignments go first, while the records still exist, because clearing them hashes each
  // speaker's name and colour.
  clearSpeakerAssignments();
  notifyObservers(SpeakerEvent{SPEAKERS_CLEARED, nullptr});

  std::lock_guard<std::mutex> lock(speakerMutex);
  std::reverse(speakers.begin(), speakers.end());
  // All removal events, newest speaker first, precede the first delete, so observers can still
  // read any of the records.
  for (Speaker* speaker : speakers) notifyObservers(SpeakerEvent{SPEAKER_REMOVED, speaker});
  for (Speaker* speaker : speakers) delete speaker;
  speakers.clear();
  // New speakers count from SPEAKER_KEY_0 again and so take up the same hotkey entries.
  Speaker::nr = 0;
}

void SpeakerManager::assignSpeaker(int paragraph, Speaker* speaker) {
  {
    std::lock_guard<std::mutex> lock(assignmentMutex);
    assignments.emplace(paragraph, speaker);
  }
  notifyObservers(SpeakerEvent{SPEAKER_ASSIGNMENTS_CHANGED, speaker});
}

Speaker* SpeakerManager::getSpeaker(int paragraph) {
  std::lock_guard<std::mutex> lock(assignmentMutex);
  // An assignment holds until the next assigned paragraph: with entries at 3 and 8, paragraph 5
  // yields the speaker of 3, paragraph 8 its own, and paragraph 2 null.
  auto it = assignments.upper_bound(paragraph);
  if (it == assignments.begin()) return nullptr;
  return std::prev(it)->second;
}

std::list<int> SpeakerManager::getParagraphsForSpeaker(Speaker* speaker) {
  std::lock_guard<std::mutex> lock(assignmentMutex);
  std::list<int> paragraphs;
  for (const auto& entry : assignments)
    if (entry.second == speaker) paragraphs.push_back(entry.first);
  return paragraphs;
}

bool SpeakerManager::hasAssignments() {
  std::lock_guard<std::mutex> lock(assignmentMutex);
  return !assignments.empty();
}

void SpeakerManager::clearSpeakerAssignments() {
  std::vector<Speaker*> changed;
  {
    std::lock_guard<std::mutex> lock(assignmentMutex);
    std::unordered_set<Speaker*, Speaker::Hasher> seen;
    for (const auto& entry : assignments)
      if (seen.insert(entry.second).second) changed.push_back(entry.second);
    assignments.clear();
  }
  for (Speaker* speaker : changed)
    notifyObservers(SpeakerEvent{SPEAKER_ASSIGNMENTS_CHANGED, speaker});
}

void SpeakerManager::createHotkeyLabelsForInactiveSpeakers() {
  if (!hotKeyPrefs) return;
  for (int i = 1; i <= 100; ++i) {
    // Keys count from 0 but labels from 1, so SPEAKER_KEY_0 is labelled with 1.
    wxString key = wxString::Format("SPEAKER_KEY_%d", i - 1);
    // The first missing key ends the search, so keys after a gap get no label.
    if (!hotKeyPrefs->keyExists(key)) break;
    if (hotKeyPrefs->GetLabel(key).IsEmpty()) {
      // A translation is never a format: only its "%d" takes the number.
      const wxString label = languagePrefs ? languagePrefs->GetPref("SPEAKER_INACTIVE_KEY_LABEL")
                                           : wxString("the inactive speaker %d");
      hotKeyPrefs->AddLabel(key, numberedLabel(label, i));
    }
  }
}

void SpeakerManager::extractSpeakers(std::string text) {
  for (const std::string& line : splitNonEmptyLines(text)) {
    size_t colon = line.find(':');
    // The colon may stand at index 29 at most, which limits names to 29 bytes, not characters.
    // "Anna: hello" yields "Anna"; getSpeaker is called just to create the speaker if the name is
    // new.
    if (colon != std::string::npos && colon <= 29) getSpeaker(line.substr(0, colon));
  }
}
