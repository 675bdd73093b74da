// The media window with real libvlc (dummy audio output) on recordings made by the test:
// loading rests paused at the start position with the stored volume and rate, audio hides
// and video shows the window, play after pause rewinds, spooling grows its steps and keeps
// its guards, and bad input neither hangs nor crashes.
#include "CpuShortage.h"
#include "MediaFixtures.h"
#include "MediaTestSupport.h"

#include "core/PreferenceKeys.h"
#include "core/TaskScheduler.h"
#include "media/MediaDlg.h"
#include "player/VlcPlayer.h"
#include "support/GuiTestHelpers.h"

#include <X11/Xlib.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gdk/gdkx.h>
#include <gtest/gtest.h>
#include <memory>
#include <sched.h>
#include <thread>
#include <wx/frame.h>
#include <wx/panel.h>

using namespace zt::test::mediawin;
using zt::player::MediaEventHandler;
using zt::player::VlcPlayer;
using zt::test::waitUntil;
namespace fixtures = zt::test::media;

namespace {
constexpr int kWaitMs = 15000;

// Runs the calling thread, and every thread it starts meanwhile (libvlc's), on one core
// only; the thread's cores are given back at the end.
class PinnedToCore {
 public:
  explicit PinnedToCore(int core) {
    sched_getaffinity(0, sizeof saved, &saved);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(core, &one);
    sched_setaffinity(0, sizeof one, &one);
  }
  ~PinnedToCore() { sched_setaffinity(0, sizeof saved, &saved); }

 private:
  cpu_set_t saved;
};

std::int64_t fakeNow = 0;
std::int64_t fakeClock() { return fakeNow; }

class MediaDlgTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { VlcPlayer::setExtraArguments({"--aout=adummy", "--quiet"}); }

  void SetUp() override {
    stores.main.ChangePref(PLAYER_VOL, "50");
    stores.main.ChangePref(PLAYER_RATE, "150");
    stores.main.ChangePref(PLAYER_SEEK, "2000");
    fakeNow = 1000000000;
    MediaDlg::setClock(fakeClock);
    frame = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(10, 10), wxSize(600, 400));
    frame->Show();
    frame->Bind(MEDIA_STATE, [this](wxCommandEvent& e) {
      if (e.GetInt() != MediaEventHandler::MEDIA_STATE_LOADED) return;
      if (holdLoadEnd) {
        loadEndHeld = true;
        return;
      }
      dlg->onLoadFinished();
      ++loadsFinished;
    });
    frame->Bind(MEDIA_LOAD, [this](wxCommandEvent& e) { loadedPaths.push_back(e.GetString()); });
    frame->Bind(MEDIA_LENGTH, [this](wxCommandEvent& e) { lengths.push_back(e.GetExtraLong()); });
    dlg = new MediaDlg(frame);
  }
  void TearDown() override {
    dlg->Destroy();
    frame->Destroy();
    zt::test::pumpEvents(50);
    MediaDlg::setClock(nullptr);
  }

  // Loads and waits until the window has applied the load (paused, settings set).
  void loadAndSettle(const std::string& path, long startMs = 0) {
    const int before = loadsFinished;
    ASSERT_TRUE(dlg->loadMedia(wxString::FromUTF8(path), startMs));
    ASSERT_TRUE(waitUntil([&] { return loadsFinished > before; }, kWaitMs));
    ASSERT_TRUE(waitUntil([&] { return !dlg->getPlayer()->isPlaying(); }, kWaitMs));
    ASSERT_TRUE(waitUntil([&] { return dlg->getMaxTime() > 0; }, kWaitMs));
  }
  VlcPlayer* vlc() { return static_cast<VlcPlayer*>(dlg->getPlayer()); }
  void tick(int ms) { fakeNow += static_cast<std::int64_t>(ms) * 1000000; }

  MemoryStores stores;
  wxFrame* frame = nullptr;
  MediaDlg* dlg = nullptr;
  int loadsFinished = 0;
  // The load's end is left for the test to hand over, as a busy program gets to it late.
  bool holdLoadEnd = false;
  bool loadEndHeld = false;
  std::vector<wxString> loadedPaths;
  std::vector<long> lengths;
};
}  // namespace

