// The main window with a real media window (libvlc, dummy audio output) playing a
// recording made by the test: the title follows the length and the playing position.
#include "MainFrameFixture.h"
#include "mainwindow/MainFrame.h"

#include "MediaFixtures.h"
#include "core/AppGlobals.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "editor/TextPanel.h"
#include "media/MediaDlg.h"
#include "player/VlcPlayer.h"
#include "support/GuiTestHelpers.h"

#include <gtest/gtest.h>
#include <wx/regex.h>

namespace {
// "HH:MM:SS-m / HH:MM:SS-m - name Zettora v7.0.6" taken apart into milliseconds.
bool parseTitle(const wxString& title, long* current, long* total, wxString* name) {
  wxRegEx re("^([0-9]{2}):([0-9]{2}):([0-9]{2})-([0-9]) / ([0-9]{2}):([0-9]{2}):([0-9]{2})-([0-9]) - (.*) Zettora v7\\.0\\.6$");
  if (!re.Matches(title)) return false;
  auto ms = [&](int first) {
    long h, m, s, t;
    re.GetMatch(title, first).ToLong(&h);
    re.GetMatch(title, first + 1).ToLong(&m);
    re.GetMatch(title, first + 2).ToLong(&s);
    re.GetMatch(title, first + 3).ToLong(&t);
    return ((h * 60 + m) * 60 + s) * 1000 + t * 100;
  };
  *current = ms(1);
  *total = ms(5);
  *name = re.GetMatch(title, 9);
  return true;
}
}  // namespace

class MainFrameMedia : public zt::test::MainFrameTest {};

TEST_F(MainFrameMedia, TitleFollowsLengthAndPositionOfAPlayingRecording) {
  zt::player::VlcPlayer::setExtraArguments({"--aout=adummy", "--quiet"});
  const std::string recording = zt::test::media::toneThenSilenceWav(16000, 4, 2);
  build(wxSize(1100, 800), wxPoint(20, 20));
  show();
  MediaDlg* media = frame->getMediaDlg();
  ASSERT_TRUE(media->loadMedia(wxString::FromUTF8(recording), 0));

  long current = -1, total = -1;
  wxString name;
  ASSERT_TRUE(zt::test::waitUntil(
      [&] { return parseTitle(frame->GetTitle(), &current, &total, &name) && total > 0; }, 20000))
      << frame->GetTitle();
  EXPECT_NEAR(total, 6000, 300);
  EXPECT_EQ(name, wxFileName(wxString::FromUTF8(recording)).GetFullName());

  media->Play();
  ASSERT_TRUE(zt::test::waitUntil(
      [&] { return parseTitle(frame->GetTitle(), &current, &total, &name) && current >= 1000; },
      20000))
      << frame->GetTitle();
  EXPECT_EQ(current % 100, 0);
  EXPECT_LE(current, total);

  media->Stop();
}
