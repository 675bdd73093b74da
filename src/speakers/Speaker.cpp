/*
 * Keeps one speaker's name, colour, font and hotkey id, and passes each change to SpeakerManager's
 * observers through send. The constructors send too, so observers meet a new record before
 * SpeakerManager has put it in its list. textStartsWithName works on plain strings only and
 * decides whether a paragraph opens with a name.
 */
#include "speakers/Speaker.h"

#include "core/Fonts.h"
#include "speakers/SpeakerManager.h"

#include <boost/functional/hash.hpp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int Speaker::nr = 0;

namespace {
void send(SpeakerEventType code, Speaker* speaker) {
  SpeakerManager::getInstance()->notifyObservers(SpeakerEvent{code, speaker});
}

bool isSeparator(char c) {
  return c == ':' || c == ';' || c == ',' || c == '.' || c == ' ';
}
}  // namespace

// The hash follows name and colour, so a record must not be renamed or recoloured while it sits in
// a set using it; a lookup would search the wrong bucket.
std::size_t Speaker::Hasher::operator()(const Speaker* speaker) const {
  if (!speaker) return 0;
  std::size_t seed = 0;
  boost::hash_combine(seed, boost::hash<std::string>()(speaker->name));
  boost::hash_combine(seed, speaker->red);
  boost::hash_combine(seed, speaker->green);
  boost::hash_combine(seed, speaker->blue);
  return seed;
}

Speaker::Speaker(std::string name, int red, int green, int blue)
    : name(std::move(name)), red(red), green(green), blue(blue) {
  send(SPEAKER_COLOUR_SET, this);
  takeCreationNumber();
}

Speaker::Speaker(std::string name) : name(std::move(name)) {
  red = std::rand() % 256;
  green = std::rand() % 256;
  blue = std::rand() % 256;
  send(SPEAKER_COLOUR_SET, this);
  font = Fonts::SPEAKER_STANDARD_FONT;
  fontColour = *wxBLACK;
  takeCreationNumber();
}

void Speaker::takeCreationNumber() {
  // The first record gets SPEAKER_KEY_0; SpeakerManager builds the same keys when it labels
  // hotkeys.
  int n = nr++;
  hotkeyId = wxString::Format("SPEAKER_KEY_%d", n);
}

std::string Speaker::getColor() const {
  char text[16];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", red, green, blue);
  return text;
}

wxColour Speaker::getColour() const { return wxColour(red, green, blue, 255); }

void Speaker::setName(std::string newName) {
  // Observers still read the old name during this event and the new one during the next.
  send(SPEAKER_RENAMING, this);
  name = std::move(newName);
  send(SPEAKER_RENAMED, this);
}

void Speaker::setColor(int newRed, int newGreen, int newBlue) {
  red = newRed;
  green = newGreen;
  blue = newBlue;
  send(SPEAKER_COLOUR_SET, this);
}

void Speaker::setFont(const wxFont& newFont, const wxColour& colour) {
  font = newFont;
  fontColour = colour;
  send(SPEAKER_FONT_SET, this);
}

bool Speaker::stringStartsWith(std::string text, int& length) const {
  return textStartsWithName(name, text, length);
}

bool Speaker::textStartsWithName(const std::string& name, const std::string& text,
                                 int& length) {
  // The text counts only up to its first zero byte, as a C string would.
  const std::size_t textLength = std::strlen(text.c_str());
  if (textLength < name.size() || text.compare(0, name.size(), name) != 0) return false;
  // A name such as "Dr." brings its own separator, so length is 3 and further separators are not
  // counted.
  if (!name.empty() && isSeparator(name.back())) {
    length = static_cast<int>(name.size());
    return true;
  }
  // For the name "Anna", "Anna: hi" gives length 6, while "Annabel: hi" fails because no separator
  // follows the name.
  std::size_t end = name.size();
  while (end < textLength && isSeparator(text[end])) ++end;
  if (end == name.size()) return false;
  length = static_cast<int>(end);
  return true;
}
