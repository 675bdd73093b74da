// The waveform view with the program's own generator choice on a real recording, and
// without ffmpeg in PATH.
#include "MediaFixtures.h"
#include "MediaTestSupport.h"

#include "media/Waveform.h"
#include "support/GuiTestHelpers.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

using namespace zt::test::mediawin;
using zt::test::waitUntil;
namespace fixtures = zt::test::media;

namespace {
// Runs the waveform view with no generator factory injected, so it chooses its own generator, and
// collects the key of each notice in a vector for the tests to check.
class WaveformGeneratorViewTest : public testing::Test {
 protected:
  void SetUp() override {
    // The factory is static and outlives a test, so it is emptied here in case a fake is still
    // set.
    Waveform::setGeneratorFactory({});
    Waveform::setNoticeSink([this](wxWindow*, const wxString& text, const wxString& key) {
      notices.push_back(key);
    });
    frame = new wxFrame(nullptr, wxID_ANY, "waveform", wxDefaultPosition, wxSize(700, 200));
    strip = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(640, 150));
    view = new Waveform(strip, WAVEFORM_ID, wxPoint(0, 0), wxSize(640, 83));
  }
  void TearDown() override {
    view->Destroy();
    frame->Destroy();
    zt::test::pumpEvents(20);
    // The sink captures this fixture, so it must be gone before the fixture is; clearing it last
    // keeps it valid while the pending destruction runs.
    Waveform::setNoticeSink(nullptr);
  }
  MemoryStores stores;
  wxFrame* frame = nullptr;
  wxPanel* strip = nullptr;
  Waveform* view = nullptr;
  std::vector<wxString> notices;
};
}  // namespace

TEST_F(WaveformGeneratorViewTest, RecordingGivesColumnsForTheToneAndNoneForTheSilence) {
  view->setMaxTime(4000);
  view->loadWaveform(wxString::FromUTF8(fixtures::toneThenSilenceWav(8000, 2, 2)));
  ASSERT_TRUE(waitUntil([&] { return view->getLoadProgress() == 1000; }, 30000));
  EXPECT_TRUE(notices.empty());
  // About 4 s of 64 pairs; at zoom 4 16 columns per second.
  EXPECT_NEAR(static_cast<double>(view->getRawData().size()), 4 * 64 * 2, 2 * 2);
  const std::vector<int>& columns = view->getWaveData();
  ASSERT_GE(columns.size(), 60u * 2);
  // Column 10 lies at 10 / 16 = 0.625 s, inside the two-second tone; its upper value is at index
  // 20, its lower at 21.
  EXPECT_GE(columns[2 * 10], 21) << "the tone reaches about the half height (23)";
  EXPECT_LE(columns[2 * 10 + 1], -21);
  // Column 50 lies at 3.125 s, in the silence.
  EXPECT_EQ(columns[2 * 50], 0) << "silence";
}

TEST_F(WaveformGeneratorViewTest, WithoutFfmpegTheNoticeShowsAndThePlaceholderBandFollows) {
  const std::string empty = (std::filesystem::temp_directory_path() / "zt-no-ffmpeg").string();
  std::filesystem::create_directories(empty);
  const wxString recording = wxString::FromUTF8(fixtures::toneThenSilenceWav(8000, 2, 2));
  // Copied into a string because setenv may invalidate the pointer getenv returned.
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", empty.c_str(), 1);
  view->setMaxTime(3000);
  view->loadWaveform(recording);
  // Restored before the first assertion, so a failing one cannot leave later tests without their
  // PATH.
  setenv("PATH", oldPath.c_str(), 1);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], "NO_FFMPEG_WF_HINT");
  EXPECT_EQ(view->getLoadProgress(), -1);
  ASSERT_TRUE(waitUntil([&] { return !view->getWaveData().empty(); }));
  // The band follows the 3000 ms set above, not the four-second recording: 3 x 16 columns of two
  // values, 96 in all.
  EXPECT_EQ(view->getWaveData().size(), 3u * 16 * 2);
}
