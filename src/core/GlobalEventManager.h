// Application-wide dispatch of events to GlobalEventCatchers, by toolkit event type, in
// list order, until one consumes the event. ZtApp::FilterEvent calls handleEvent for
// every event; everything runs on the user-interface thread and takes no lock.
//
// A dispatch is re-entrant (a catcher may run a modal loop during which further events
// are dispatched). A catcher added to a list during a dispatch of that type is offered
// the event in the same dispatch; one that leaves makes nobody else miss it; nobody is
// offered an event twice.
#pragma once

#include <cstddef>

class GlobalEventCatcher;
class wxEvent;
class wxWindow;

class GlobalEventManager {
 public:
  GlobalEventManager() = delete;

  // Adds the catcher to the type's list unless it is there already (then nothing
  // changes, its position included): at the front with first, else at the end.
  static void registerCatcher(GlobalEventCatcher* catcher, int eventType, bool first);

  // Removes the catcher from the type's list; the others keep their order.
  static void deregisterCatcher(GlobalEventCatcher* catcher, int eventType);
  // The same for every type.
  static void deregisterCatcher(GlobalEventCatcher* catcher);

  // Offers the event to the catchers of its type. Returns false when one consumed it,
  // or when, with an exception window given (the window of the running modal dialog),
  // the event comes from a window that is neither the exception window nor inside it;
  // that check is made only when the type has catchers. Returns true otherwise.
  static bool handleEvent(wxEvent& event, wxWindow* exceptionWindow);

  // The number of registrations over all types.
  static std::size_t size();
};
