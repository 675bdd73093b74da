// The main window with a real media window (libvlc, dummy audio output) on recordings made
// by the test: the title follows the length and the playing position of one that plays,
// and one that cannot be played is reported and remembered nowhere.
#include "MainFrameFixture.h"
#include "mainwindow/MainFrame.h"

#include "MediaFixtures.h"
#include "core/AppGlobals.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "editor/TextPanel.h"
#include "media/MediaAssoc.h"
#include "media/MediaDlg.h"
#include "player/VlcPlayer.h"
#include "support/GuiTestHelpers.h"
#include "support/TestPaths.h"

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

// What a user meets who opens a file libvlc cannot play: the window says so, no media
// window stays, and the file enters neither the recent media, the last folder, nor the
// transcript's media association (through a later save or the offer of its medium).
TEST_F(MainFrameMedia, AFileThatCannotBePlayedIsReportedAndRememberedNowhere) {
  zt::player::VlcPlayer::setExtraArguments({"--aout=adummy", "--quiet"});
  zt::test::AnsweringQuestions questions;
  UserQuestions::install(&questions);
  build(wxSize(1100, 800), wxPoint(20, 20));
  show();
  const wxString noPlayback =
      "The playback of this file is not possible - maybe the corresponding VLC-plugin is "
      "missing on your system.";
  mainPrefs->ChangePref(LAST_PATH, "/home/u/before");

  // A drop or the open dialog, and the command line's media option with its position.
  const struct {
    std::string path;
    bool commandLine;
    wxString notice;
  } cases[] = {
      {zt::test::media::noiseNamedMp3(), false, noPlayback},
      {zt::test::media::noiseWithATrack(".wav"), false, noPlayback},
      {zt::test::media::noiseWithATrack(".mp3"), true, noPlayback},
      {zt::test::media::noiseFile("noise.mp4", 12345), false, noPlayback},
      {zt::test::media::textNamedMp3(), false, noPlayback},
      {zt::test::media::plainTextFile(), true, noPlayback},
      // The file check names the file below its reason.
      {zt::test::media::missingFile(), true,
       "File does not exist at specified location!\n" +
           wxString::FromUTF8(zt::test::media::missingFile())},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    questions.notices.clear();
    const wxString path = wxString::FromUTF8(c.path);
    EXPECT_FALSE(c.commandLine ? frame->loadNamedMedia(path, 5000) : frame->loadFile(path, true));
    ASSERT_EQ(questions.notices.size(), 1u);
    EXPECT_EQ(questions.notices[0], c.notice);
    EXPECT_FALSE(frame->getMediaDlg()->isMediaLoaded());
    EXPECT_FALSE(frame->getMediaDlg()->IsShown());
  }
  EXPECT_EQ(mainPrefs->GetPref(LAST_PATH), "/home/u/before");
  EXPECT_EQ(mainPrefs->GetPref("LAST_MEDIA_1"), "");

  const wxString transcript =
      wxString::FromUTF8(zt::test::scratchDir("unplayable").string()) + "/talk.rtf";
  MainFrame::textPanel->WriteText("Words");
  ASSERT_TRUE(frame->saveTranscript(transcript, nullptr));
  EXPECT_EQ(MediaAssoc::getInstance()->getEntry(transcript).media, "");

  // Offered the transcript's medium, the user picks random bytes: said so, and the offer
  // comes again at the next load.
  zt::test::AnsweringChooser chooser;
  chooser.answer.confirmed = true;
  chooser.answer.path = wxString::FromUTF8(zt::test::media::noiseWithATrack(".wav"));
  FileChooser::install(&chooser);
  questions.answer = MESSAGE_ID_YES;
  questions.notices.clear();
  ASSERT_TRUE(frame->loadFile(transcript, true));
  ASSERT_EQ(chooser.requests.size(), 1u);
  EXPECT_EQ(questions.notices, std::vector<wxString>{noPlayback});
  EXPECT_EQ(MediaAssoc::getInstance()->getEntry(transcript).position, -1) << "no entry";
  EXPECT_FALSE(frame->getMediaDlg()->isMediaLoaded());
  EXPECT_EQ(mainPrefs->GetPref("LAST_MEDIA_1"), "");
  FileChooser::install(nullptr);
  UserQuestions::install(nullptr);
}
