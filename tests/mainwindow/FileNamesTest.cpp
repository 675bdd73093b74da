// The names the main window settles without windows: which files the open dialogs offer,
// the file a save-as writes, and the names of the autosave copies.
#include "mainwindow/AutosaveName.h"
#include "mainwindow/FileFilters.h"
#include "mainwindow/SaveAsName.h"

#include <fnmatch.h>
#include <gtest/gtest.h>
#include <wx/tokenzr.h>

namespace {
// Tries the name against each ";"-separated pattern until one matches. fnmatch runs with no flags,
// so letter case counts: "notes.TXT" passes only because the pattern spells both cases, as in
// "*.[Tt][Xx][Tt]".
bool offered(const wxString& patterns, const wxString& name) {
  wxStringTokenizer tokens(patterns, ";");
  while (tokens.HasMoreTokens())
    if (fnmatch(tokens.GetNextToken().utf8_str(), name.utf8_str(), 0) == 0) return true;
  return false;
}
}  // namespace

TEST(FileFilters, MediaAndTranscriptsAreOfferedInAnyLetterCase) {
  // Pins the size of the whole list, so adding or dropping a media pattern means changing this
  // number as well.
  EXPECT_EQ(wxStringTokenizer(FileFilters::mediaPatterns(), ";").CountTokens(), 114u);
  struct Case {
    const char* name;
    bool media, transcript;
  } cases[] = {
      {"Interview.MP3", true, false}, {"talk.Mp4", true, false}, {"clip.webm", true, false},
      {"notes.TXT", false, true},     {"talk.Rtf", false, true}, {"story.xml", false, false},
      {"noextension", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(offered(FileFilters::mediaPatterns(), c.name), c.media) << c.name;
    EXPECT_EQ(offered(FileFilters::transcriptPatterns(), c.name), c.transcript) << c.name;
  }
  // Without texts the descriptions are the keys; each filter is "description|patterns".
  const FileFilters filters = FileFilters::build();
  EXPECT_EQ(filters.allFiles, "SHOW_ALL_FILES|*.*");
  // Only the beginning is compared: the two transcript patterns come first, then the media
  // patterns starting with 3ga.
  EXPECT_TRUE(filters.transcriptsAndMedia.StartsWith(
      "SHOW_ALL_TRANSCRIPT_AND_MEDIA_FILES|*.[Tt][Xx][Tt];*.[Rr][Tt][Ff];*.3[Gg][Aa];"));
}

TEST(SaveAsName, TheChosenFiltersExtensionIsAppendedUnlessTypedExactly) {
  struct Case {
    const char* typed;
    const char* extension;
    const char* written;
  } cases[] = {
      {"/d/interview", "rtf", "/d/interview.rtf"},
      {"/d/interview.rtf", "rtf", "/d/interview.rtf"},
      {"/d/interview.txt", "rtf", "/d/interview.txt.rtf"},
      {"/d/interview.RTF", "rtf", "/d/interview.RTF.rtf"},
      {"/d/interview.srt", "srt", "/d/interview.srt"},
      {"/d/v1.2/interview", "txt", "/d/v1.2/interview.txt"},
  };
  // The comparison is exact, so "interview.RTF" still gets ".rtf" appended, and the dot in the
  // folder "v1.2" does not count as an extension.
  for (const Case& c : cases)
    EXPECT_EQ(SaveAsName::withFilterExtension(c.typed, c.extension), c.written) << c.typed;

  EXPECT_EQ(SaveAsName::proposedName(""), "");
  EXPECT_EQ(SaveAsName::proposedName("talk.mp3"), "talk");
  // Only the part from the last dot on is dropped.
  EXPECT_EQ(SaveAsName::proposedName("a.b.wav"), "a.b");
  // A name without a dot gives no proposal at all, not the name itself.
  EXPECT_EQ(SaveAsName::proposedName("recording"), "");
}

TEST(AutosaveName, TranscriptNameAndLocalMinuteWithoutSeparators) {
  const wxDateTime when(31, wxDateTime::Jan, 2024, 15, 42, 17);
  struct Case {
    const char* transcript;
    const char* base;
  } cases[] = {
      {"/home/u/Interview 3.rtf", "/auto/Interview_3_autosave_2024-01-31_1542"},
      {"/home/u/a.b,c.rtf", "/auto/abc_autosave_2024-01-31_1542"},
      {"", "/auto/_autosave_2024-01-31_1542"},
  };
  // Folder and extension go, a blank becomes "_", and dots and commas inside the name vanish:
  // "a.b,c.rtf" gives "abc". The 17 seconds leave no trace in "1542". Without a transcript the
  // name part is simply empty.
  for (const Case& c : cases)
    EXPECT_EQ(AutosaveName::basePath("/auto", c.transcript, when), c.base) << c.transcript;
}
