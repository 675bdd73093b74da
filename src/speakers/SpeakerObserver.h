// Speaker events and the observer interface through which the transcript editor, the
// waveform view and the speaker options follow changes to speakers and to their
// assignment to paragraphs. Events are delivered by SpeakerManager::notifyObservers.
#pragma once

class Speaker;

enum SpeakerEventType {
  SPEAKER_ADDED = 0,
  SPEAKER_REMOVED = 1,
  SPEAKERS_CLEARED = 2,
  SPEAKER_RENAMING = 3,
  SPEAKER_RENAMED = 4,
  SPEAKER_COLOUR_SET = 5,
  SPEAKER_FONT_SET = 6,
  SPEAKER_ASSIGNMENTS_CHANGED = 7,
};

// One notification: what happened, and to whom (null only with SPEAKERS_CLEARED).
struct SpeakerEvent {
  SpeakerEventType code;
  Speaker* speaker;
};

// Observers register with SpeakerManager::enregisterObserver and must deregister
// themselves before they are destroyed.
class SpeakerObserver {
 public:
  virtual void notify(SpeakerEvent event) = 0;

 protected:
  ~SpeakerObserver() = default;
};
