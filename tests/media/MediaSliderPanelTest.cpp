// The media control strip and its position slider on the test display: labels with the
// time offset, the play/pause and zoom button states, the media events reaching slider and
// waveform, the slider posting MEDIA_POS (id 197) and its cap at the selection's end.
#include "MediaTestSupport.h"

#include "controls/BitmapButton.h"
#include "controls/ZtLabel.h"
#include "core/Fonts.h"
#include "core/PreferenceKeys.h"
#include "media/MediaSlider.h"
#include "media/MediaSliderPanel.h"
#include "media/Waveform.h"
#include "support/GuiTestHelpers.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>

using namespace zt::test::mediawin;

namespace {
// Drives a MediaSliderPanel without a player: media events go in through the frame's handler, and
// the results are read back from labels, buttons, slider, waveform and rendered pixels. Mouse
// input is made of synthetic events handed straight to the target's handler, so the real pointer
// is not involved. What the slider sends out is collected by the recorder on the strip.
class MediaSliderPanelTest : public testing::Test {
 protected:
  void SetUp() override {
    Fonts::initFonts();
    // Set before the strip is built, so that its waveform finds the fake generator instead of a
    // real one.
    Waveform::setGeneratorFactory(
        [](zt::player::waveform::WaveformEventHandler*) { return new FakeGenerator(); });
    frame = new wxFrame(nullptr, wxID_ANY, "main", wxDefaultPosition, wxSize(800, 300));
    content = new wxPanel(frame);
    strip = new MediaSliderPanel(content);
    strip->SetSize(0, 0, 760, 200);
    strip->Layout();
    // From here on the strip listens to the frame's handler, which is where post() sends its
    // events.
    strip->connect(frame->GetEventHandler());
    positions = std::make_unique<PositionRecorder>(strip);
  }
  void TearDown() override {
    // Destroying a frame is deferred. Pumping events lets the windows go while the recorder bound
    // to the strip and the in-memory settings still exist; both are members and outlive TearDown.
    frame->Destroy();
    zt::test::pumpEvents(20);
    Waveform::setGeneratorFactory({});
  }
  // ProcessEvent delivers synchronously, so callers can check the result on the next line without
  // pumping. The time in ms travels in the event's extra long.
  void post(wxEventType type, long value) {
    wxCommandEvent event(type, MEDIA_EVENT_ID);
    event.SetExtraLong(value);
    frame->GetEventHandler()->ProcessEvent(event);
  }
  // Selects by a press, a drag and a release on the waveform. Times are turned into x positions
  // relative to the view's start time, so both ends should lie in the part being displayed.
  void select(long fromMs, long toMs) {
    Waveform* view = strip->getWaveform();
    auto mouse = [&](wxEventType type, long ms, bool down) {
      wxMouseEvent event(type);
      event.SetPosition(wxPoint(view->timeToPos(ms - view->getStartTime()), 40));
      event.m_leftDown = down;
      event.SetEventObject(view);
      view->GetEventHandler()->ProcessEvent(event);
    };
    mouse(wxEVT_LEFT_DOWN, fromMs, true);
    mouse(wxEVT_MOTION, toMs, true);
    mouse(wxEVT_LEFT_UP, toMs, false);
  }

  // Declared first, so it is constructed before the other members and destroyed after them.
  MemoryStores stores;
  wxFrame* frame = nullptr;
  wxPanel* content = nullptr;
  MediaSliderPanel* strip = nullptr;
  std::unique_ptr<PositionRecorder> positions;
};
}  // namespace

