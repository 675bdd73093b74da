// Interface of objects that watch events of given types anywhere in the application
// before the window they are meant for sees them (popups closing on an outside click,
// controls following a mouse release outside themselves, keys that must act first).
// A catcher registers with GlobalEventManager and leaves every list when destroyed.
#pragma once

class wxEvent;

class GlobalEventCatcher {
 public:
  // Removes every registration that is left.
  virtual ~GlobalEventCatcher();

  // Returns true to let the event pass on (to the next catcher, then to normal
  // processing), false to consume it.
  virtual bool handleEvent(wxEvent& event) = 0;
};
