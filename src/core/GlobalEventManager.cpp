#include "core/GlobalEventManager.h"

#include "core/GlobalEventCatcher.h"

#include <algorithm>
#include <map>
#include <vector>
#include <wx/event.h>
#include <wx/window.h>

namespace {
using CatcherList = std::vector<GlobalEventCatcher*>;

struct Registry {
  std::map<int, CatcherList> catcherMap;
  // Raised by every change that can move catchers already in a list (insertion at the
  // front, removal); appending needs no rescan, since the walk reaches the end anyway.
  // A counter rather than a flag, so that a nested dispatch (a catcher's modal loop)
  // cannot hide a change from the dispatch it interrupted.
  unsigned long changes = 0;
};

// Never destroyed: catchers may outlive static destruction of this file (a catcher that
// is itself a static object elsewhere), and their destructors still deregister.
Registry& registry() {
  static Registry* r = new Registry;
  return *r;
}

bool contains(const CatcherList& list, const GlobalEventCatcher* catcher) {
  return std::find(list.begin(), list.end(), catcher) != list.end();
}

// The window itself or one of its ancestors by parent links (dialogs and popups have
// the window they were made for as parent).
bool isChildOf(const wxWindow* ancestor, const wxWindow* window) {
  if (!ancestor || !window) return false;
  for (const wxWindow* w = window; w; w = w->GetParent())
    if (w == ancestor) return true;
  return false;
}
}  // namespace

void GlobalEventManager::registerCatcher(GlobalEventCatcher* catcher, int eventType,
                                         bool first) {
  Registry& r = registry();
  CatcherList& list = r.catcherMap[eventType];
  if (contains(list, catcher)) return;
  if (first) {
    list.insert(list.begin(), catcher);
    ++r.changes;
  } else {
    list.push_back(catcher);
  }
}

void GlobalEventManager::deregisterCatcher(GlobalEventCatcher* catcher, int eventType) {
  Registry& r = registry();
  CatcherList& list = r.catcherMap[eventType];
  auto it = std::find(list.begin(), list.end(), catcher);
  if (it == list.end()) return;
  list.erase(it);
  ++r.changes;
}

void GlobalEventManager::deregisterCatcher(GlobalEventCatcher* catcher) {
  for (auto& entry : registry().catcherMap) deregisterCatcher(catcher, entry.first);
}

bool GlobalEventManager::handleEvent(wxEvent& event, wxWindow* exceptionWindow) {
  Registry& r = registry();
  const CatcherList& list = r.catcherMap[event.GetEventType()];
  if (list.empty()) return true;

  CatcherList offered;
  std::size_t pos = 0;
  while (pos < list.size()) {
    GlobalEventCatcher* catcher = list[pos];
    if (contains(offered, catcher)) {
      ++pos;
      continue;
    }
    if (exceptionWindow) {
      wxWindow* window = wxDynamicCast(event.GetEventObject(), wxWindow);
      if (window && !isChildOf(exceptionWindow, window)) return false;
    }
    const unsigned long changesBefore = r.changes;
    if (!catcher->handleEvent(event)) return false;
    offered.push_back(catcher);
    // The list moved under us: scan again from the front, skipping whoever has had it.
    pos = (r.changes != changesBefore) ? 0 : pos + 1;
  }
  return true;
}

std::size_t GlobalEventManager::size() {
  std::size_t n = 0;
  for (const auto& entry : registry().catcherMap) n += entry.second.size();
  return n;
}