TEST_F(MediaDlgTest, WithoutAPlayerOperationsDoNothingAndQueriesAnswerEmpty) {
  EXPECT_FALSE(dlg->IsShown());
  EXPECT_EQ(dlg->getActionState(), MediaDlg::ACTION_NONE);
  dlg->PlayPause();
  EXPECT_EQ(dlg->getActionState(), MediaDlg::ACTION_PAUSED);
  dlg->Play();
  EXPECT_EQ(dlg->getActionState(), MediaDlg::ACTION_PLAYING);
  dlg->setCurTime(500);
  EXPECT_EQ(dlg->getActionState(), MediaDlg::ACTION_POSITION_SET);
  dlg->Rewind(0);
  dlg->Forward(0);
  dlg->Stop();
  EXPECT_EQ(dlg->getCurTime(), 0);
  EXPECT_EQ(dlg->getMaxTime(), 0);
  EXPECT_FALSE(dlg->isMediaLoaded());
  EXPECT_EQ(dlg->getActualPlayerTypeReadable(), "VLC");
  // The window manager's close hides the window and keeps it.
  dlg->Show(true);
  EXPECT_EQ(dlg->GetScreenPosition(), frame->GetScreenPosition() + wxPoint(60, 60));
  dlg->Close();
  EXPECT_FALSE(dlg->IsShown());
}

TEST_F(MediaDlgTest, WavLoadRestsPausedAtTheStartPositionWithStoredVolumeAndRate) {
  const std::string wav = fixtures::toneThenSilenceWav(8000, 2, 3);
  loadAndSettle(wav, 2500);
  EXPECT_FALSE(dlg->IsShown()) << "audio needs no video window";
  ASSERT_EQ(loadedPaths.size(), 1u);
  EXPECT_EQ(loadedPaths[0], wxString::FromUTF8(wav));
  EXPECT_EQ(dlg->getMediaName(), "tone-8000-2-3.wav");
  EXPECT_TRUE(dlg->isMediaLoaded());
  EXPECT_EQ(dlg->getActionState(), MediaDlg::ACTION_PAUSED);
  EXPECT_NEAR(dlg->getCurTime(), 2500, 50);
  // libvlc's silent outputs keep no volume (it reads 0 there), so only the rate shows.
  EXPECT_EQ(vlc()->getRate(), 150);
  EXPECT_FALSE(TaskScheduler::getShPtr()->isTaskRegistered(dlg, MediaDlg::MP3_TASK_ID));
  // The length was announced once, about 5 s.
  ASSERT_TRUE(waitUntil([&] { return !lengths.empty(); }));
  EXPECT_NEAR(lengths.back(), 5000, 100);
}

