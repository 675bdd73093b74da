// Shared pieces of the media window tests: settings and texts in memory, a waveform
// generator that hands out fixed data, a recorder of the media events, and reading back
// pixels of a view rendered into a bitmap.
#pragma once

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "media/MediaEvents.h"
#include "player/Waveform.h"

#include <cstdlib>
#include <string>
#include <vector>
#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/filename.h>
#include <wx/image.h>

namespace zt::test::mediawin {

// mainPrefs and languagePrefs in memory for the test's lifetime.
class MemoryStores {
 public:
  MemoryStores() : previousMain(mainPrefs), previousLanguage(languagePrefs) {
    mainPrefs = &main;
    languagePrefs = &language;
    language.ChangePref("WAVEFORM_LOADING", "Waveform is loading");
    language.ChangePref("NO_FFMPEG_WAVEFORM_MESSAGE", "Your system needs ffmpeg");
  }
  ~MemoryStores() {
    mainPrefs = previousMain;
    languagePrefs = previousLanguage;
  }
  PreferenceManager main{wxFileName()};
  PreferenceManager language{wxFileName()};

 private:
  PreferenceManager* previousMain;
  PreferenceManager* previousLanguage;
};

class FakeGenerator : public zt::player::waveform::Waveform {
 public:
  int readWaveform(const char* path, long, long, int samplesPerSec) override {
    ++passes;
    lastPath = path ? path : "";
    return startResult;
  }
  std::vector<int> getWaveformData() override { return data; }
  void stop() override { ++stops; }
  int getMainVersion() override { return version; }

  std::vector<int> data;
  int startResult = 0;
  int version = 3;
  int passes = 0;
  int stops = 0;
  std::string lastPath;
};

// 64 pairs per second of (amplitude, -amplitude) for `seconds`.
inline std::vector<int> steadyPairs(int seconds, int amplitude) {
  std::vector<int> pairs;
  for (int i = 0; i < seconds * 64; ++i) {
    pairs.push_back(amplitude);
    pairs.push_back(-amplitude);
  }
  return pairs;
}

struct PositionEvent {
  int id;
  long ms;
  wxString command;
};

// Records MEDIA_POS events arriving at a window (and lets them travel on).
class PositionRecorder {
 public:
  explicit PositionRecorder(wxEvtHandler* handler) {
    handler->Bind(MEDIA_POS, [this](wxCommandEvent& e) {
      events.push_back({e.GetId(), e.GetExtraLong(), e.GetString()});
      e.Skip();
    });
  }
  std::vector<PositionEvent> events;
};

inline bool near(const wxColour& a, const wxColour& b, int tolerance = 6) {
  return std::abs(a.Red() - b.Red()) <= tolerance && std::abs(a.Green() - b.Green()) <= tolerance &&
         std::abs(a.Blue() - b.Blue()) <= tolerance;
}

inline wxColour pixel(const wxImage& image, int x, int y) {
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Counts pixels of a colour in a rectangle.
inline int countPixels(const wxImage& image, const wxRect& rect, const wxColour& colour) {
  int n = 0;
  for (int y = rect.y; y < rect.y + rect.height; ++y)
    for (int x = rect.x; x < rect.x + rect.width; ++x)
      if (near(pixel(image, x, y), colour)) ++n;
  return n;
}

}  // namespace zt::test::mediawin
