// The waveform view's arithmetic without a window, and the media window's file-name rules.
#include "media/MediaDlg.h"
#include "media/WaveformColumns.h"

#include <gtest/gtest.h>
#include <vector>

using namespace wavecolumns;

TEST(WaveformColumns, ZoomLevelsStepAndClamp) {
  // 0.25, 0.5, 0.75, 1, 2, 3 ... 16 and back.
  EXPECT_EQ(zoomInStep(0.75), 1.0);
  EXPECT_EQ(zoomInStep(1.0), 2.0);
  EXPECT_EQ(zoomInStep(0.25), 0.5);
  EXPECT_EQ(zoomOutStep(2.0), 1.0);
  EXPECT_EQ(zoomOutStep(1.0), 0.75);
  EXPECT_EQ(clampZoom(zoomInStep(16.0)), 16.0);
  EXPECT_EQ(clampZoom(zoomOutStep(0.25)), 0.25);
  const struct {
    double zoom;
    int pixelsPerSec;
  } cases[] = {{0.25, 1}, {0.5, 2}, {0.75, 3}, {1, 4}, {3, 12}, {4, 16}, {16, 64}};
  for (const auto& c : cases) EXPECT_EQ(pixelsPerSec(c.zoom), c.pixelsPerSec) << c.zoom;
  // The initial zoom shows 40 s on a 640-pixel strip.
  EXPECT_EQ(displayedDuration(640, INITIAL_ZOOM), 40000);
  EXPECT_EQ(timeToColumn(10000, 4.0), 160);
}

TEST(WaveformColumns, PlaceholderBandFollowsLengthHeightAndZoom) {
  // 59999 ms: 59 whole seconds of 64 pairs; area 47 high at zoom 4: amplitude 5.
  const std::vector<int> band = placeholderBand(59999, 47, 4.0);
  ASSERT_EQ(band.size(), 59u * 64 * 2);
  EXPECT_EQ(band[0], 5);
  EXPECT_EQ(band[1], -5);
  // At least 2 pixels at small zooms; nothing under a second.
  EXPECT_EQ(placeholderBand(5000, 47, 0.25)[0], 2);
  EXPECT_TRUE(placeholderBand(999, 47, 4.0).empty());
}

TEST(WaveformColumns, ZoomMergesPairsPerColumnWithTheFractionCarried) {
  std::vector<int> pairs;
  for (int i = 0; i < 64; ++i) {
    pairs.push_back(i);
    pairs.push_back(-i);
  }
  // Zoom 16: one pair per column, unchanged.
  EXPECT_EQ(zoomColumns(pairs, 16.0), pairs);
  // Zoom 4: four pairs per column; the greatest upper and the least lower value.
  const std::vector<int> four = zoomColumns(pairs, 4.0);
  ASSERT_EQ(four.size(), 32u);
  EXPECT_EQ(four[0], 3);
  EXPECT_EQ(four[1], -3);
  EXPECT_EQ(four[2], 7);
  // Zoom 3: 5.333 pairs per column, so the columns take 5 or 6 pairs in turn: the last
  // pair of each column tells how many it took.
  const std::vector<int> three = zoomColumns(pairs, 3.0);
  ASSERT_GE(three.size(), 11u * 2);
  std::vector<int> taken;
  int previous = -1;
  for (std::size_t i = 0; i < three.size(); i += 2) {
    taken.push_back(three[i] - previous);
    previous = three[i];
  }
  EXPECT_EQ(taken[0], 6);
  EXPECT_EQ(taken[1], 5);
  for (int count : taken) EXPECT_TRUE(count == 5 || count == 6) << count;
  // An unfinished column is dropped, and so is an incomplete last pair.
  EXPECT_TRUE(zoomColumns({9, -9, 9}, 4.0).empty());
}

TEST(WaveformColumns, SmallValuesAreDrawnTwoPixelsHigh) {
  EXPECT_EQ(drawnUpper(1), 2);
  EXPECT_EQ(drawnLower(-1), -2);
  EXPECT_EQ(drawnUpper(0), 0);
  EXPECT_EQ(drawnLower(0), 0);
  EXPECT_EQ(drawnUpper(7), 7);
  EXPECT_EQ(drawnLower(-7), -7);
}

TEST(MediaFileNames, AudioExtensionsAndMediaNames) {
  EXPECT_TRUE(MediaDlg::isAudioFile("/rec/interview.MP3"));
  EXPECT_TRUE(MediaDlg::isAudioFile("a.flac"));
  EXPECT_TRUE(MediaDlg::isAudioFile("song.xm"));
  EXPECT_FALSE(MediaDlg::isAudioFile("/rec/lecture.mp4"));
  EXPECT_FALSE(MediaDlg::isAudioFile("talk.avi"));
  EXPECT_FALSE(MediaDlg::isAudioFile("notes.xmp3"));
  EXPECT_EQ(MediaDlg::mediaNameOf("/home/u/rec/a.wav"), "a.wav");
  EXPECT_EQ(MediaDlg::mediaNameOf("D:\\rec\\b.wav"), "b.wav");
  EXPECT_EQ(MediaDlg::mediaNameOf("c.wav"), "c.wav");
}