TEST_F(MediaDlgTest, WhileALoadRunsThePositionIsWhereTheLoadWillRest) {
  // libvlc plays a file from its start to load it, and the load's end seeks to the start
  // position. Whoever asks in between (a save, the lock file) gets that start position,
  // also when the load replaces a file that rested elsewhere.
  const std::string wav = fixtures::toneThenSilenceWav(8000, 1, 29);
  const struct {
    long start;
    long during;
    long after;
  } cases[] = {{20000, 20000, 20000}, {3000, 3000, 3000}, {-5000, 0, 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    const int before = loadsFinished;
    ASSERT_TRUE(dlg->loadMedia(wxString::FromUTF8(wav), c.start));
    ASSERT_EQ(loadsFinished, before) << "the load's end comes as a queued event";
    EXPECT_EQ(dlg->getCurTime(), c.during);
    ASSERT_TRUE(waitUntil([&] { return loadsFinished > before; }, kWaitMs));
    ASSERT_TRUE(waitUntil([&] { return !dlg->getPlayer()->isPlaying(); }, kWaitMs));
    EXPECT_NEAR(dlg->getCurTime(), c.after, 50);
  }
}

// On a quarter of a core, closing the window (as closing the program does) or loading
// another medium within a second of opening a video releases libvlc and ends: a release
// while libvlc still makes its video output must not wait for ever.
TEST_F(MediaDlgTest, OnAQuarterOfACoreAVideoClosedRightAfterItOpensIsReleased) {
  zt::test::CpuShortage shortage(3);
  PinnedToCore pinned(shortage.core());
  const std::string video = fixtures::frameCountedVideo(60);
  const std::string audio = fixtures::toneMp3(8);
  for (int round = 0; round < 6; ++round) {
    const int afterMs = round * 200;
    const bool replaced = round % 2 == 1;
    SCOPED_TRACE(testing::Message() << afterMs << " ms after the open"
                                    << (replaced ? ", another medium loaded" : ""));
    ASSERT_TRUE(dlg->loadMedia(wxString::FromUTF8(video), round % 4 < 2 ? 0 : 20000));
    waitUntil([] { return false; }, afterMs);
    // A release that hangs never returns to the test: the watchdog ends the run instead.
    std::atomic<bool> released{false};
    std::thread watchdog([&] {
      for (int waits = 0; waits < 600 && !released; ++waits)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (!released) {
        std::fprintf(stderr, "the release hangs, %d ms after the open\n", afterMs);
        std::abort();
      }
    });
    if (replaced) dlg->loadMedia(wxString::FromUTF8(audio), 0);
    delete dlg;
    released = true;
    watchdog.join();
    dlg = new MediaDlg(frame);
  }
}

TEST_F(MediaDlgTest, Mp4ShowsTheWindowAtThePictureSize) {
  loadAndSettle(fixtures::videoWithAudio());
  EXPECT_TRUE(dlg->IsShown());
  EXPECT_EQ(dlg->getVideoPanel()->GetSize(), wxSize(320, 240));
  // An audio file afterwards hides it again.
  loadAndSettle(fixtures::toneThenSilenceWav(8000, 2, 3));
  EXPECT_FALSE(dlg->IsShown());
}

// The sizes of the video panel's own X window and of the window libvlc draws the picture
// in, inside it (0 × 0 while there is none), as the X server has them: under a window
// manager the toolkit knows a size it asked for before the server has it. libvlc may
// destroy its window between the requests: the error is trapped, since the toolkit's
// handler would end the test program.
struct VideoWindowSizes {
  wxSize panel, picture;
};
static VideoWindowSizes videoWindowSizes(wxPanel* videoPanel) {
  GdkWindow* panel = videoPanel->GTKGetDrawingWindow();
  GdkDisplay* gdkDisplay = gdk_window_get_display(panel);
  Display* display = GDK_DISPLAY_XDISPLAY(gdkDisplay);
  gdk_x11_display_error_trap_push(gdkDisplay);
  VideoWindowSizes sizes;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, gdk_x11_window_get_xid(panel), &attributes))
    sizes.panel = wxSize(attributes.width, attributes.height);
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, gdk_x11_window_get_xid(panel), &root, &parent, &children, &count)) {
    // libvlc's is the one mapped child window.
    for (unsigned i = 0; i < count; ++i)
      if (XGetWindowAttributes(display, children[i], &attributes) &&
          attributes.map_state == IsViewable)
        sizes.picture = wxSize(attributes.width, attributes.height);
  }
  if (children) XFree(children);
  gdk_x11_display_error_trap_pop_ignored(gdkDisplay);
  return sizes;
}

TEST_F(MediaDlgTest, TheRestingPictureFollowsTheWindowsSize) {
  loadAndSettle(fixtures::videoWithAudio(), 1000);
  const int loadedHeight = videoWindowSizes(dlg->getVideoPanel()).panel.GetHeight();
  // Resting after the load, the picture is drawn at the window's size, also when the
  // window changes it (the 4:3 picture fills the height of a wider window). A window
  // manager grants the new size later, and its frame takes a share of it.
  dlg->SetSize(wxSize(600, 300));
  VideoWindowSizes sizes;
  EXPECT_TRUE(waitUntil(
      [&] {
        sizes = videoWindowSizes(dlg->getVideoPanel());
        return sizes.panel.GetHeight() != loadedHeight &&
               sizes.picture.GetHeight() == sizes.panel.GetHeight();
      },
      kWaitMs))
      << "picture " << sizes.picture.x << "x" << sizes.picture.y << " in a panel of "
      << sizes.panel.x << "x" << sizes.panel.y << " (" << loadedHeight << " high at the load)";
  // Still resting where the load put it.
  EXPECT_FALSE(dlg->getPlayer()->isPlaying());
  EXPECT_NEAR(dlg->getCurTime(), 1000, 50);
}

