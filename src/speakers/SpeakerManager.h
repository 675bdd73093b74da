// The one process-wide registry of speakers: owns the Speaker records in creation order,
// records which speaker begins to speak at which paragraph (paragraphs counted among the
// non-empty ones from 1), and tells its observers of every change. It also builds and
// reads the speaker listing that RTF transcripts carry in their document information.
//
// Locking: one mutex for the speaker list, one for the assignments, never held together.
// SPEAKER_ADDED, SPEAKER_REMOVED and the colour and font events raised while a speaker
// is created are sent while the speaker-list mutex is held: an observer must not call
// speaker-list operations while handling them. Observer registration, the notification
// flag and the records themselves belong to the user-interface thread.
#pragma once

#include "speakers/Speaker.h"
#include "speakers/SpeakerObserver.h"

#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <vector>
#include <wx/colour.h>
#include <wx/richtext/richtextbuffer.h>

class SpeakerManager {
 public:
  static SpeakerManager* getInstance();

  void enregisterObserver(SpeakerObserver* observer);
  void deregisterObserver(SpeakerObserver* observer);
  void notifyObservers(SpeakerEvent event);
  void enableNotification(bool enable) { notificationEnabled = enable; }
  void disableNotification() { notificationEnabled = false; }

  Speaker* createSpeaker(std::string name);
  Speaker* createSpeaker(std::string name, int red, int green, int blue,
                         const wxRichTextAttr& attr);
  // The first speaker of that name (byte for byte), created when there is none.
  Speaker* getSpeaker(std::string name);
  std::vector<Speaker*> getKnownSpeakers();
  // The speaker after the given one in creation order, wrapping around; an unknown
  // speaker (or null) is returned as it is.
  Speaker* next(Speaker* speaker);
  // Removes the speaker's assignments and the speaker; the record itself stays valid
  // until the process ends.
  void eraseSpeaker(Speaker* speaker);
  // Removes all assignments and destroys all records; hotkey numbering starts again.
  void clearSpeakers();

  // Records that the speaker begins at the paragraph, unless the paragraph has one.
  void assignSpeaker(int paragraph, Speaker* speaker);
  // The speaker of the nearest entry at or before the paragraph, or null.
  Speaker* getSpeaker(int paragraph);
  std::list<int> getParagraphsForSpeaker(Speaker* speaker);
  bool hasAssignments();
  void clearSpeakerAssignments();

  // Gives every stored, unlabelled "SPEAKER_KEY_<n>" binding of hotKeyPrefs the label
  // "SPEAKER_INACTIVE_KEY_LABEL" (numbered from 1), for the unbroken run from 0.
  void createHotkeyLabelsForInactiveSpeakers();

  // Finds or creates a speaker for every line that starts with a short name and ":".
  void extractSpeakers(std::string text);

 private:
  SpeakerManager() = default;
  ~SpeakerManager() = default;
  SpeakerManager(const SpeakerManager&) = delete;
  SpeakerManager& operator=(const SpeakerManager&) = delete;

  struct Registration {
    unsigned long long id;
    SpeakerObserver* observer;
  };

  std::vector<Speaker*> speakers;
  std::mutex speakerMutex;
  std::map<int, Speaker*> assignments;
  std::mutex assignmentMutex;
  std::vector<Registration> observers;
  unsigned long long nextRegistrationId = 0;
  bool notificationEnabled = true;
};
