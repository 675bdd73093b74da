// A small window that asks to be painted again each time it is painted: it is painted as
// often as the toolkit may paint, also inside a command that lets the windows paint as it
// goes, so the longest gap between its paints is the longest the windows could not paint.
// User-interface thread; made once per benchmark process and never destroyed.
#pragma once

#include <algorithm>
#include <chrono>

#include <wx/dcclient.h>
#include <wx/frame.h>

namespace zt::bench {

class PaintHeartbeat : public wxFrame {
 public:
  using Clock = std::chrono::steady_clock;

  PaintHeartbeat() : wxFrame(nullptr, wxID_ANY, "heartbeat", wxPoint(0, 0), wxSize(40, 40)) {
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxPaintDC dc(this);
      const auto now = Clock::now();
      longestGap = std::max(longestGap, now - last);
      last = now;
      Refresh();
    });
    Show();
  }
  void restart() {
    last = Clock::now();
    longestGap = {};
  }
  // The longest gap between paints since the restart, up to now, in seconds.
  double longest() const {
    return std::chrono::duration<double>(std::max(longestGap, Clock::now() - last)).count();
  }

 private:
  Clock::time_point last = Clock::now();
  Clock::duration longestGap{};
};

// The process's one heartbeat window.
inline PaintHeartbeat& paintHeartbeat() {
  static PaintHeartbeat* beat = new PaintHeartbeat;
  return *beat;
}

}  // namespace zt::bench