TEST_F(MediaDlgTest, PlayAfterPauseRewindsByTheSeekSetting) {
  loadAndSettle(fixtures::toneThenSilenceWav(8000, 2, 8), 6000);
  tick(100);
  dlg->Play();
  EXPECT_EQ(dlg->getActionState(), MediaDlg::ACTION_PLAYING);
  // The rewind went to 4000 and playback goes on from there.
  EXPECT_TRUE(waitUntil([&] { return dlg->getPlayer()->isPlaying(); }, kWaitMs));
  EXPECT_NEAR(dlg->getCurTime(), 4000, 400);
  // Paused once playback really runs (libvlc stops rather than pauses an input that
  // cannot pause yet).
  ASSERT_TRUE(waitUntil([&] { return dlg->getCurTime() > 4500; }, kWaitMs));
  dlg->Pause(true);
  ASSERT_TRUE(waitUntil([&] { return !dlg->getPlayer()->isPlaying(); }, kWaitMs));
  // After a seek, Play does not rewind: the position asked for stays (a rewind would have
  // moved it to 5000 at once, before libvlc resumes).
  dlg->setCurTime(7000);
  tick(100);
  dlg->Play();
  EXPECT_EQ(dlg->getActionState(), MediaDlg::ACTION_PLAYING);
  EXPECT_NEAR(dlg->getCurTime(), 7000, 100);
  dlg->Stop();
}

TEST_F(MediaDlgTest, PlayAskedForWhileTheFileLoadsPlaysFromTheStartPositionOnceLoaded) {
  const int before = loadsFinished;
  ASSERT_TRUE(dlg->loadMedia(wxString::FromUTF8(fixtures::toneThenSilenceWav(8000, 2, 8)), 3000));
  // The load's end is queued and not handled yet: libvlc still plays the file to load it.
  dlg->Play();
  ASSERT_TRUE(waitUntil([&] { return loadsFinished > before; }, kWaitMs));
  EXPECT_EQ(dlg->getActionState(), MediaDlg::ACTION_PLAYING);
  ASSERT_TRUE(waitUntil([&] { return dlg->getCurTime() > 3500; }, kWaitMs)) << dlg->getCurTime();
  EXPECT_TRUE(dlg->getPlayer()->isPlaying());
  EXPECT_EQ(vlc()->getRate(), 150);
  // A pause asked for while loading wins over the play before it.
  const int second = loadsFinished;
  ASSERT_TRUE(dlg->loadMedia(wxString::FromUTF8(fixtures::toneThenSilenceWav(8000, 2, 8)), 3000));
  dlg->Play();
  dlg->Pause(true);
  ASSERT_TRUE(waitUntil([&] { return loadsFinished > second; }, kWaitMs));
  EXPECT_EQ(dlg->getActionState(), MediaDlg::ACTION_PAUSED);
  EXPECT_TRUE(waitUntil([&] { return !dlg->getPlayer()->isPlaying(); }, kWaitMs));
  // The play/pause key while loading plays, although libvlc already plays the file.
  const int third = loadsFinished;
  ASSERT_TRUE(dlg->loadMedia(wxString::FromUTF8(fixtures::toneThenSilenceWav(8000, 2, 8)), 3000));
  dlg->PlayPause();
  ASSERT_TRUE(waitUntil([&] { return loadsFinished > third; }, kWaitMs));
  EXPECT_EQ(dlg->getActionState(), MediaDlg::ACTION_PLAYING);
  ASSERT_TRUE(waitUntil([&] { return dlg->getCurTime() > 3500; }, kWaitMs)) << dlg->getCurTime();
  dlg->Stop();
}

