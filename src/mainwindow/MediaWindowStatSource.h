// The working-time measurement's view of the media window: whether a file is loaded, the
// position and length, and the silent "fake play" flag. Owned by the main window, which
// installs it in ZtStatComputer for as long as it lives. User-interface thread only.
#pragma once

#include "timemodel/StatMediaSource.h"

class MediaDlg;

class MediaWindowStatSource : public StatMediaSource {
 public:
  explicit MediaWindowStatSource(MediaDlg* mediaWindow = nullptr) : mediaWindow(mediaWindow) {}

  void setMediaWindow(MediaDlg* window) { mediaWindow = window; }

  bool isMediaLoaded() const override;
  long getCurTime() const override;
  long getMaxTime() const override;
  bool isFakeplay() const override;
  void setFakeplay(bool fakeplay) override;

 private:
  MediaDlg* mediaWindow;
};
