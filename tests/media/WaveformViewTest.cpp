// The waveform view on the test display with a generator that hands out fixed data:
// loading, following the play position, clicks and drags posting MEDIA_POS (id 122), the
// selection keeping playback inside itself, and the pixels of the rendered view.
#include "MediaTestSupport.h"

#include "core/Fonts.h"
#include "core/PreferenceKeys.h"
#include "media/Waveform.h"
#include "speakers/SpeakerManager.h"
#include "support/GuiTestHelpers.h"
#include "timemodel/ParTimeManager.h"
#include "timemodel/TimestampUtils.h"

#include <gtest/gtest.h>
#include <memory>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>

using namespace zt::test::mediawin;
using zt::test::waitUntil;

namespace {
constexpr int kWidth = 640;
constexpr int kHeight = 83;
// Waveform area: y 18 .. 64, axis at 41.
constexpr int kAxisY = 18 + 47 / 2;

const wxColour kGrey(141, 141, 141);
const wxColour kArea(232, 232, 232);
const wxColour kSelection(255, 173, 107);
const wxColour kSelectionEdge(239, 8, 8);
const wxColour kLabel(239, 8, 8);
const wxColour kSelectionLength(255, 114, 1);
const wxColour kBottom(71, 71, 71);
const wxColour kPlayLine(29, 29, 29);
const wxColour kTick(98, 97, 97);

class WaveformViewTest : public testing::Test {
 protected:
  void SetUp() override {
    Fonts::initFonts();
    stores.main.ChangePref(SPEAKERMARK, "1");
    Waveform::setGeneratorFactory([this](zt::player::waveform::WaveformEventHandler*) {
      fake = new FakeGenerator();
      fake->startResult = startResult;
      return fake;
    });
    frame = new wxFrame(nullptr, wxID_ANY, "waveform", wxDefaultPosition, wxSize(700, 200));
    strip = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(kWidth, 150));
    view = new Waveform(strip, WAVEFORM_ID, wxPoint(0, 0), wxSize(kWidth, kHeight));
    positions = std::make_unique<PositionRecorder>(strip);
  }
  void TearDown() override {
    view->Destroy();
    frame->Destroy();
    zt::test::pumpEvents(20);
    Waveform::setGeneratorFactory({});
    SpeakerManager::getInstance()->clearSpeakers();
    ParTimeManager::getInstance()->calcParTimes("", -1);
  }

  // A load whose pass completes with `data`, as the generator thread would report it.
  void loadWith(const std::vector<int>& data, long length) {
    view->setMaxTime(length);
    view->loadWaveform("/rec/a.wav");
    fake->data = data;
    view->onLoadFinished();
    ASSERT_TRUE(waitUntil([&] { return view->getLoadProgress() == 1000; }));
  }

  wxImage render() {
    wxBitmap bitmap(kWidth, kHeight, 24);
    {
      wxMemoryDC dc(bitmap);
      view->paint(dc);
    }
    return bitmap.ConvertToImage();
  }

  void mouse(wxEventType type, int x, int y, bool leftDown, bool ctrl = false) {
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(x, y));
    event.m_leftDown = leftDown;
    event.SetControlDown(ctrl);
    event.SetEventObject(view);
    view->GetEventHandler()->ProcessEvent(event);
  }
  void drag(int fromX, int toX, int y = 40) {
    mouse(wxEVT_LEFT_DOWN, fromX, y, true);
    mouse(wxEVT_MOTION, (fromX + toX) / 2, y, true);
    mouse(wxEVT_MOTION, toX, y, true);
    mouse(wxEVT_LEFT_UP, toX, y, false);
  }
  // Queued events reach the recorder.
  void settle() { zt::test::pumpEvents(30); }

  MemoryStores stores;
  int startResult = 0;
  FakeGenerator* fake = nullptr;
  wxFrame* frame = nullptr;
  wxPanel* strip = nullptr;
  Waveform* view = nullptr;
  std::unique_ptr<PositionRecorder> positions;
};
}  // namespace

