// Renaming a speaker and changing a speaker's font over a long transcript, as the program's
// RTF with bold speaker names: the windows paint between the steps, yet keys typed and a
// command given meanwhile wait for the step's end and then go in, in order; the text ends
// as a plain replacement of the names would leave it, and the undo gives back the file
// saved before, byte for byte.
#include "support/GuiTestHelpers.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "editor/BufferRestyle.h"
#include "editor/SharedUndoHistory.h"
#include "editor/SpeakerFontCommand.h"
#include "editor/TextPanel.h"
#include "speakers/Speaker.h"
#include "speakers/SpeakerManager.h"

#include "LongWrappedText.h"
#include "MemoryPreferences.h"
#include "ShownTextPanel.h"
#include "ToolkitLayoutChecks.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/utils.h>

using namespace zt::test::layout;

namespace {

std::string bytesOf(const wxString& path) {
  std::ifstream in(path.utf8_string(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class LongTextSpeakerCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zt::test::installPanelPreferences();
    mainPrefs->ChangePref("TEXTZOOMLEVEL", "0");
    mainPrefs->ChangePref("APPLY_FONT_TO_PARA", false);
    SharedUndoHistory::getInstance().clear();
    panel = zt::test::showFreshTextPanel(frame, "speakers", wxSize(700, 500), true);
    folder = wxFileName::CreateTempFileName("ztlongspeakers");
    wxRemoveFile(folder);
    wxFileName::Mkdir(folder);
    const wxString textPath = folder + "/long.txt";
    std::ofstream(textPath.utf8_string(), std::ios::binary) << zt::test::longWrappedText();
    ASSERT_TRUE(panel->loadTranscript(textPath));
    // The program's RTF: the names bold.
    std::vector<wxRichTextRange> names;
    for (const wxRichTextParagraph* p : paragraphs(*panel))
      names.emplace_back(p->GetRange().GetStart(), p->GetRange().GetStart() + 9);
    wxRichTextAttr bold;
    bold.SetFontWeight(wxFONTWEIGHT_BOLD);
    BufferRestyle::styleRanges(panel->GetBuffer(), names, bold);
    rtfPath = folder + "/long.rtf";
    ASSERT_TRUE(panel->SaveFile(rtfPath, wxRICHTEXT_TYPE_RTF));
    ASSERT_TRUE(panel->loadTranscript(rtfPath));
    speaker = SpeakerManager::getInstance()->createSpeaker("Speaker 1:", 0, 0, 0, wxRichTextAttr());
    panel->assignSpeakers();
    ASSERT_TRUE(zt::test::waitUntil([&] { return !panel->isLayoutPending(); }));
  }

  void TearDown() override {
    SharedUndoHistory::getInstance().clear();
    frame->Destroy();
    zt::test::pumpEvents(20);
    SpeakerManager::getInstance()->clearSpeakers();
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    zt::test::removeMemoryPreferences();
  }

  bool changeFont() {
    wxFont bigger = *wxNORMAL_FONT;
    bigger.SetPointSize(bigger.GetPointSize() + 4);
    return SpeakerFontCommand::submit(panel, speaker, bigger, *wxRED, false);
  }

  wxFrame* frame = nullptr;
  TextPanel* panel = nullptr;
  Speaker* speaker = nullptr;
  wxString folder;
  wxString rtfPath;
};

}  // namespace

TEST_F(LongTextSpeakerCommandsTest, EachCommandIsUndoneToTheSavedFile) {
  const wxString before = panel->GetValue();
  wxString renamed = before;
  renamed.Replace("Speaker 1:", "Speaker One:");
  const struct {
    const char* what;
    std::function<bool()> run;
    wxString text;
  } commands[] = {
      {"rename", [&] { return panel->renameSpeaker(speaker, "Speaker One:"); }, renamed},
      {"font", [&] { return changeFont(); }, before},
  };
  // Saved with the speaker in its list.
  const wxString saved = folder + "/before.rtf";
  ASSERT_TRUE(panel->SaveFile(saved, wxRICHTEXT_TYPE_RTF));
  const wxString savedAgain = folder + "/again.rtf";
  for (const auto& command : commands) {
    SCOPED_TRACE(command.what);
    ASSERT_TRUE(command.run());
    EXPECT_EQ(command.text, panel->GetValue());
    ASSERT_TRUE(SharedUndoHistory::getInstance().undo());
    ASSERT_TRUE(panel->SaveFile(savedAgain, wxRICHTEXT_TYPE_RTF));
    EXPECT_EQ(bytesOf(saved), bytesOf(savedAgain));
    // The redo gives the command's text again, the undo after it the saved file.
    ASSERT_TRUE(SharedUndoHistory::getInstance().redo());
    EXPECT_EQ(command.text, panel->GetValue());
    ASSERT_TRUE(SharedUndoHistory::getInstance().undo());
    ASSERT_TRUE(panel->SaveFile(savedAgain, wxRICHTEXT_TYPE_RTF));
    EXPECT_EQ(bytesOf(saved), bytesOf(savedAgain));
  }
}

// Keys typed while a rename rewrites the names go in after it, in order, at the caret it
// leaves; a font change given meanwhile runs after them, never inside the rename.
TEST_F(LongTextSpeakerCommandsTest, KeysAndACommandGivenDuringARenameWaitForItsEnd) {
  panel->SetFocus();
  panel->SetCaretPosition(paragraphs(*panel)[1500]->GetRange().GetStart() + 20);
  wxString renamed = panel->GetValue();
  renamed.Replace("Speaker 1:", "Speaker One:");
  wxSetEnv("ZETTORA_PROGRESS_AFTER_MS", "0");
  zt::test::queueTypedChars(panel, "xyz");
  bool fontDone = false;
  panel->CallAfter([&] { fontDone = changeFont(); });
  ASSERT_TRUE(panel->renameSpeaker(speaker, "Speaker One:"));
  wxUnsetEnv("ZETTORA_PROGRESS_AFTER_MS");
  ASSERT_EQ(renamed, panel->GetValue()) << "a key went in during the rename";
  ASSERT_FALSE(fontDone) << "the font changed during the rename";
  const long caret = panel->GetCaretPosition();
  ASSERT_TRUE(zt::test::waitUntil([&] { return fontDone; }));
  ASSERT_TRUE(zt::test::waitUntil([&] { return panel->GetValue().length() == renamed.length() + 3; }));
  wxString typed = renamed;
  typed.insert(static_cast<size_t>(caret + 1), "xyz");
  EXPECT_EQ(typed, panel->GetValue());
  wxRichTextAttr style;
  ASSERT_TRUE(panel->GetStyle(paragraphs(*panel)[2996]->GetRange().GetStart(), style));
  EXPECT_EQ(*wxRED, style.GetTextColour());
}
