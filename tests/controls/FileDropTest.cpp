// File drops: one queued command event per dropped file, on the target window's current
// handler; and the editors' composite target, which passes file lists on the same way
// and still hands text drags to the rich-text control.
#include "ControlTestSupport.h"
#include "controls/FileDropPanel.h"
#include "controls/RichTextFileDropTarget.h"
#include "support/GuiTestHelpers.h"

#include <gtest/gtest.h>
#include <vector>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextxml.h>

using namespace zt::test;

namespace {

// Given to each drop target when it is built and expected back as the id of every event it queues.
const int kDropId = 167;

wxArrayString paths(std::initializer_list<const char*> names)
{
    // The names are given as UTF-8 bytes and decoded explicitly, so accented letters do not depend
    // on the locale the tests run in.
    wxArrayString result;
    for (const char* name : names)
        result.Add(wxString::FromUTF8(name));
    return result;
}

// Puts the bytes a drag source of `source` would send into the composite's matching part,
// as the toolkit does when the drop arrives.
void receive(RichTextFileDropTarget* target, const wxDataObject& source, const wxDataFormat& format)
{
    const size_t size = source.GetDataSize(format);
    // The spare byte keeps the buffer non-empty, so there is a valid pointer to pass even for a
    // size of zero.
    std::vector<char> bytes(size + 1);
    // A failed ASSERT leaves only this helper, not the test that called it; the failure is still
    // recorded.
    ASSERT_TRUE(source.GetDataHere(format, bytes.data()));
    ASSERT_TRUE(target->getComposite()->SetData(format, size, bytes.data()));
}

class FileDropTest : public ::testing::Test {
protected:
    void SetUp() override { f.show(); }
    TestFrame f;
};

}  // namespace

TEST_F(FileDropTest, EveryDroppedFileArrivesAsItsOwnEvent)
{
    EventLog log(f.panel, {wxEVT_COMMAND_ENTER});
    // The panel takes ownership of the target, so it is not deleted here.
    f.panel->SetDropTarget(new FileDropPanel(f.panel, kDropId));
    // Fetching it back as the toolkit's base class makes the call below go through the same
    // virtual method a real drop uses.
    auto* target = static_cast<wxFileDropTarget*>(f.panel->GetDropTarget());

    // The string literal is split after \x9f because the following e is a hex digit and would
    // otherwise be read as part of the escape.
    const wxArrayString files =
        paths({"/home/u/talk.mp3", "/home/u/Stra\xc3\x9f" "e/notes one.rtf", "/tmp/b.txt"});
    EXPECT_TRUE(target->OnDropFiles(10, 20, files));
    EXPECT_TRUE(log.events.empty()) << "queued, not handled inside the drop";
    waitUntil([&] { return log.events.size() == 3; });

    // The result of the wait is not looked at, so this must stop the test before the loop indexes
    // events that never came.
    ASSERT_EQ(log.events.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(log.events[i].id, kDropId);
        EXPECT_EQ(log.events[i].text, files[i]) << "in the order delivered";
        EXPECT_EQ(log.events[i].intValue, 0);
        EXPECT_EQ(log.events[i].object, nullptr);
    }
}

