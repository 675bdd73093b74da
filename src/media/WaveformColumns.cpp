/*
 * Turns zoom levels into pixels per second and media times into columns, and merges the
 * generator's pairs into columns. The time conversions go through pixelsPerSec, which msPerPixel
 * and displayedDuration divide by, so a zoom below 0.25 has to be clamped first.
 */
#include "media/WaveformColumns.h"

#include <algorithm>

namespace wavecolumns {

int pixelsPerSec(double zoom) { return static_cast<int>(zoom * 4.0); }

double msPerPixel(double zoom) { return 1000.0 / pixelsPerSec(zoom); }

long displayedDuration(int width, double zoom) {
  return static_cast<long>(static_cast<double>(width) / pixelsPerSec(zoom) * 1000.0);
}

int timeToColumn(long ms, double zoom) {
  return static_cast<int>(static_cast<double>(pixelsPerSec(zoom)) * static_cast<double>(ms) /
                          1000.0);
}

double zoomInStep(double zoom) { return zoom >= 1.0 ? zoom + 1.0 : zoom + 0.25; }

// The threshold differs from zoomInStep so that both directions meet the same levels: 2 goes down
// to 1, but 1 goes to 0.75. From 0.25 the result is 0, which clampZoom lifts back.
double zoomOutStep(double zoom) { return zoom >= 2.0 ? zoom - 1.0 : zoom - 0.25; }

double clampZoom(double zoom) { return std::min(MAX_ZOOM, std::max(MIN_ZOOM, zoom)); }

std::vector<int> placeholderBand(long lengthMs, int areaHeight, double zoom) {
  std::vector<int> band;
  const long seconds = lengthMs / 1000;
  if (seconds <= 0) return band;
  // An area 124 high at zoom 4 gives 60 / 80 x 5 x 4 = 15.
  const double amplitude = std::max(2.0, ((areaHeight / 2) - 2.0) / 80.0 * 5.0 * zoom);
  const int upper = static_cast<int>(amplitude);
  const int lower = static_cast<int>(-amplitude);
  band.reserve(static_cast<std::size_t>(seconds) * PAIRS_PER_SECOND * 2);
  for (long i = 0; i < seconds * PAIRS_PER_SECOND; ++i) {
    band.push_back(upper);
    band.push_back(lower);
  }
  return band;
}

std::vector<int> zoomColumns(const std::vector<int>& pairs, double zoom) {
  // At zoom 3 a column takes 5.33 pairs: the first closes after 6 and carries 0.67, so the second
  // closes after 5.
  const double step = 16.0 / zoom;
  std::vector<int> columns;
  columns.reserve(static_cast<std::size_t>(static_cast<double>(pairs.size()) / step) + 2);
  double counter = 0.0;
  int upper = 0, lower = 0;
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
    upper = std::max(upper, pairs[i]);
    lower = std::min(lower, pairs[i + 1]);
    counter += 1.0;
    if (counter >= step) {
      columns.push_back(upper);
      columns.push_back(lower);
      counter -= step;
      upper = lower = 0;
    }
  }
  return columns;
}

int drawnUpper(int upper) {
  if (upper >= 2) return upper;
  return upper == 1 ? 2 : 0;
}

int drawnLower(int lower) {
  if (lower <= -2) return lower;
  return lower == -1 ? -2 : 0;
}

}  // namespace wavecolumns
