/*
 * Checks that TextPanel::initHandler leaves four file handlers in wxRichTextBuffer's global list,
 * in a fixed order, and that the wildcard and file types follow that order. The preference stores
 * are created first, since the labels and the time-stamp setting come from them, and are deleted
 * last.
 */
#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "documents/RichTextRTFHandler.h"
#include "documents/RichTextSRTHandler.h"
#include "documents/ZtRichTextPlainTextHandler.h"
#include "editor/TextPanel.h"

#include <gtest/gtest.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextxml.h>

TEST(TextPanelHandlers, RegisteredInOrderInPlaceOfTheToolkitPlainTextHandler) {
  mainPrefs = new PreferenceManager(wxFileName());
  languagePrefs = new PreferenceManager(wxFileName());
  // This text becomes the label of the txt entry in the wildcard; the handler's own name stays
  // "Text".
  languagePrefs->ChangePref("SAVE_AS_PLAINTEXT", "Plain text");
  mainPrefs->ChangePref("SAVE_WITH_TIMESTAMPS", "1");
  // Makes sure there is a handler to replace; otherwise the count of four below would not show
  // that it was removed.
  ASSERT_NE(nullptr, wxRichTextBuffer::FindHandler("Text"));  // the toolkit's own

  TextPanel::initHandler();
  TextPanel::initHandler();  // a second panel registers nothing more

  std::vector<wxRichTextFileHandler*> handlers;
  for (auto node = wxRichTextBuffer::GetHandlers().GetFirst(); node; node = node->GetNext())
    handlers.push_back(wxDynamicCast(node->GetData(), wxRichTextFileHandler));
  ASSERT_EQ(4u, handlers.size());
  ASSERT_NE(nullptr, wxDynamicCast(handlers[0], wxRichTextRTFHandler));
  ASSERT_NE(nullptr, wxDynamicCast(handlers[1], ZtRichTextPlainTextHandler));
  ASSERT_NE(nullptr, wxDynamicCast(handlers[2], wxRichTextSRTHandler));
  ASSERT_NE(nullptr, wxDynamicCast(handlers[3], wxRichTextXMLHandler));
  const char* names[] = {"RTF", "Text", "SRT", "XML"};
  const char* extensions[] = {"rtf", "txt", "srt", "xml"};
  const int types[] = {4, 1, 6, 2};
  for (size_t i = 0; i < handlers.size(); ++i) {
    EXPECT_EQ(names[i], handlers[i]->GetName());
    EXPECT_EQ(extensions[i], handlers[i]->GetExtension());
    EXPECT_EQ(types[i], handlers[i]->GetType());
    EXPECT_TRUE(handlers[i]->IsVisible());
  }

  EXPECT_EQ(
      "Rich Text Format  (*.rtf)|*.rtf|Plain text (*.txt)|*.txt|SubRip Text (*.srt)|*.srt|"
      "XML (*.xml)|*.xml",
      TextPanel::getFileWildcard());
  ASSERT_EQ(4u, TextPanel::getFileTypes().size());
  // The trailing blank belongs to the label, which is why the wildcard has two blanks before
  // "(*.rtf)".
  EXPECT_EQ("Rich Text Format ", TextPanel::getFileTypes()[0].first);
  EXPECT_EQ("srt", TextPanel::getFileTypes()[2].second);

  // The handlers follow the time-stamp setting of the store they were created with.
  auto* plain = wxDynamicCast(handlers[1], ZtRichTextPlainTextHandler);
  EXPECT_TRUE(plain->isWithTimeStamps());
  // Changed after registration: the handlers must read the setting at each call and not keep the
  // value from their creation.
  mainPrefs->ChangePref("SAVE_WITH_TIMESTAMPS", "0");
  EXPECT_FALSE(plain->isWithTimeStamps());
  EXPECT_FALSE(wxDynamicCast(handlers[0], wxRichTextRTFHandler)->isWithTimeStamps());

  delete languagePrefs;
  // The global is reset so that nothing reaches the deleted store through it.
  languagePrefs = nullptr;
  delete mainPrefs;
  mainPrefs = nullptr;
}
