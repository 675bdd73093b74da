// The callbacks through which a waveform pass reports; implemented by the waveform view.
// Both are called on the generator's own threads (libvlc's or the ffmpeg worker), never
// on the user-interface thread: they must not touch windows nor stop the generator.
#pragma once

namespace zt::player::waveform {

class WaveformEventHandler {
 public:
  // The pass is complete; the data can be read with Waveform::getWaveformData().
  virtual void onLoadFinished() = 0;
  // Progress of the pass in thousandths.
  virtual void onLoadStateChanged(int perMille) = 0;

 protected:
  ~WaveformEventHandler() = default;
};

}  // namespace zt::player::waveform
