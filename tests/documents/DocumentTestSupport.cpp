/*
 * Gives document tests a known global state and small rich-text documents to work on. SetUp
 * installs new preference stores, empties the shared speaker list and points TranscriptMemo at the
 * fixture's own memo; TearDown withdraws all of that again. Tests build a buffer with fill or
 * fillText, turn it into bytes with saveToBytes, and can compare these with a fixture, keeping the
 * differing output with keepActual.
 */
#include "DocumentTestSupport.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "core/Fonts.h"
#include "documents/RichTextRTFHandler.h"
#include "documents/SpeakerListing.h"
#include "speakers/SpeakerManager.h"
#include "documents/TranscriptMemo.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <wx/mstream.h>

namespace zt::test {

void DocumentTest::SetUp() {
  // Static, because gtest creates a new fixture object for every test while the fonts are set up
  // once per process.
  static bool fontsReady = false;
  if (!fontsReady) {
    Fonts::initFonts();
    fontsReady = true;
  }
  // These pointers are globals, so the stores must exist before the ChangePref calls below.
  mainPrefs = new PreferenceManager(wxFileName());
  languagePrefs = new PreferenceManager(wxFileName());
  hotKeyPrefs = new PreferenceManager(wxFileName());
  mainPrefs->ChangePref("TIMESTAMP_FORMAT", "#HH:MM:SS-m#");
  mainPrefs->ChangePref("SAVE_WITH_TIMESTAMPS", "1");
  mainPrefs->ChangePref("SAVE_WITH_PARAGRAPH_NUMBERING", "0");
  mainPrefs->ChangePref("STATIC_PAGE_WIDTH", "0");
  mainPrefs->ChangePref("PAGE_FORMAT", "A4");
  languagePrefs->ChangePref("SAVE_AS_PLAINTEXT", "Plain text");
  languagePrefs->ChangePref("SPEAKER_INACTIVE_KEY_LABEL", "the inactive speaker %d");
  languagePrefs->ChangePref(
      "SPEAKERLIST_MAXLENGTH_WARN",
      "Please note: If you change the transcript with Word, the list of speakers cannot be "
      "reconstructed.");

  SpeakerManager::getInstance()->clearSpeakers();
  memo.Clear();
  TranscriptMemo::setBuffer(&memo);
  wxRichTextRTFHandler::setFontSizeOffset(0);
}

void DocumentTest::TearDown() {
  // The memo is a member and dies with the fixture after TearDown, so the global pointer to it has
  // to go first.
  TranscriptMemo::setBuffer(nullptr);
  SpeakerListing::setNoticeSink(nullptr);
  SpeakerManager::getInstance()->clearSpeakers();
  delete hotKeyPrefs;
  hotKeyPrefs = nullptr;
  delete languagePrefs;
  languagePrefs = nullptr;
  delete mainPrefs;
  mainPrefs = nullptr;
}

wxRichTextAttr DocumentTest::basicStyle() {
  wxRichTextAttr attr;
  attr.SetFontFaceName("Liberation Serif");
  attr.SetFontSize(12);
  attr.SetFontWeight(wxFONTWEIGHT_NORMAL);
  attr.SetFontStyle(wxFONTSTYLE_NORMAL);
  attr.SetFontUnderlined(false);
  attr.SetTextColour(*wxBLACK);
  return attr;
}

wxRichTextAttr DocumentTest::bold() {
  wxRichTextAttr attr;
  attr.SetFontWeight(wxFONTWEIGHT_BOLD);
  return attr;
}

wxRichTextAttr DocumentTest::coloured(const wxColour& colour) {
  wxRichTextAttr attr;
  attr.SetTextColour(colour);
  return attr;
}

wxRichTextAttr DocumentTest::sized(int points) {
  wxRichTextAttr attr;
  attr.SetFontSize(points);
  return attr;
}

wxRichTextAttr DocumentTest::face(const wxString& faceName) {
  wxRichTextAttr attr;
  attr.SetFontFaceName(faceName);
  return attr;
}

void DocumentTest::fill(wxRichTextBuffer& buffer,
                        const std::vector<std::vector<Run>>& paragraphs) {
  buffer.Clear();
  buffer.SetBasicStyle(basicStyle());
  for (const auto& runs : paragraphs) {
    // The buffer takes ownership once the paragraph is appended, as the paragraph does with its
    // runs; nothing here deletes them.
    auto* paragraph = new wxRichTextParagraph(&buffer);
    buffer.AppendChild(paragraph);
    // An empty paragraph holds one empty run, as in the editor.
    if (runs.empty()) paragraph->AppendChild(new wxRichTextPlainText("", paragraph));
    for (const Run& run : runs) {
      // The text object's constructor takes a non-const pointer, so it gets a local copy of the
      // const run's attributes.
      wxRichTextAttr attr(run.attr);
      paragraph->AppendChild(new wxRichTextPlainText(run.text, paragraph, &attr));
    }
  }
  // Appending children directly leaves their positions unset; reading text by range depends on
  // this call.
  buffer.UpdateRanges();
}

void DocumentTest::fillText(wxRichTextBuffer& buffer, const std::vector<wxString>& paragraphs) {
  std::vector<std::vector<Run>> runs;
  // An empty string still becomes a run, so {"a", ""} gives two paragraphs.
  for (const wxString& text : paragraphs) runs.push_back({Run{text, wxRichTextAttr()}});
  fill(buffer, runs);
}

std::string DocumentTest::saveToBytes(wxRichTextFileHandler& handler, wxRichTextBuffer& buffer,
                                      bool* ok) {
  wxMemoryOutputStream stream;
  bool result = handler.SaveFile(&buffer, stream);
  if (ok) *ok = result;
  const size_t size = stream.GetSize();
  std::string bytes(size, '\0');
  // A refused save may leave nothing to copy; the result is then an empty string.
  if (size) stream.CopyTo(bytes.data(), size);
  return bytes;
}

std::string fixture(const std::string& name) {
  const std::filesystem::path path = dataDir() / "documents" / name;
  if (!std::filesystem::exists(path)) {
    // Records a failure without ending the test: the caller goes on with an empty string.
    ADD_FAILURE() << "missing fixture " << path;
    return std::string();
  }
  return readFileBytes(path);
}

std::string keepActual(const std::string& name, const std::string& bytes) {
  std::filesystem::path path = std::filesystem::current_path() / ("actual-" + name);
  writeFileBytes(path, bytes);
  return path.string();
}

}  // namespace zt::test
