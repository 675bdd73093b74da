// The arithmetic of the waveform view without a window: zoom levels, the conversion
// between media milliseconds and pixel columns, and turning the generator's pairs (64 per
// second of media) into one pair of pixel heights per column. Used by the view on the
// user-interface thread; pure functions.
#pragma once

#include <vector>

namespace wavecolumns {

constexpr double MIN_ZOOM = 0.25;
constexpr double MAX_ZOOM = 16.0;
constexpr double INITIAL_ZOOM = 4.0;
constexpr int PAIRS_PER_SECOND = 64;

// trunc(zoom x 4): 1 at 0.25, 16 at 4, 64 at 16.
int pixelsPerSec(double zoom);
double msPerPixel(double zoom);
// What a strip `width` pixels wide shows, in ms.
long displayedDuration(int width, double zoom);
// Column of a media time counted from the media start.
int timeToColumn(long ms, double zoom);

// The next level up and down: 0.25, 0.5, 0.75, 1, 2, 3 ... 16 (not yet clamped).
double zoomInStep(double zoom);
double zoomOutStep(double zoom);
double clampZoom(double zoom);

// The band shown for a media without data: (length / 1000) x 64 pairs of
// (trunc(a), trunc(-a)), a = max(2, (areaHeight / 2 - 2) / 80 x 5 x zoom).
std::vector<int> placeholderBand(long lengthMs, int areaHeight, double zoom);

// Merges 64-per-second pairs into one pair per column: 16 / zoom pairs per column, the
// fraction carried over; the upper value is the greatest, the lower the least of the
// merged pairs (each starting at 0). An unfinished last column is dropped.
std::vector<int> zoomColumns(const std::vector<int>& pairs, double zoom);

// The drawn heights of a column: values of magnitude 1 are drawn 2 pixels high.
int drawnUpper(int upper);
int drawnLower(int lower);

}  // namespace wavecolumns
