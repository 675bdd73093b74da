#include "editor/LoadProgressDisplay.h"

#include <algorithm>
#include <cstdlib>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "controls/PopupFocus.h"

namespace {
// ZETTORA_PROGRESS_AFTER_MS replaces the second before the display shows (tests show it
// for loads of any length).
long showAfterMs() {
  const char* value = std::getenv("ZETTORA_PROGRESS_AFTER_MS");
  if (!value || !*value) return LoadProgressDisplay::SHOW_AFTER_MS;
  char* end = nullptr;
  const long ms = std::strtol(value, &end, 10);
  return *end == '\0' && ms >= 0 ? ms : LoadProgressDisplay::SHOW_AFTER_MS;
}

constexpr int RANGE = 1000;
constexpr int BORDER = 12;
constexpr int BAR_WIDTH = 320;

// Lets the toolkit paint, and nothing else: the keys and clicks of the user wait in the
// queue until the transcript is open and are handled in order then.
void paintWindows() {
  if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) loop->YieldFor(wxEVT_CATEGORY_UI);
}
}  // namespace

// The file's name (in the title too) over a bar. Without a parent, so that no window is
// disabled (and drawn again twice, which costs a long transcript's window more than the
// load's rest); it never takes the keyboard focus, so keys typed meanwhile stay with the
// window they were typed into.
class LoadProgressDisplay::Window : public wxDialog {
 public:
  explicit Window(const wxString& message)
      : wxDialog(nullptr, wxID_ANY, message, wxDefaultPosition, wxDefaultSize, wxCAPTION) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(this, wxID_ANY, message), 0, wxALL, BORDER);
    bar = new wxGauge(this, wxID_ANY, RANGE, wxDefaultPosition, wxSize(BAR_WIDTH, -1),
                      wxGA_HORIZONTAL | wxGA_SMOOTH);
    column->Add(bar, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, BORDER);
    SetSizerAndFit(column);
    PopupFocus::refuseFocus(this);
  }
  void setPermille(int permille) { bar->SetValue(std::clamp(permille, 0, RANGE)); }

 private:
  wxGauge* bar;
};

LoadProgressDisplay::LoadProgressDisplay(wxWindow* parentWindow, const wxString& text,
                                         bool paintFromStart)
    : parent(parentWindow), message(text), showAfter(showAfterMs()), paintFromStart(paintFromStart) {}

LoadProgressDisplay::LoadProgressDisplay(NoWindow)
    : parent(nullptr), showAfter(0), paintFromStart(true), showsWindow(false) {}

LoadProgressDisplay LoadProgressDisplay::paintingOnly() { return LoadProgressDisplay(NoWindow{}); }

LoadProgressDisplay::~LoadProgressDisplay() {
  if (!window) return;
  window->Hide();
  window->Destroy();
}

void LoadProgressDisplay::update(int permille) {
  const long now = watch.Time();
  const bool due = showsWindow && now >= showAfter;
  if (!due && !paintFromStart) return;
  // The windows paint when the next update, as far apart as the last two, would come
  // later than that: work that reports every few tens of milliseconds keeps them near it.
  const long sinceLastCall = now - lastCallMs;
  lastCallMs = now;
  if (now - lastUpdateMs + sinceLastCall < UPDATE_EVERY_MS && (window || !due)) return;
  lastUpdateMs = now;
  if (!window && due) {
    window = new Window(message);
    if (parent && parent->IsShown()) {
      const wxRect area = parent->GetScreenRect();
      const wxSize size = window->GetSize();
      window->Move(area.x + (area.width - size.x) / 2, area.y + (area.height - size.y) / 2);
    }
    window->Show();
  }
  if (window) window->setPermille(permille);
  paintWindows();
}

void LoadProgressDisplay::paintNow() {
  if (!paintFromStart && !window) return;
  lastUpdateMs = watch.Time();
  paintWindows();
}

std::function<void(int)> LoadProgressDisplay::stage(int index, int stages) {
  return [this, index, stages](int permille) {
    update((index * 1000 + std::clamp(permille, 0, 1000)) / std::max(1, stages));
  };
}

void LoadProgressDisplay::paintUntilPainted(wxWindow& shownWindow) {
  constexpr long LONGEST_MS = 500;
  bool painted = false;
  auto onPaint = [&painted](wxPaintEvent& event) {
    painted = true;
    event.Skip();
  };
  shownWindow.Bind(wxEVT_PAINT, onPaint);
  const wxStopWatch waited;
  while (!painted && waited.Time() < LONGEST_MS) {
    paintWindows();
    if (!painted) wxMilliSleep(5);
  }
  shownWindow.Unbind(wxEVT_PAINT, onPaint);
}