TEST_F(MediaDlgTest, PlayAskedForWhileAFileLoadsNeverGoesBackWhenTheLoadsEndComesLate) {
  stores.main.ChangePref(PLAYER_RATE, "100");
  // A load that plays from its start position, and a video whose input starts at it.
  const struct {
    std::string path;
    long start;
  } cases[] = {{fixtures::toneThenSilenceWav(8000, 2, 8), 0},
               {fixtures::frameCountedVideo(60), 20000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    holdLoadEnd = true;
    loadEndHeld = false;
    ASSERT_TRUE(dlg->loadMedia(wxString::FromUTF8(c.path), c.start));
    dlg->PlayPause();
    zt::player::Player* player = dlg->getPlayer();
    ASSERT_TRUE(waitUntil([&] { return loadEndHeld && player->getPosition() > c.start + 800; },
                          kWaitMs))
        << player->getPosition();
    holdLoadEnd = false;
    const long heard = player->getPosition();
    dlg->onLoadFinished();
    EXPECT_GE(dlg->getCurTime(), heard);
    EXPECT_EQ(dlg->getActionState(), MediaDlg::ACTION_PLAYING);
    EXPECT_TRUE(waitUntil([&] { return dlg->getCurTime() > heard + 300; }, kWaitMs))
        << dlg->getCurTime();
    EXPECT_TRUE(player->isPlaying());
    dlg->Pause(true);
  }
}

TEST_F(MediaDlgTest, ASeekFromTheEndRestsThereOrPlaysFromThereWhenPlayIsAskedForMeanwhile) {
  stores.main.ChangePref(PLAYER_SEEK, "0");
  loadAndSettle(fixtures::toneThenSilenceWav(8000, 1, 9));
  const long length = dlg->getMaxTime();
  const struct {
    const char* what;
    void (MediaDlg::*asked)();  // right after the seek (null: nothing)
  } cases[] = {{"only the seek", nullptr},
               {"play", &MediaDlg::Play},
               {"the play/pause key", &MediaDlg::PlayPause}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Played into its end from there, libvlc ends the media.
    dlg->setCurTime(length);
    dlg->Play();
    ASSERT_TRUE(waitUntil([&] { return vlc()->isEnded(); }, kWaitMs));
    dlg->Pause(true);
    // The seek loads the media again, which libvlc plays to load it; a play asked for
    // while it does, before the load's end is handled, wins over the load's pause.
    const int before = loadsFinished;
    dlg->setCurTime(4000);
    if (c.asked) {
      // Without handling events, so that the load's end waits in the queue.
      const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
      while (!dlg->getPlayer()->isPlaying() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      ASSERT_TRUE(dlg->getPlayer()->isPlaying());
      (dlg->*c.asked)();
    }
    ASSERT_TRUE(waitUntil([&] { return loadsFinished > before; }, kWaitMs));
    if (c.asked) {
      EXPECT_EQ(dlg->getActionState(), MediaDlg::ACTION_PLAYING);
      ASSERT_TRUE(waitUntil([&] { return dlg->getCurTime() > 4300; }, kWaitMs))
          << dlg->getCurTime();
      EXPECT_TRUE(dlg->getPlayer()->isPlaying());
      EXPECT_LT(dlg->getCurTime(), 6000);
    } else {
      EXPECT_TRUE(waitUntil([&] { return !dlg->getPlayer()->isPlaying(); }, kWaitMs));
      EXPECT_EQ(dlg->getActionState(), MediaDlg::ACTION_POSITION_SET);
      EXPECT_EQ(dlg->getCurTime(), 4000);
    }
    EXPECT_EQ(dlg->getMaxTime(), length);
  }
  dlg->Stop();
}

TEST_F(MediaDlgTest, WhilePausedTheShownPositionIsTheOneAskedForAndResumedFrom) {
  stores.main.ChangePref(PLAYER_SEEK, "0");
  loadAndSettle(fixtures::toneThenSilenceWav(22050, 2, 18));
  // What the title and the editors show: the last position event of the window.
  struct Posted {
    bool fromTimer;
    long ms;
  };
  // Shared with the handlers, which outlive the test body until the frame goes.
  auto shared = std::make_shared<std::vector<Posted>>();
  std::vector<Posted>& posted = *shared;
  frame->Bind(MEDIA_POS, [shared](wxCommandEvent& e) {
    shared->push_back({false, e.GetExtraLong()});
    e.Skip();
  }, MEDIA_EVENT_ID);
  frame->Bind(MEDIA_FAKE_POS, [shared](wxCommandEvent& e) {
    shared->push_back({true, e.GetExtraLong()});
    e.Skip();
  }, MEDIA_EVENT_ID);
  dlg->Play();
  // Pause just after a timer tick that came well after libvlc's last report, as most
  // pauses do: the tick showed a position between two reports.
  ASSERT_TRUE(waitUntil(
      [&] {
        if (posted.size() < 2 || dlg->getCurTime() < 1500) return false;
        const Posted& last = posted.back();
        const Posted& before = posted[posted.size() - 2];
        return last.fromTimer && !before.fromTimer && last.ms > before.ms + 30;
      },
      kWaitMs));
  dlg->Pause(true);
  ASSERT_TRUE(waitUntil([&] { return !dlg->getPlayer()->isPlaying(); }, kWaitMs));
  zt::test::pumpEvents(500);
  const long paused = dlg->getCurTime();
  EXPECT_EQ(posted.back().ms, paused) << "the shown time and the copied or saved one";
  EXPECT_GE(paused, posted[posted.size() - 2].ms) << "never behind what was shown playing";
  // libvlc resumes where the window says it rests.
  const std::size_t beforeResume = posted.size();
  dlg->Play();
  ASSERT_TRUE(waitUntil(
      [&] {
        for (std::size_t i = beforeResume; i < posted.size(); ++i)
          if (!posted[i].fromTimer) return true;
        return false;
      },
      kWaitMs));
  for (std::size_t i = beforeResume; i < posted.size(); ++i) {
    if (posted[i].fromTimer) continue;
    EXPECT_NEAR(posted[i].ms, paused, 100) << "libvlc's first report after resuming";
    break;
  }
  dlg->Stop();
}

TEST_F(MediaDlgTest, SpoolingGrowsItsStepsAndKeepsItsGuards) {
  loadAndSettle(fixtures::toneThenSilenceWav(8000, 1, 199));
  const long length = dlg->getMaxTime();
  ASSERT_NEAR(length, 200000, 100);
  dlg->setCurTime(150000);
  std::vector<long> positions;
  for (int step = 1; step <= 60; ++step) {
    tick(30);
    dlg->Rewind(0);
    positions.push_back(dlg->getCurTime());
  }
  EXPECT_EQ(positions[0], 149000);
  EXPECT_EQ(positions[38], 111000);  // steps 1 .. 39 move 1000 ms
  EXPECT_EQ(positions[58], 71000);   // steps 40 .. 59 move 2000 ms
  EXPECT_EQ(positions[59], 68000);   // step 60 moves 3000 ms
  EXPECT_EQ(dlg->getSpoolCount(), 60);

  // A second call within 27 ms is dropped; one 30 ms after the first is taken.
  tick(20);
  dlg->Rewind(0);
  EXPECT_EQ(dlg->getCurTime(), 68000);
  tick(10);
  dlg->Rewind(0);
  EXPECT_EQ(dlg->getCurTime(), 65000);

  // A change of direction starts over with 1000 ms; endSpool counts on from 1.
  tick(30);
  dlg->Forward(0);
  EXPECT_EQ(dlg->getCurTime(), 66000);
  EXPECT_EQ(dlg->getSpoolCount(), 1);
  dlg->endSpool();
  tick(30);
  dlg->Forward(0);
  EXPECT_EQ(dlg->getSpoolCount(), 2);
  EXPECT_EQ(dlg->getCurTime(), 67000);

  // Room at the ends.
  const struct {
    long from;
    long step;
    bool forward;
    long expected;
  } cases[] = {
      {300, 0, false, 300},                 // no room: nothing
      {301, 0, false, 16},                  // to 0, which the player holds at 16
      {length - 300, 0, true, length - 300},  // no room: nothing
      {length - 3000, 0, true, length - 2000},
      {length - 2500, 0, true, length - 300},  // within 1999 ms of the end
      {length - 4000, 5000, true, length - 300},
  };
  for (const auto& c : cases) {
    dlg->setCurTime(c.from);
    tick(30);
    if (c.forward)
      dlg->Forward(c.step);
    else
      dlg->Rewind(c.step);
    EXPECT_EQ(dlg->getCurTime(), c.expected) << c.from << (c.forward ? " forward" : " back");
  }
  // Seeks are held inside the media.
  dlg->setCurTime(-5);
  EXPECT_EQ(dlg->getCurTime(), 16);
  dlg->setCurTime(length + 10000);
  EXPECT_EQ(dlg->getCurTime(), length - 16);
}

TEST_F(MediaDlgTest, Mp3RegistersTheReplayTaskUntilTheNextLoad) {
  loadAndSettle(fixtures::toneMp3(3));
  EXPECT_TRUE(TaskScheduler::getShPtr()->isTaskRegistered(dlg, MediaDlg::MP3_TASK_ID));
  loadAndSettle(fixtures::toneThenSilenceWav(8000, 2, 3));
  EXPECT_FALSE(TaskScheduler::getShPtr()->isTaskRegistered(dlg, MediaDlg::MP3_TASK_ID));
}

TEST_F(MediaDlgTest, AwkwardPathsLoadAndFilesThatCannotBePlayedLeaveNoMedium) {
  loadAndSettle(fixtures::copyWithAwkwardPath(fixtures::toneThenSilenceWav(8000, 2, 3)));
  EXPECT_NEAR(dlg->getMaxTime(), 5000, 100);

  const struct {
    std::string path;
    bool playable;
  } cases[] = {{fixtures::textNamedMp3(), false},    {fixtures::missingFile(), false},
               {fixtures::plainTextFile(), false},   {fixtures::truncatedMp3(), true},
               {fixtures::videoWithoutAudio(), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const wxString path = wxString::FromUTF8(c.path);
    EXPECT_EQ(dlg->loadMedia(path, 0), c.playable);
    zt::test::pumpEvents(500);
    // Nothing may later save, associate or record a file that cannot be played.
    EXPECT_EQ(dlg->getMediaFile(), c.playable ? path : wxString());
    EXPECT_EQ(dlg->isMediaLoaded(), c.playable);
    if (!c.playable) {
      EXPECT_FALSE(TaskScheduler::getShPtr()->isTaskRegistered(dlg, MediaDlg::MP3_TASK_ID));
    }
    dlg->Play();
    dlg->Pause(true);
  }
}

// Random bytes are no recording, also where libvlc finds an MPEG audio track in them: the
// load fails and leaves no medium and no window (a video's name shows the window first).
// A real recording too short for libvlc to learn its length before its end still loads.
TEST_F(MediaDlgTest, RandomBytesLeaveNoMediumAndNoWindowWhileAShortRecordingLoads) {
  const struct {
    std::string path;
    bool playable;
  } cases[] = {{fixtures::noiseWithATrack(".wav"), false},
               {fixtures::noiseWithATrack(".mp3"), false},
               {fixtures::noiseFile("noise.mp4", 12345), false},
               {fixtures::shortAdtsAac(), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(dlg->loadMedia(wxString::FromUTF8(c.path), 0), c.playable);
    EXPECT_EQ(dlg->isMediaLoaded(), c.playable);
    EXPECT_FALSE(dlg->IsShown());
    if (!c.playable) {
      EXPECT_FALSE(TaskScheduler::getShPtr()->isTaskRegistered(dlg, MediaDlg::MP3_TASK_ID));
    }
  }
}
