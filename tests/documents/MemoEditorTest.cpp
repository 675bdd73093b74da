// The handlers' memo: the memo editor handed in by the main window.
#include "DocumentTestSupport.h"

#include "documents/RichTextRTFHandler.h"
#include "documents/TranscriptMemo.h"
#include "documents/ZtRichTextPlainTextHandler.h"

#include <wx/frame.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextctrl.h>

using zt::test::DocumentTest;

TEST_F(DocumentTest, HandlersReadAndReplaceTheMemoEditor) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "memo");
  auto* memoEditor = new wxRichTextCtrl(frame, 207);
  TranscriptMemo::setEditor(memoEditor);
  TranscriptMemo::setBuffer(nullptr);

  wxRichTextBuffer transcript;
  fillText(transcript, {"body"});
  ZtRichTextPlainTextHandler plain;
  wxRichTextRTFHandler rtf;

  // An empty memo editor gives no memo block.
  EXPECT_EQ("body", saveToBytes(plain, transcript));
  EXPECT_EQ(std::string::npos, saveToBytes(rtf, transcript).find("###comment_start###"));

  memoEditor->SetValue("typed memo");
  EXPECT_EQ("###comment_start###\ntyped memo\n###comment_end###\n\nbody",
            saveToBytes(plain, transcript));
  EXPECT_NE(std::string::npos, saveToBytes(rtf, transcript).find("typed memo}\\par}\n###comment_end###"));

  const std::string file = "###comment_start###\nloaded memo\nsecond\n###comment_end###\n\nbody";
  wxMemoryInputStream stream(file.data(), file.size());
  ASSERT_TRUE(plain.LoadFile(&transcript, stream));
  EXPECT_EQ("loaded memo\nsecond", memoEditor->GetValue());

  // Without a memo editor (it died with its window) the memo is simply not written.
  memoEditor->Destroy();
  EXPECT_EQ(nullptr, TranscriptMemo::buffer());
  EXPECT_EQ("body", saveToBytes(plain, transcript));
  frame->Destroy();
}
