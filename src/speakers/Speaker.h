// One person speaking in the transcript: the name written at the start of the person's
// paragraphs, the colour of the margin and waveform marks, the font and font colour of
// the name, and the hotkey-store key of the speaker's hotkey. Records are created and
// owned by SpeakerManager; every change is announced to the manager's observers at once.
// Records are created, changed and destroyed on the user-interface thread only.
#pragma once

#include <cstddef>
#include <string>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

class Speaker {
 public:
  // Creation counter behind the hotkey ids; SpeakerManager::clearSpeakers resets it.
  static int nr;

  // Hash of name and colour, for sets of speaker pointers compared by identity.
  struct Hasher {
    std::size_t operator()(const Speaker* speaker) const;
  };

  // Given colour; font and font colour stay unset.
  Speaker(std::string name, int red, int green, int blue);
  // Colour drawn from rand() (never seeded, so the same colours in every run), the
  // standard speaker font and a black font colour.
  explicit Speaker(std::string name);

  std::string getName() const { return name; }
  // "#RRGGBB" in upper-case hexadecimal.
  std::string getColor() const;
  wxColour getColour() const;
  int getRed() const { return red; }
  int getGreen() const { return green; }
  int getBlue() const { return blue; }

  // Sends SPEAKER_RENAMING, renames, sends SPEAKER_RENAMED (also for an unchanged name).
  void setName(std::string newName);
  void setColor(int newRed, int newGreen, int newBlue);
  void setFont(const wxFont& newFont, const wxColour& colour);
  wxFont getFont() const { return font; }
  wxColour getFontClr() const { return fontColour; }
  wxString getHotkeyId() const { return hotkeyId; }

  // Whether the paragraph text begins with this speaker's name followed by at least one
  // of the separators ":;,. " (or with exactly the name, when the name itself ends in a
  // separator). On true, length is the byte length of the name and the separator run.
  bool stringStartsWith(std::string text, int& length) const;

  // The same rule on a copy of a name, for threads that must not read records.
  static bool textStartsWithName(const std::string& name, const std::string& text,
                                 int& length);

 private:
  void takeCreationNumber();

  std::string name;
  int red;
  int green;
  int blue;
  wxFont font;
  wxColour fontColour;
  wxString hotkeyId;
};
