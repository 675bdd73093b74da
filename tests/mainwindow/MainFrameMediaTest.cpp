// The main window with a real media window (libvlc, dummy audio output) playing a
// recording made by the test: the title follows the length and the playing position.
#include "mainwindow/MainFrame.h"

#include "MediaFixtures.h"
#include "core/AppGlobals.h"
#include "core/DefaultSettings.h"
#include "core/Fonts.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "editor/SharedUndoHistory.h"
#include "editor/TextPanel.h"
#include "media/MediaDlg.h"
#include "player/VlcPlayer.h"
#include "speakers/SpeakerManager.h"
#include "support/GuiTestHelpers.h"
#include "translations/LanguageChooser.h"
#include "translations/LanguageLoader.h"

#include <gtest/gtest.h>
#include <wx/regex.h>
#include <wx/weakref.h>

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

TEST(MainFrameMedia, TitleFollowsLengthAndPositionOfAPlayingRecording) {
  zt::player::VlcPlayer::setExtraArguments({"--aout=adummy", "--quiet"});
  Fonts::initFonts();
  mainPrefs = new PreferenceManager(wxFileName());
  DefaultSettings::initSimplePrefs();
  mainPrefs->ChangePref(LANGUAGE, "en");
  languagePrefs = new PreferenceManager(wxFileName());
  NoLanguageChooser chooser;
  loadLanguage(*mainPrefs, *languagePrefs, chooser);
  hotKeyPrefs = new PreferenceManager(wxFileName());
  MainFrame::initDefaultHotkeys();
  TextPanel::initHandler();

  const std::string recording = zt::test::media::toneThenSilenceWav(16000, 4, 2);
  wxWeakRef<MainFrame> frame = new MainFrame(wxPoint(20, 20), wxSize(1100, 800));
  zt::test::showAndWait(frame);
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
  frame->Destroy();
  zt::test::pumpEvents(100);
  SharedUndoHistory::getInstance().clear();
  SpeakerManager::getInstance()->clearSpeakers();
  delete hotKeyPrefs;
  delete languagePrefs;
  delete mainPrefs;
  hotKeyPrefs = languagePrefs = mainPrefs = nullptr;
}