TEST_F(FileDropTest, EmptyDropIsAcceptedAndPostsNothing)
{
    EventLog log(f.panel, {wxEVT_COMMAND_ENTER});
    FileDropPanel target(f.panel, kDropId);
    EXPECT_TRUE(target.OnDropFiles(0, 0, wxArrayString()));
    // There is no event to wait for, so the loop is pumped for a while to give a wrongly queued
    // one the chance to arrive.
    pumpEvents(30);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(FileDropTest, EventsGoToTheHandlerPushedOntoTheWindow)
{
    std::vector<wxString> atPushed;
    int atWindow = 0;
    f.panel->Bind(wxEVT_COMMAND_ENTER, [&](wxCommandEvent&) { ++atWindow; });
    wxEvtHandler pushed;
    // Without Skip the event ends here, which is why the window's own handler must count nothing.
    pushed.Bind(wxEVT_COMMAND_ENTER, [&](wxCommandEvent& event) { atPushed.push_back(event.GetString()); });
    f.panel->PushEventHandler(&pushed);

    FileDropPanel target(f.panel, kDropId);
    target.OnDropFiles(0, 0, paths({"/a", "/b"}));
    waitUntil([&] { return atPushed.size() == 2; });
    // Popped only after both events have arrived, and before the local handler goes out of scope,
    // since the panel would otherwise keep a pointer to a destroyed object.
    f.panel->PopEventHandler();

    EXPECT_EQ(atPushed, (std::vector<wxString>{"/a", "/b"}));
    EXPECT_EQ(atWindow, 0) << "the pushed handler took them";
}

TEST_F(FileDropTest, FilesDroppedOnAnEditorReachTheFileWindow)
{
    auto* editor = new wxRichTextCtrl(f.panel, 206, "kept", wxPoint(0, 0), wxSize(200, 100));
    // The target sits on the editor but is given the frame as receiver, so the log listens on the
    // frame.
    auto* target = new RichTextFileDropTarget(editor, f.frame, kDropId);
    editor->SetDropTarget(target);
    EventLog log(f.frame, {wxEVT_COMMAND_ENTER});

    wxFileDataObject source;
    source.AddFile("/home/u/a b.rtf");
    // The space in one name and the accents in the other must survive the conversion to drag data
    // and back.
    source.AddFile(wxString::FromUTF8("/home/u/\xc3\xa9t\xc3\xa9.mp4"));
    receive(target, source, wxDataFormat(wxDF_FILENAME));
    EXPECT_EQ(target->deliver(5, 5, wxDragCopy), wxDragCopy);
    waitUntil([&] { return log.events.size() == 2; });

    ASSERT_EQ(log.events.size(), 2u);
    EXPECT_EQ(log.events[0].text, "/home/u/a b.rtf");
    EXPECT_EQ(log.events[1].text, wxString::FromUTF8("/home/u/\xc3\xa9t\xc3\xa9.mp4"));
    EXPECT_EQ(log.events[0].id, kDropId);
    EXPECT_EQ(editor->GetValue(), "kept") << "a file drop inserts nothing";
}

TEST_F(FileDropTest, TextDraggedInsideAnEditorStillReachesIt)
{
    // The data object writes its buffer as XML and needs this handler for it. Handlers are
    // registered for the whole process, so it is added only if no earlier code did so.
    if (!wxRichTextBuffer::FindHandler(wxRICHTEXT_TYPE_XML))
        wxRichTextBuffer::AddHandler(new wxRichTextXMLHandler);
    auto* editor = new wxRichTextCtrl(f.panel, 206, "one two", wxPoint(0, 0), wxSize(200, 100));
    auto* target = new RichTextFileDropTarget(editor, f.frame, kDropId);
    editor->SetDropTarget(target);
    EventLog log(f.frame, {wxEVT_COMMAND_ENTER});

    wxRichTextBuffer dragged;
    dragged.AddParagraph("dragged");
    // The data object takes ownership of the buffer it is given, hence a heap copy instead of the
    // local one.
    wxRichTextBufferDataObject source(new wxRichTextBuffer(dragged));
    receive(target, source, wxDataFormat(wxRichTextBufferDataObject::GetRichTextBufferFormatId()));

    // Selects "one". The text must then begin with "onedragged" and still contain "two".
    editor->SetSelection(0, 3);  // the drag started from a selection
    EXPECT_EQ(target->deliver(5, 5, wxDragCopy), wxDragCopy);
    pumpEvents(30);
    EXPECT_NE(editor->GetValue().Find("dragged"), wxNOT_FOUND) << editor->GetValue();
    // Copied to the caret at the selection's end, not moved: the selection stays.
    EXPECT_TRUE(editor->GetValue().StartsWith("onedragged")) << editor->GetValue();
    EXPECT_NE(editor->GetValue().Find("two"), wxNOT_FOUND) << editor->GetValue();
    EXPECT_TRUE(log.events.empty());
}