TEST_F(WaveformViewTest, LoadTakesTheDataOverAndCentresThePlayLine) {
  loadWith(steadyPairs(60, 100), 60000);
  EXPECT_EQ(fake->passes, 1);
  EXPECT_EQ(fake->lastPath, "/rec/a.wav");
  // Zoom 4: 16 columns per second; normalised to the half height (47 - 1) / 2.
  ASSERT_EQ(view->getWaveData().size(), 60u * 16 * 2);
  EXPECT_EQ(view->getWaveData()[0], 23);
  EXPECT_EQ(view->getWaveData()[1], -23);
  EXPECT_EQ(view->getMarcOffset(), 20000);
  EXPECT_EQ(view->getDisplayedTimeRange(), std::make_pair(0L, 40000L));

  // A completion queued by a replaced pass is not taken for the new one.
  view->loadWaveform("/rec/b.wav");
  EXPECT_EQ(view->getLoadProgress(), 0);
  wxCommandEvent stale(REGEN_WAVEFORM, WAVEFORM_ID);
  stale.SetInt(-5);
  view->GetEventHandler()->ProcessEvent(stale);
  EXPECT_EQ(view->getLoadProgress(), 0);
}

TEST_F(WaveformViewTest, PlayPositionMovesOnlyPastTheThresholdAndIsFollowed) {
  loadWith(steadyPairs(60, 100), 60000);
  view->setCurTime(61);  // under 62 ms at zoom 4
  EXPECT_EQ(view->getCurTime(), 0);
  view->setCurTime(62);
  EXPECT_EQ(view->getCurTime(), 62);
  view->setCurTime(30000);  // held 20 s from the left edge
  EXPECT_EQ(view->getStartTime(), 10000);
  view->setCurTime(59000);  // the end of the media limits the scroll
  EXPECT_EQ(view->getStartTime(), 20000);
  // The media length event rebuilds nothing when unchanged.
  const std::vector<int> before = view->getWaveData();
  wxCommandEvent length(MEDIA_LENGTH, MEDIA_EVENT_ID);
  length.SetExtraLong(60000);
  view->onMediaLengthChange(length);
  EXPECT_EQ(view->getWaveData(), before);
}

TEST_F(WaveformViewTest, PassThatCannotStartShowsThePlaceholderBand) {
  startResult = -1;
  view->setMaxTime(10000);
  view->loadWaveform("/rec/broken.wav");
  EXPECT_EQ(view->getLoadProgress(), -1);
  ASSERT_TRUE(waitUntil([&] { return !view->getWaveData().empty(); }));
  ASSERT_EQ(view->getWaveData().size(), 160u * 2);
  EXPECT_EQ(view->getWaveData()[0], 5);
  // The band shows a play line but neither waveform nor labels.
  const wxImage image = render();
  EXPECT_TRUE(near(pixel(image, 0, 30), kPlayLine));
  EXPECT_TRUE(near(pixel(image, 20, kAxisY - 3), kArea));
  EXPECT_EQ(countPixels(image, wxRect(0, 0, kWidth, 17), kLabel), 0);
}

TEST_F(WaveformViewTest, ClickPostsTheTimeUnderThePointerAndDragsSelect) {
  loadWith(steadyPairs(60, 100), 60000);
  // A click: no selection, one MEDIA_POS with id 122 and the clicked time.
  mouse(wxEVT_LEFT_DOWN, 160, 40, true);
  mouse(wxEVT_LEFT_UP, 160, 40, false);
  settle();
  ASSERT_EQ(positions->events.size(), 1u);
  EXPECT_EQ(positions->events[0].id, WAVEFORM_ID);
  EXPECT_EQ(positions->events[0].ms, 10000);
  EXPECT_EQ(view->getSelStart(), -1);
  EXPECT_EQ(view->getMarcOffset(), 10000);

  // A drag to the right selects from the press to the pointer.
  drag(100, 200);
  EXPECT_EQ(view->getSelStart(), 6250);
  EXPECT_EQ(view->getSelEnd(), 12500);
  EXPECT_FALSE(view->isDragging());
  EXPECT_EQ(view->getMarcOffset(), 6250);  // the play line is held at the selection start
  // Leftward: the same span the other way round.
  drag(200, 100);
  EXPECT_EQ(view->getSelStart(), 6250);
  EXPECT_EQ(view->getSelEnd(), 12500);
  // Back onto the anchor: no selection.
  mouse(wxEVT_LEFT_DOWN, 100, 40, true);
  mouse(wxEVT_MOTION, 150, 40, true);
  mouse(wxEVT_MOTION, 100, 40, true);
  EXPECT_EQ(view->getSelStart(), -1);
  mouse(wxEVT_LEFT_UP, 100, 40, false);

  // Ctrl + press inside a selection keeps it; a plain press clears it.
  drag(100, 200);
  mouse(wxEVT_LEFT_DOWN, 150, 40, true, true);
  EXPECT_EQ(view->getSelEnd(), 12500);
  mouse(wxEVT_LEFT_UP, 150, 40, false);
  mouse(wxEVT_LEFT_DOWN, 150, 40, true);
  EXPECT_EQ(view->getSelEnd(), -1);
  mouse(wxEVT_LEFT_UP, 150, 40, false);

  // A press soon after the last one arrives as a double click alone: it anchors a drag too.
  mouse(wxEVT_LEFT_DCLICK, 200, 40, true);
  mouse(wxEVT_MOTION, 100, 40, true);
  mouse(wxEVT_LEFT_UP, 100, 40, false);
  EXPECT_EQ(view->getSelStart(), 6250);
  EXPECT_EQ(view->getSelEnd(), 12500);

  // Presses and releases in the label bands select nothing and post nothing.
  settle();
  const std::size_t before = positions->events.size();
  mouse(wxEVT_LEFT_DOWN, 150, 5, true);
  mouse(wxEVT_LEFT_UP, 150, 5, false);
  settle();
  EXPECT_EQ(positions->events.size(), before);
}