TEST_F(MediaSliderPanelTest, LabelsShowTimesWithTheOffset) {
  EXPECT_EQ(strip->getStartTimeLabel()->getLabel(), "0:00:00-0");
  EXPECT_EQ(strip->getCurTimeLabel()->getLabel(), "0:00:00-0");
  strip->setCurTime(61234);
  strip->setEndTime(3723400);
  // 61234 ms is 1 min 1 s 234 ms; the digit after the dash is tenths of a second.
  EXPECT_EQ(strip->getCurTimeLabel()->getLabel(), "0:01:01-2");
  EXPECT_EQ(strip->getEndTimeLabel()->getLabel(), "1:02:03-4");

  stores.main.ChangePref(OFFSET, "1");
  stores.main.ChangePref(OFFSET_NEG, "0");
  stores.main.ChangePref(OFFSET_TIME, "3600000");
  // The offset of 3600000 ms is one hour: 0 becomes 1:00:00-0 and 90000 becomes 1:01:30-0. The
  // current time goes back from 61234 to 0 here too.
  strip->refreshOffset(0, 90000);
  EXPECT_EQ(strip->getStartTimeLabel()->getLabel(), "1:00:00-0");
  EXPECT_EQ(strip->getCurTimeLabel()->getLabel(), "1:00:00-0");
  EXPECT_EQ(strip->getEndTimeLabel()->getLabel(), "1:01:30-0");
  // A negative offset larger than the time shows zero.
  stores.main.ChangePref(OFFSET_NEG, "1");
  // 5000 - 3600000 is below zero. The changed sign takes effect without another refreshOffset.
  strip->setCurTime(5000);
  EXPECT_EQ(strip->getCurTimeLabel()->getLabel(), "0:00:00-0");
}

TEST_F(MediaSliderPanelTest, PlayPauseAndZoomButtonStates) {
  EXPECT_FALSE(strip->getPlayPauseButton()->isSelected());
  strip->setPlay();
  EXPECT_TRUE(strip->getPlayPauseButton()->isSelected());
  strip->setPause();
  EXPECT_FALSE(strip->getPlayPauseButton()->isSelected());

  EXPECT_TRUE(strip->getZoomInButton()->isEnabled());
  for (int i = 0; i < 20; ++i) strip->zoomIn();
  EXPECT_EQ(strip->getWaveform()->getZoom(), 16.0);
  EXPECT_FALSE(strip->getZoomInButton()->isEnabled());
  EXPECT_TRUE(strip->getZoomOutButton()->isEnabled());
  strip->zoomOut();
  // The step depends on the zoom: 1 here at the top, 0.25 at the bottom, where 0.25 goes to 0.5. A
  // button is disabled at its limit and comes back after one step the other way.
  EXPECT_EQ(strip->getWaveform()->getZoom(), 15.0);
  EXPECT_TRUE(strip->getZoomInButton()->isEnabled());
  for (int i = 0; i < 30; ++i) strip->zoomOut();
  EXPECT_EQ(strip->getWaveform()->getZoom(), 0.25);
  EXPECT_FALSE(strip->getZoomOutButton()->isEnabled());
  strip->zoomIn();
  EXPECT_TRUE(strip->getZoomOutButton()->isEnabled());
  EXPECT_EQ(strip->getWaveform()->getZoom(), 0.5);
}

TEST_F(MediaSliderPanelTest, MediaEventsReachSliderAndWaveform) {
  MediaSlider* slider = strip->getMediaSlider();
  Waveform* view = strip->getWaveform();
  // The length comes first, since it sets the range in which the positions below lie.
  post(MEDIA_LENGTH, 60000);
  EXPECT_EQ(slider->getMaxValue(), 60000);
  EXPECT_EQ(view->getMaxTime(), 60000);
  post(MEDIA_POS, 12000);
  EXPECT_EQ(slider->getValue(), 12000);
  EXPECT_EQ(view->getCurTime(), 12000);
  // Interpolated positions move the waveform only.
  post(MEDIA_FAKE_POS, 13000);
  EXPECT_EQ(slider->getValue(), 12000);
  EXPECT_EQ(view->getCurTime(), 13000);
}

