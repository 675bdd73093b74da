// An observer that writes every speaker event it receives as one line of text, so that
// tests can compare the order of events with a fixture.
#pragma once

#include "speakers/Speaker.h"
#include "speakers/SpeakerManager.h"

#include <string>
#include <vector>

namespace zt::test {

inline const char* eventName(SpeakerEventType code) {
  switch (code) {
    case SPEAKER_ADDED: return "SPEAKER_ADDED";
    case SPEAKER_REMOVED: return "SPEAKER_REMOVED";
    case SPEAKERS_CLEARED: return "SPEAKERS_CLEARED";
    case SPEAKER_RENAMING: return "SPEAKER_RENAMING";
    case SPEAKER_RENAMED: return "SPEAKER_RENAMED";
    case SPEAKER_COLOUR_SET: return "SPEAKER_COLOUR_SET";
    case SPEAKER_FONT_SET: return "SPEAKER_FONT_SET";
    case SPEAKER_ASSIGNMENTS_CHANGED: return "SPEAKER_ASSIGNMENTS_CHANGED";
  }
  return "?";
}

class SpeakerEventLog : public SpeakerObserver {
 public:
  SpeakerEventLog() { SpeakerManager::getInstance()->enregisterObserver(this); }
  ~SpeakerEventLog() { SpeakerManager::getInstance()->deregisterObserver(this); }

  void notify(SpeakerEvent event) override {
    std::string line = eventName(event.code);
    line += " ";
    line += event.speaker ? event.speaker->getName() : std::string("(none)");
    lines.push_back(line);
  }

  std::string text() const {
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    return all;
  }

  std::vector<std::string> lines;
};

}  // namespace zt::test