TEST_F(WaveformViewTest, PointerTimesStayInsideTheMedia) {
  loadWith(steadyPairs(20, 100), 20000);
  EXPECT_EQ(view->posToTime(0), 0);
  EXPECT_EQ(view->posToTime(-30), 0);
  EXPECT_EQ(view->posToTime(600), 19990);  // beyond the end: length - 10
}

TEST_F(WaveformViewTest, SelectionKeepsPlaybackInsideItself) {
  loadWith(steadyPairs(60, 100), 60000);
  drag(160, 320);  // 10000 .. 20000
  ASSERT_EQ(view->getSelStart(), 10000);
  ASSERT_EQ(view->getSelEnd(), 20000);
  settle();
  positions->events.clear();

  view->setCurTime(9000);
  settle();
  ASSERT_EQ(positions->events.size(), 1u);
  EXPECT_EQ(positions->events[0].ms, 10000);
  positions->events.clear();

  view->setCurTime(15000);
  settle();
  EXPECT_TRUE(positions->events.empty());

  view->setCurTime(20000);
  settle();
  ASSERT_EQ(positions->events.size(), 2u);
  EXPECT_EQ(positions->events[0].ms, 10000);
  EXPECT_EQ(positions->events[1].ms, 10000);
  EXPECT_EQ(positions->events[1].command, "Pause");
}

TEST_F(WaveformViewTest, DragAtTheEdgeScrollsWithThePositionReports) {
  loadWith(steadyPairs(120, 100), 120000);
  view->setCurTime(40000);  // start time 20000
  ASSERT_EQ(view->getStartTime(), 20000);
  mouse(wxEVT_LEFT_DOWN, 300, 40, true);
  mouse(wxEVT_MOTION, 630, 40, true);  // right edge zone: x > 640 - 15
  ASSERT_TRUE(view->isDragging());
  view->setCurTime(40100);
  EXPECT_EQ(view->getStartTime(), 20032);  // scroll(+2): 2 x 16 ms
  EXPECT_EQ(view->getSelEnd(), view->posToTime(630));
  mouse(wxEVT_MOTION, 5, 40, true);
  view->setCurTime(40200);
  EXPECT_EQ(view->getStartTime(), 20000);
  mouse(wxEVT_LEFT_UP, 5, 40, false);
}

