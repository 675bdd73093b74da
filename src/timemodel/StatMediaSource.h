// What the working-time measurement needs of the media window: whether a file is loaded,
// the position and length in milliseconds, and the flag of the player's silent "fake
// play". The main window installs an adapter over its media window; tests install a fake.
// Called on the user-interface thread only.
#pragma once

class StatMediaSource {
 public:
  virtual ~StatMediaSource() = default;
  virtual bool isMediaLoaded() const = 0;
  virtual long getCurTime() const = 0;
  virtual long getMaxTime() const = 0;
  virtual bool isFakeplay() const = 0;
  virtual void setFakeplay(bool fakeplay) = 0;
};