TEST_F(MediaSliderPanelTest, SliderPostsUserMovesAndIsCappedAtTheSelectionEnd) {
  MediaSlider* slider = strip->getMediaSlider();
  post(MEDIA_LENGTH, 60000);
  const int width = slider->GetClientSize().x;
  ASSERT_GT(width, 100);
  wxMouseEvent click(wxEVT_LEFT_DOWN);
  click.SetPosition(wxPoint(width / 2, 8));
  click.m_leftDown = true;
  click.SetEventObject(slider);
  slider->GetEventHandler()->ProcessEvent(click);
  wxMouseEvent release(wxEVT_LEFT_UP);
  release.SetPosition(wxPoint(width / 2, 8));
  release.SetEventObject(slider);
  slider->GetEventHandler()->ProcessEvent(release);
  zt::test::pumpEvents(30);
  ASSERT_EQ(positions->events.size(), 1u);
  EXPECT_EQ(positions->events[0].id, MEDIA_SLIDER_ID);
  // Half the width stands for half of 60000 ms. The tolerance is the time one pixel covers, plus 1
  // for rounding: at a width of 600, 100 + 1 ms.
  EXPECT_NEAR(positions->events[0].ms, 30000, 60000 / width + 1);
  EXPECT_EQ(positions->events[0].ms, slider->getValue());

  // A selection from 2000 to 5000 ms caps the value at its end.
  select(2000, 5000);
  // The times went through pixel positions on the way, so this confirms that both ends came back
  // exactly before the cap is tested.
  ASSERT_EQ(strip->getSelectionRange(), std::make_pair(2000L, 5000L));
  post(MEDIA_POS, 7000);
  EXPECT_EQ(slider->getValue(), 5000);
  // Times on the selection's ends keep it; one millisecond outside clears it.
  strip->deselectIfTimeNotIn(2000);
  strip->deselectIfTimeNotIn(5000);
  // The position of 7000 posted above was capped but did not clear the selection either.
  EXPECT_EQ(strip->getSelectionRange(), std::make_pair(2000L, 5000L));
  strip->deselectIfTimeNotIn(5001);
  EXPECT_EQ(strip->getSelectionRange(), std::make_pair(-1L, -1L));
  // The same position as before, now uncapped: (-1, -1) means that nothing is selected.
  post(MEDIA_POS, 7000);
  EXPECT_EQ(slider->getValue(), 7000);
}

TEST_F(MediaSliderPanelTest, SliderPaintsTrackPlayedPartAndDisplayedRange) {
  MediaSlider* slider = strip->getMediaSlider();
  const int width = slider->GetClientSize().x;
  // The inner scope ends the memory DC, which releases the bitmap before it is converted to an
  // image.
  auto render = [&] {
    wxBitmap bitmap(width, MediaSlider::HEIGHT, 24);
    {
      wxMemoryDC dc(bitmap);
      slider->paint(dc);
    }
    return bitmap.ConvertToImage();
  };
  // Before a length is known: only the background and the dark track.
  wxImage image = render();
  EXPECT_TRUE(near(pixel(image, width / 3, 1), wxColour(29, 29, 29)));
  EXPECT_EQ(countPixels(image, wxRect(0, 0, width, 16), wxColour(255, 114, 1)), 0);

  post(MEDIA_LENGTH, 600000);
  post(MEDIA_POS, 300000);  // the waveform's placeholder band follows the position
  const std::pair<long, long> range = strip->getWaveform()->getDisplayedTimeRange();
  // Makes the displayed range wide enough to sample: its middle lies beyond 310000 ms, at a width
  // of 600 at least 10 px right of the position.
  ASSERT_GE(range.first, 300000);
  ASSERT_GT(range.second, 320000);
  image = render();
  // A quarter of the width is 150000 ms, before the position of 300000; three quarters is 450000,
  // after it.
  EXPECT_TRUE(near(pixel(image, width / 4, 1), wxColour(255, 114, 1))) << "played part";
  EXPECT_TRUE(near(pixel(image, width * 3 / 4, 1), wxColour(29, 29, 29))) << "not played";
  // Grey from the position to the end of the displayed range, in the middle rows of the
  // track; the played part above and below it.
  auto xOf = [&](long ms) { return static_cast<int>(width * (ms / 600000.0)); };
  EXPECT_TRUE(near(pixel(image, xOf((300000 + range.second) / 2), 8), wxColour(98, 97, 97)));
  // The same x as the grey sample but in row 1, which keeps the dark track colour.
  EXPECT_TRUE(near(pixel(image, xOf((300000 + range.second) / 2), 1), wxColour(29, 29, 29)));
  // 200000 ms is already played, so even the middle row has the played colour there.
  EXPECT_TRUE(near(pixel(image, xOf(200000), 8), wxColour(255, 114, 1)));
}