TEST_F(WaveformViewTest, RenderedViewShowsBandsAxisSpeakerColoursTicksAndLabels) {
  // Speaker A from 0 to 10 s (red), B from 10 s for two words (blue), then grey.
  SpeakerManager* speakers = SpeakerManager::getInstance();
  wxRichTextAttr attr;
  speakers->assignSpeaker(1, speakers->createSpeaker("A", 255, 0, 0, attr));
  speakers->assignSpeaker(2, speakers->createSpeaker("B", 0, 0, 255, attr));
  ParTimeSettings settings;
  settings.stampFormat = "#HH:MM:SS-m#";
  settings.stampRegex = timeFormatToRegexStr("#HH:MM:SS-m#");
  ParTimeManager::getInstance()->calcParTimes(
      "#00:00:00-0# A: one two three four\n#00:00:10-0# B: five six", 60000, settings);

  // Loud for 30 s, silent after.
  std::vector<int> data = steadyPairs(30, 100);
  const std::vector<int> silence = steadyPairs(30, 0);
  data.insert(data.end(), silence.begin(), silence.end());
  loadWith(data, 60000);
  wxImage image = render();

  EXPECT_TRUE(near(pixel(image, 300, 2), wxColour(255, 255, 255))) << "top band";
  EXPECT_TRUE(near(pixel(image, 300, kHeight - 5), kBottom)) << "bottom band";
  EXPECT_TRUE(near(pixel(image, 500, kAxisY), kGrey)) << "axis in the silent part";
  EXPECT_TRUE(near(pixel(image, 500, kAxisY - 10), kArea)) << "no columns in the silence";
  EXPECT_TRUE(near(pixel(image, 16, kAxisY - 10), wxColour(255, 0, 0))) << "speaker A at 1 s";
  EXPECT_TRUE(near(pixel(image, 16, kAxisY + 10), wxColour(255, 0, 0)));
  EXPECT_TRUE(near(pixel(image, 164, kAxisY - 10), wxColour(0, 0, 255))) << "speaker B at 10.25 s";
  // The last paragraph is estimated to last to the media's end: B again at 25 s.
  EXPECT_TRUE(near(pixel(image, 400, kAxisY - 10), wxColour(0, 0, 255))) << "B at 25 s";
  // Ten-second ticks at the bottom of the area (x 480 = 30 s, in the silence).
  EXPECT_TRUE(near(pixel(image, 480, 18 + 47 - 2), kTick));
  EXPECT_TRUE(near(pixel(image, 490, 18 + 47 - 2), kArea));
  // The current-time label at the left of the top band, the play line at 0.
  EXPECT_GT(countPixels(image, wxRect(0, 0, 71, 17), kLabel), 300);
  EXPECT_TRUE(near(pixel(image, 0, kAxisY - 15), kPlayLine));

  // Speaker marks off: the same columns in grey.
  stores.main.ChangePref(SPEAKERMARK, "0");
  image = render();
  EXPECT_TRUE(near(pixel(image, 16, kAxisY - 10), kGrey));

  // A selection in the silence: orange fill, red edges and the length label below it.
  drag(500, 580);  // 31.25 s .. 36.25 s
  image = render();
  EXPECT_TRUE(near(pixel(image, 540, kAxisY - 10), kSelection));
  EXPECT_TRUE(near(pixel(image, 500, kAxisY - 10), kSelectionEdge) ||
              near(pixel(image, 501, kAxisY - 10), kSelectionEdge));
  EXPECT_GT(countPixels(image, wxRect(505, kHeight - 18, 71, 17), kSelectionLength), 300);
  EXPECT_TRUE(near(pixel(image, 300, kAxisY - 10), kGrey));
}

TEST_F(WaveformViewTest, LoadingTextShowsTheProgressInsteadOfThePicture) {
  loadWith(steadyPairs(60, 100), 60000);
  view->loadWaveform("/rec/b.wav");  // progress 0 again
  view->onLoadStateChanged(455);
  wxImage image = render();
  // Dark text in the middle of the area, no columns, no labels.
  EXPECT_GT(countPixels(image, wxRect(200, 25, 240, 35), kPlayLine), 20);
  EXPECT_TRUE(near(pixel(image, 20, kAxisY - 10), kArea));
  EXPECT_EQ(countPixels(image, wxRect(0, 0, kWidth, 17), kLabel), 0);
}

TEST_F(WaveformViewTest, EditorRightBarLinesUpWithTheEditor) {
  loadWith(steadyPairs(60, 100), 60000);
  // Without a transcript editor the top band is white over its whole width.
  wxImage image = render();
  EXPECT_TRUE(near(pixel(image, kWidth - 3, 5), wxColour(255, 255, 255)));

  // An editor (id 206) whose right edge is the view's: the bar is as wide as its own.
  wxPanel* editor = new wxPanel(frame, 206, wxPoint(0, 0), wxSize(kWidth, 40));
  Waveform::setRightBarWidth([](wxWindow* w) { return w->GetId() == 206 ? 30 : -1; });
  image = render();
  EXPECT_TRUE(near(pixel(image, kWidth - 3, 5), wxColour(237, 237, 237)));
  EXPECT_TRUE(near(pixel(image, kWidth - 29, 5), wxColour(237, 237, 237)));
  EXPECT_TRUE(near(pixel(image, kWidth - 40, 5), wxColour(255, 255, 255)));
  Waveform::setRightBarWidth({});
  editor->Destroy();
}
