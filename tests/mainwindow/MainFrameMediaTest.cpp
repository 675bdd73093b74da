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

#include "timemodel/ParTimeManager.h"

#include <gtest/gtest.h>
#include <malloc.h>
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

// The recording's length starts a new estimate of the paragraph times from a copy of the
// text. A transcript over a megabyte, whose copy the C library maps and unmaps on its own
// (as the program sets it up), must reach the estimate whole.
TEST_F(MainFrameMedia, TheLengthOfARecordingEstimatesTheParagraphTimesOfALongTranscript) {
  zt::player::VlcPlayer::setExtraArguments({"--aout=adummy", "--quiet"});
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  // One long word a paragraph, so that each word still gets a whole millisecond.
  const int paragraphs = 5000;
  std::string text;
  for (int i = 1; i <= paragraphs; ++i)
    text += "Paragraph" + std::to_string(i) + std::string(240, 'x') + "\n";
  ASSERT_GT(text.size(), 1u << 20);
  const auto dir = zt::test::scratchDir("long");
  zt::test::writeFileBytes(dir / "long.txt", text);
  const std::string recording = zt::test::media::toneThenSilenceWav(16000, 4, 2);
  build(wxSize(1100, 800), wxPoint(20, 20));
  show();
  ASSERT_TRUE(frame->loadTranscript(wxString::FromUTF8((dir / "long.txt").string())));
  ASSERT_TRUE(frame->getMediaDlg()->loadMedia(wxString::FromUTF8(recording), 0));

  auto estimator = ParTimeManager::getInstance();
  auto lastEntry = [&] {
    estimator->waitForWorkers();
    const auto entries = estimator->getParTimes();
    return entries.empty() ? ParTimeManager::ParTime(0, 0) : entries.back();
  };
  // The load's own estimate runs at the default pace (half an hour for this text); the one
  // with the length spreads the words over the recording's 6 s (whole milliseconds each).
  long end = -1;
  ASSERT_TRUE(zt::test::waitUntil(
      [&] {
        const auto last = lastEntry();
        end = last.startMs + last.getLength();
        return last.paragraph == paragraphs && end <= 6000;
      },
      20000))
      << "the last paragraph ends at " << end << " ms";
  EXPECT_GE(end, 4000);
  EXPECT_EQ(estimator->getParTimes().size(), static_cast<size_t>(paragraphs));
}
