// Message and question dialogs: the answer of every factory to clicks, keys and closing
// (real input under a window manager), the main window's lock while one is open, reuse,
// the never-show-again flag, the key-up rule, the layout and the UserQuestions seam.
#include "DialogTestSupport.h"
#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "core/UserQuestions.h"
#include "core/Fonts.h"
#include "controls/ZtButton.h"
#include "controls/ZtCheckBox.h"
#include "controls/ZtLabel.h"
#include "dialogs/MessageDlg.h"
#include "dialogs/MessageDlgQuestions.h"
#include "core/InputLock.h"
#include "core/WindowIds.h"
#include "support/GuiTestHelpers.h"
#include "support/PrivateDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <cmath>
#include <gdk/gdkx.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/uiaction.h>

using namespace zt::test;

namespace {

// Looks at direct children only, so a control nested inside a panel is not found. The result
// follows the order of the child list and is empty when nothing matches; the pointers stay owned
// by the window.
template <class T>
std::vector<T*> childrenOf(wxWindow* window)
{
    std::vector<T*> found;
    for (wxWindow* child : window->GetChildren())
        if (T* t = dynamic_cast<T*>(child))
            found.push_back(t);
    return found;
}

// The button row is the last item of the dialog's sizer.
wxSizer* buttonRow(MessageDlg* dialog)
{
    // The sizer must hold at least one item, since the index is the count minus one. The result is
    // null when the last item is a window or a spacer, not a sizer.
    wxSizer* sizer = dialog->GetSizer();
    return sizer->GetItem(sizer->GetItemCount() - 1)->GetSizer();
}

// Finds a dialog that the code under test created itself, by taking the last entry of the open
// list. Null means that nothing is open or that the last entry is another kind of dialog.
MessageDlg* openMessageDlg()
{
    const auto& open = ZtDialog::getOpenDialogs();
    return open.empty() ? nullptr : dynamic_cast<MessageDlg*>(open.back());
}

class MessageDlgTest : public ::testing::Test {
protected:
    // The window manager must run before the frame appears, because activation and stacking depend
    // on it. Each test starts with the frame active, so a later change of focus comes from the
    // dialog.
    MessageDlgTest()
    {
        startWindowManager();
        main = new wxFrame(nullptr, MAIN_FRAME_ID, "main", wxPoint(20, 20), wxSize(700, 500));
        showAndWait(main);
        main->Raise();
        waitUntil([&] { return main->IsActive(); });
    }

    ~MessageDlgTest() override
    {
        // A frame's Destroy() only queues the deletion. Pumping events lets it happen now, before
        // the next test makes another frame with the same id.
        main->Destroy();
        pumpEvents(20);
    }

    // Waits inside the modal loop until the dialog is on screen and has the focus.
    static void settle(MessageDlg* dialog)
    {
        // The order matters: a window can become active only once it is shown, and simulated keys
        // go to whichever window has the focus. The last pump lets events that are still queued
        // arrive before the test acts.
        waitShown(dialog);
        waitUntil([&] { return dialog->IsActive(); });
        pumpEvents(50);
    }

    // As a member it is built before the constructor's body runs and destroyed after the
    // destructor's body, so it surrounds the whole life of the main frame.
    DialogEnvironment environment;
    wxFrame* main = nullptr;
};

enum class Factory { Notification, OkCancel, Question, QuestionWithAbort };
enum class Answer { ClickOk, ClickCancel, ClickYes, ClickNo, Escape, Close, Return, RightThenReturn };

// One row of the answer table: the dialog to make, how the user ends it, and the button id it must
// return. The name also becomes part of the test's name, so it has to be unique and made of
// letters, digits or underscores.
struct AnswerCase {
    const char* name;
    Factory factory;
    Answer answer;
    int expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in messages; without
// it a failing case would be shown as raw bytes.
void PrintTo(const AnswerCase& c, std::ostream* os)
{
    *os << c.name;
}

// Two of the factories are handed the main frame, while the other two get just the text and must
// find their parent themselves.
MessageDlg* create(Factory factory, const wxString& text)
{
    switch (factory) {
    case Factory::Notification:
        return MessageDlg::createNotificationDlg(text);
    case Factory::OkCancel:
        return MessageDlg::createOkCancelDlg(MessageDlg::getMainFrame(), text);
    case Factory::Question:
        return MessageDlg::createQuestionDlg(text);
    case Factory::QuestionWithAbort:
        return MessageDlg::createQuestionWithAbortDlg(MessageDlg::getMainFrame(), text);
    }
    // Reached only by a value outside the four enumerators. The switch has no default, so a
    // compiler can warn when an enumerator is added and not handled.
    return nullptr;
}

// The fixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class MessageDlgAnswerTest : public MessageDlgTest, public ::testing::WithParamInterface<AnswerCase> {};

// The answer is given from inside the modal loop, and the result is checked once the loop has
// ended. For QuestionArrowToNo, the focus starts on Yes, Right moves it to No, and Return then has
// to give MESSAGE_ID_NO.
TEST_P(MessageDlgAnswerTest, ReturnsTheIdOfWhatEndedItAndLocksTheMainWindowMeanwhile)
{
    const AnswerCase& c = GetParam();
    MessageDlg* dialog = create(c.factory, "Save the changes?");
    ASSERT_EQ(dialog->GetParent(), main);
    bool lockedMeanwhile = false;
    const int result = runModal(dialog, [&] {
        settle(dialog);
        // Has to be sampled while the loop runs, because the lock must be gone again when runModal
        // returns. Being locked is not enough: the dialog itself must be the exception, or it
        // could not take input either.
        lockedMeanwhile = InputLock::isLocked() && InputLock::getException() == dialog;
        switch (c.answer) {
        case Answer::ClickOk:
            clickOn(dialog->findButton(MESSAGE_ID_OK));
            break;
        case Answer::ClickCancel:
            clickOn(dialog->findButton(MESSAGE_ID_CANCEL));
            break;
        case Answer::ClickYes:
            clickOn(dialog->findButton(MESSAGE_ID_YES));
            break;
        case Answer::ClickNo:
            clickOn(dialog->findButton(MESSAGE_ID_NO));
            break;
        case Answer::Escape:
            pressKey(WXK_ESCAPE);
            break;
        case Answer::Close:
            dialog->Close();
            break;
        case Answer::Return:
            pressKey(WXK_RETURN);
            break;
        case Answer::RightThenReturn:
            pressKey(WXK_RIGHT);
            pressKey(WXK_RETURN);
            break;
        }
    });
    EXPECT_EQ(result, c.expected);
    // Ending the dialog hides it but does not delete it, so its selection can still be read here
    // and must agree with the modal result. The test destroys it itself at the end.
    EXPECT_EQ(dialog->getSelection(), c.expected);
    EXPECT_TRUE(lockedMeanwhile);
    EXPECT_FALSE(InputLock::isLocked());
    EXPECT_FALSE(dialog->IsShown());
    dialog->Destroy();
}

// Escape and closing must give the same id within one kind: No for a plain question, OK for a
// notification, Cancel for a question with abort. OkCancel gives Cancel on Escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageDlgAnswerTest,
    ::testing::Values(
        AnswerCase{"QuestionYes", Factory::Question, Answer::ClickYes, MESSAGE_ID_YES},
        AnswerCase{"QuestionNo", Factory::Question, Answer::ClickNo, MESSAGE_ID_NO},
        AnswerCase{"QuestionEscape", Factory::Question, Answer::Escape, MESSAGE_ID_NO},
        AnswerCase{"QuestionClosed", Factory::Question, Answer::Close, MESSAGE_ID_NO},
        AnswerCase{"QuestionReturnOnFirstButton", Factory::Question, Answer::Return, MESSAGE_ID_YES},
        AnswerCase{"QuestionArrowToNo", Factory::Question, Answer::RightThenReturn, MESSAGE_ID_NO},
        AnswerCase{"NotificationOk", Factory::Notification, Answer::ClickOk, MESSAGE_ID_OK},
        AnswerCase{"NotificationEscape", Factory::Notification, Answer::Escape, MESSAGE_ID_OK},
        AnswerCase{"NotificationClosed", Factory::Notification, Answer::Close, MESSAGE_ID_OK},
        AnswerCase{"OkCancelEscape", Factory::OkCancel, Answer::Escape, MESSAGE_ID_CANCEL},
        AnswerCase{"OkCancelOk", Factory::OkCancel, Answer::Return, MESSAGE_ID_OK},
        AnswerCase{"AbortEscape", Factory::QuestionWithAbort, Answer::Escape, MESSAGE_ID_CANCEL},
        AnswerCase{"AbortClosed", Factory::QuestionWithAbort, Answer::Close, MESSAGE_ID_CANCEL},
        AnswerCase{"AbortCancel", Factory::QuestionWithAbort, Answer::ClickCancel, MESSAGE_ID_CANCEL}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

// The client area as the X server has it, and the smallest size the window manager may
// give it: what the user sees, whatever the toolkit believes.
struct ServerSize {
    wxSize client;
    // Stays at the default wxSize() when the window's hints give no minimum, which the checks read
    // as "no limit set".
    wxSize minimum;
};

ServerSize serverSizeOf(wxWindow* window)
{
    // The native window exists only once the widget is realized, so the dialog must have been
    // shown before this is called.
    GdkWindow* native = gtk_widget_get_window(static_cast<GtkWidget*>(window->GetHandle()));
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_window_get_display(native));
    Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    // Asks the server directly, so the answer does not come from sizes cached by wx or GTK. Root,
    // position, border and depth are fetched only because the call requires somewhere to put them.
    XGetGeometry(display, GDK_WINDOW_XID(native), &root, &x, &y, &width, &height, &border, &depth);
    ServerSize size{wxSize(static_cast<int>(width), static_cast<int>(height)), wxSize()};
    XSizeHints hints{};
    long supplied = 0;
    // The minimum fields mean something only when PMinSize is set, so a successful call alone is
    // not enough to use them.
    if (XGetWMNormalHints(display, GDK_WINDOW_XID(native), &hints, &supplied) && (hints.flags & PMinSize))
        size.minimum = wxSize(hints.min_width, hints.min_height);
    return size;
}

// Whether the window manager stacks `upper` above `lower` (its stacking list, bottom first).
bool stackedAbove(wxWindow* upper, wxWindow* lower)
{
    GdkWindow* upperNative = gtk_widget_get_window(static_cast<GtkWidget*>(upper->GetHandle()));
    GdkWindow* lowerNative = gtk_widget_get_window(static_cast<GtkWidget*>(lower->GetHandle()));
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_window_get_display(upperNative));
    // The window manager publishes this list on the root window. The order there is the real
    // stacking, which the toolkit does not track itself.
    Atom list = XInternAtom(display, "_NET_CLIENT_LIST_STACKING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Minus one stands for "not in the list", which is also the outcome when the property cannot
    // be read.
    int upperAt = -1, lowerAt = -1;
    if (XGetWindowProperty(display, DefaultRootWindow(display), list, 0, 1024, False, XA_WINDOW,
                           &type, &format, &count, &after, &data) == Success && data) {
        // Xlib returns items of format 32 as an array of long, even where long has 64 bits, so
        // reading them as 32-bit integers would give wrong window ids.
        const auto* windows = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i < count; ++i) {
            if (windows[i] == GDK_WINDOW_XID(upperNative))
                upperAt = static_cast<int>(i);
            if (windows[i] == GDK_WINDOW_XID(lowerNative))
                lowerAt = static_cast<int>(i);
        }
    }
    // Xlib allocated the buffer, so it has to be released with XFree.
    if (data)
        XFree(data);
    // Both windows must be listed. With upperAt 3 and lowerAt -1 the first test passes and the
    // second fails; with upperAt -1 and lowerAt 0 the first already fails.
    return upperAt > lowerAt && lowerAt >= 0;
}

// Every kind of question and notice shows its whole content, whatever frame the window
// manager gives other windows: the client area on the X server holds the dialog's laid-out
// size, the size hints do not pin it below that, every button lies inside it, the dialog
// stands above the main window, and a real click on its last button (the "No" of a question)
// answers it.
TEST_F(MessageDlgTest, EveryKindShowsItsWholeContentAboveTheMainWindowAndAnswersAClick)
{
    const struct {
        Factory factory;
        int lastButton;
    } kinds[] = {{Factory::Notification, MESSAGE_ID_OK},
                 {Factory::OkCancel, MESSAGE_ID_CANCEL},
                 {Factory::Question, MESSAGE_ID_NO},
                 {Factory::QuestionWithAbort, MESSAGE_ID_CANCEL}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(static_cast<int>(kind.factory));
        MessageDlg* dialog = create(kind.factory, "Would you like to save the changes in your transcript?");
        // Taken before the dialog is shown, so that it is the size asked for and not one the
        // window manager has already altered.
        const wxSize content = dialog->GetBestSize();
        ServerSize shown;
        bool above = false;
        const int result = runModal(dialog, [&] {
            settle(dialog);
            // The window manager may resize the window after it is mapped, so the size is polled
            // first. The separate reading afterwards keeps the last size seen for the checks, even
            // if the two never matched.
            waitUntil([&] { return serverSizeOf(dialog).client == content; });
            shown = serverSizeOf(dialog);
            waitUntil([&] { return stackedAbove(dialog, main); });
            above = stackedAbove(dialog, main);
            clickOn(dialog->findButton(kind.lastButton));
            waitUntil([&] { return !dialog->IsShown(); });
            // A click that missed would leave the modal loop running. Hiding the dialog ends it
            // without an answer, so the test fails on the result and does not hang.
            if (dialog->IsShown())
                dialog->Hide();
        });
        EXPECT_EQ(shown.client, content);
        // With content 300 wide, a minimum of 300 passes and so does an unset minimum of 0x0, but
        // a minimum of 200 fails.
        EXPECT_TRUE(shown.minimum.x >= content.x || shown.minimum == wxSize());
        EXPECT_TRUE(shown.minimum.y >= content.y || shown.minimum == wxSize());
        // A kind has just some of these buttons, and findButton gives null for the others. GetRect
        // is relative to the parent, so it is compared with a rectangle of the client size that
        // starts at the origin.
        for (int id : {MESSAGE_ID_OK, MESSAGE_ID_CANCEL, MESSAGE_ID_YES, MESSAGE_ID_NO})
            if (ZtButton* button = dialog->findButton(id))
                EXPECT_TRUE(wxRect(shown.client).Contains(button->GetRect())) << id;
        EXPECT_TRUE(above) << "the dialog lies under the main window";
        EXPECT_EQ(result, kind.lastButton);
        dialog->Destroy();
    }
}

// One dialog goes through three loops: Yes, then hidden without an answer, then Escape. The second
// must give -1, which shows that the first answer was cleared when the dialog opened again.
TEST_F(MessageDlgTest, AReusedDialogDoesNotReturnItsPreviousAnswer)
{
    MessageDlg* dialog = MessageDlg::createQuestionDlg("Again?");
    EXPECT_EQ(runModal(dialog,
                       [&] {
                           settle(dialog);
                           clickOn(dialog->findButton(MESSAGE_ID_YES));
                       }),
              MESSAGE_ID_YES);
    // Ended without any answer this time.
    EXPECT_EQ(runModal(dialog, [&] { dialog->Hide(); }), -1);
    // The key goes straight to the key panel, so this run does not have to wait for the window to
    // become active.
    EXPECT_EQ(runModal(dialog, [&] { sendKeyDown(dialog->getKeyPanel(), WXK_ESCAPE); }), MESSAGE_ID_NO);
    dialog->Destroy();
}

TEST_F(MessageDlgTest, FactoriesFocusTheirFirstButtonWhateverClosesThem)
{
    for (Factory factory : {Factory::Notification, Factory::OkCancel, Factory::Question, Factory::QuestionWithAbort}) {
        MessageDlg* dialog = create(factory, "Focus?");
        const int first = (factory == Factory::Question || factory == Factory::QuestionWithAbort)
                              ? MESSAGE_ID_YES
                              : MESSAGE_ID_OK;
        wxWindow* focused = nullptr;
        runModal(dialog, [&] {
            settle(dialog);
            // The focus can arrive some time after the dialog is shown. It is recorded before
            // Hide(), because hiding moves the focus elsewhere.
            waitUntil([&] { return wxWindow::FindFocus() == dialog->findButton(first); });
            focused = wxWindow::FindFocus();
            dialog->Hide();
        });
        EXPECT_EQ(focused, dialog->findButton(first)) << static_cast<int>(factory);
        dialog->Destroy();
    }
}

TEST_F(MessageDlgTest, KeyUpCountsOnlyForAKeyPressedHereAndOnlyAsAButtonsId)
{
    MessageDlg* dialog = MessageDlg::createQuestionDlg("Keys?");
    ZtButton* yes = dialog->findButton(MESSAGE_ID_YES);
    // Builds a key event with a freely chosen source and id and handles it at once, without real
    // input. The state can therefore be checked on the very next line. The key code is set through
    // the public member, as the event has no setter for it.
    auto keyTo = [&](wxEventType type, wxObject* object, int id, int code) {
        wxKeyEvent event(type);
        event.SetEventObject(object);
        event.SetId(id);
        event.m_keyCode = code;
        dialog->GetEventHandler()->ProcessEvent(event);
    };
    // Shown without a modal loop, so an answer can be seen directly: the dialog hides and the
    // selection changes.
    dialog->Show(true);
    // The release of a key pressed elsewhere (the one that opened the dialog) does nothing.
    keyTo(wxEVT_KEY_UP, yes, MESSAGE_ID_YES, WXK_RETURN);
    EXPECT_TRUE(dialog->IsShown());
    // Pressed here, but on a window that is no button: not an answer.
    keyTo(wxEVT_KEY_DOWN, dialog, dialog->GetId(), WXK_RETURN);
    // The press was seen by the dialog this time, so what rejects the Return is that the dialog's
    // own id belongs to none of its buttons.
    keyTo(wxEVT_KEY_UP, dialog, dialog->GetId(), WXK_RETURN);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->getSelection(), -1);
    // Pressed and released on a button.
    keyTo(wxEVT_KEY_DOWN, yes, MESSAGE_ID_YES, WXK_SPACE);
    keyTo(wxEVT_KEY_UP, yes, MESSAGE_ID_YES, WXK_SPACE);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->getSelection(), MESSAGE_ID_YES);
    // Escape released where it was pressed gives the id for closing.
    dialog->Show(true);
    // The dialog was ended with Yes just before and is shown again, so the No expected below must
    // come from this Escape.
    keyTo(wxEVT_KEY_DOWN, dialog, dialog->GetId(), WXK_ESCAPE);
    keyTo(wxEVT_KEY_UP, dialog, dialog->GetId(), WXK_ESCAPE);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->getSelection(), MESSAGE_ID_NO);
    dialog->Destroy();
}

class NeverShowAgainTest : public MessageDlgTest {
protected:
    // Shows the notification; `inside` runs in its loop with the dialog and its check box
    // (null when it has none) and must end it. Returns whether a dialog was shown.
    bool display(const wxString& key, const std::function<void(MessageDlg*, ZtCheckBox*)>& inside)
    {
        bool shown = false;
        // Queued before the blocking call, so that it runs inside the dialog's modal loop. If no
        // dialog opens, it runs in the pump below instead, finds nothing and leaves the flag
        // false.
        wxTheApp->CallAfter([&] {
            MessageDlg* dialog = openMessageDlg();
            if (!dialog)
                return;
            shown = true;
            settle(dialog);
            const auto boxes = childrenOf<ZtCheckBox>(dialog);
            inside(dialog, boxes.empty() ? nullptr : boxes.front());
        });
        MessageDlg::displayNotificationDlg("The waveform needs ffmpeg.", key);
        // The queued call holds references to locals of this method, so it must have run before
        // the method returns.
        pumpEvents(30);
        return shown;
    }
};

TEST_F(NeverShowAgainTest, WithoutAKeyThereIsNoBoxAndNothingIsStored)
{
    // A marker that is not null and is not dereferenced. Finding null afterwards proves both that
    // the callback ran and that it was given no box.
    ZtCheckBox* seen = reinterpret_cast<ZtCheckBox*>(1);
    EXPECT_TRUE(display("", [&](MessageDlg* dialog, ZtCheckBox* box) {
        seen = box;
        clickOn(dialog->findButton(MESSAGE_ID_OK));
    }));
    EXPECT_EQ(seen, nullptr);
    EXPECT_FALSE(mainPrefs->keyExists(""));
}

TEST_F(NeverShowAgainTest, CheckedBoxStoresOneAndTheNoticeStaysAwayAfterwards)
{
    const wxString key = "NO_FFMPEG_WF_HINT";
    bool wasUnchecked = false;
    wxString boxLabel;
    EXPECT_TRUE(display(key, [&](MessageDlg* dialog, ZtCheckBox* box) {
        ASSERT_NE(box, nullptr);
        // Recorded before the click, because the click changes the state. The values are checked
        // after the dialog has ended.
        wasUnchecked = !box->isChecked();
        boxLabel = box->getLabel()->getLabel();
        clickOn(box->getFocusObject());
        clickOn(dialog->findButton(MESSAGE_ID_OK));
    }));
    EXPECT_TRUE(wasUnchecked);
    EXPECT_EQ(boxLabel, "Do not show again");
    EXPECT_EQ(mainPrefs->GetPref(key), "1");

    // The callback is there in case the notice does appear: it ends the loop, so the test fails on
    // the returned value and does not hang.
    EXPECT_FALSE(display(key, [](MessageDlg* dialog, ZtCheckBox*) { dialog->Hide(); }));
    EXPECT_TRUE(ZtDialog::getOpenDialogs().empty());
}

TEST_F(NeverShowAgainTest, StateIsStoredHoweverTheDialogEnds)
{
    const wxString key = "VLC3_WF_HINT";
    // Leaving the box unchecked stores "0", not nothing. That value does not suppress the notice,
    // so the next call shows it again, with its box.
    display(key, [](MessageDlg*, ZtCheckBox*) { pressKey(WXK_ESCAPE); });
    EXPECT_EQ(mainPrefs->GetPref(key), "0");
    display(key, [](MessageDlg* dialog, ZtCheckBox* box) {
        ASSERT_NE(box, nullptr);
        // The box is set from code and the dialog closed without any button, so the storing cannot
        // depend on a click on OK.
        box->setChecked(true);
        dialog->Close();
    });
    EXPECT_EQ(mainPrefs->GetPref(key), "1");
}

TEST_F(NeverShowAgainTest, OtherNumbersShowTheNoticeWithoutTheBoxAndStayUntouched)
{
    const wxString key = "SPEAKERLIST_MAXLENGTH_WARN_HIDE";
    // "1" suppresses the notice and "0" shows it with the box. Any write on closing would replace
    // this "2", which the last check would notice.
    mainPrefs->ChangePref(key, "2");
    ZtCheckBox* seen = reinterpret_cast<ZtCheckBox*>(1);
    EXPECT_TRUE(display(key, [&](MessageDlg* dialog, ZtCheckBox* box) {
        seen = box;
        pressKey(WXK_RETURN);
    }));
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(mainPrefs->GetPref(key), "2");
}

TEST_F(MessageDlgTest, TitleCollectsTheTextsAndRowsGetTheirGaps)
{
    auto* dialog = new MessageDlg(nullptr, "First. ");
    dialog->addLabel("Second. ", 0, false);
    dialog->addLabel("Third", 0, true);
    EXPECT_EQ(dialog->GetTitle(), "First. Second. Third");

    const auto labels = childrenOf<ZtLabel>(dialog);
    int messageLabels = 0;
    // Counting by id leaves out labels that serve another purpose, such as one that might draw a
    // bullet.
    for (ZtLabel* label : labels)
        if (label->GetId() == MessageDlg::MESSAGE_LABEL_ID)
            ++messageLabels;
    EXPECT_EQ(messageLabels, 3);

    // Items of the main sizer: [top gap 15] [row1] [row2] [gap 3] [bullet row] [15] [buttons].
    wxSizer* sizer = dialog->GetSizer();
    // Fatal on a mismatch, because the lines below fetch items by index.
    ASSERT_EQ(sizer->GetItemCount(), 7u);
    // The cast is needed because GetItem also takes window and sizer pointers, and a plain 0 would
    // be ambiguous between them.
    EXPECT_EQ(sizer->GetItem(static_cast<size_t>(0))->GetMinSize(), wxSize(15, 15));
    EXPECT_TRUE(sizer->GetItem(static_cast<size_t>(1))->IsSizer());
    EXPECT_TRUE(sizer->GetItem(static_cast<size_t>(2))->IsSizer());
    EXPECT_EQ(sizer->GetItem(static_cast<size_t>(3))->GetMinSize(), wxSize(3, 3));
    EXPECT_TRUE(sizer->GetItem(static_cast<size_t>(4))->IsSizer());
    dialog->Destroy();

    // Without any text: no row, and the layout still finds a width.
    auto* bare = new MessageDlg(nullptr, "");
    bare->addButton("OK", MESSAGE_ID_OK);
    bare->reLayout();
    EXPECT_TRUE(childrenOf<ZtLabel>(bare).empty());
    // Just the gap and the button row remain, as an empty text adds no row of its own.
    EXPECT_EQ(bare->GetSizer()->GetItemCount(), 2u);
    // The width must still leave 30 pixels beyond the button: a button 80 wide needs a dialog of
    // at least 110.
    EXPECT_GE(bare->GetSize().x, bare->findButton(MESSAGE_ID_OK)->GetBestSize().x + 30);
    bare->Destroy();
}

TEST_F(MessageDlgTest, LongTextWrapsToASquarishBlockAndButtonsShareTheRow)
{
    const wxString text =
        "The transcript was changed since it was last saved, and closing it now would lose "
        "every change made since then; please decide what should happen.";
    auto* dialog = new MessageDlg(main, text);
    dialog->addButton("A", 501);
    dialog->addButton("Medium", 502);
    dialog->addButton("A much longer label", 503);
    dialog->reLayout();

    // Measures the same text on one line. It is a child of the main window on the stack, so it
    // removes itself when the test ends, before the fixture destroys that window.
    ZtLabel measure(main, text);
    // The measured size depends on the font, so it must be the one the dialog's text uses.
    measure.SetFont(Fonts::DIALOG_TEXT_FONT);
    const wxSize unwrapped = measure.GetBestSize();
    // Worked through for text of 900x16: 14400 / 24 is 600, the root is cut to 24, and 16 * 24
    // gives a width of 384. Text of 100x16 gives g = 8 and 128, so it keeps its own 100. A wider
    // button row overrides either.
    const int g = static_cast<int>(std::sqrt(static_cast<double>(unwrapped.x * unwrapped.y / 24)));
    const int expected = std::max(std::min(unwrapped.x, 16 * g), buttonRow(dialog)->GetMinSize().x);

    ZtLabel* label = nullptr;
    for (ZtLabel* l : childrenOf<ZtLabel>(dialog))
        if (l->GetId() == MessageDlg::MESSAGE_LABEL_ID)
            label = l;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetMinSize().x, expected);
    EXPECT_TRUE(label->GetLabel().Contains("\n"));
    // Laying out again gives the same width.
    dialog->reLayout();
    EXPECT_EQ(label->GetMinSize().x, expected);

    dialog->Show(true);
    pumpEvents(50);
    const int w1 = dialog->findButton(501)->GetSize().x;
    // One pixel of difference is allowed, since the row's width need not divide evenly by three.
    // The sizes are final only after the dialog is shown and its events are handled.
    EXPECT_NEAR(dialog->findButton(502)->GetSize().x, w1, 1);
    EXPECT_NEAR(dialog->findButton(503)->GetSize().x, w1, 1);
    dialog->Hide();
    dialog->Destroy();
}

TEST_F(MessageDlgTest, UserQuestionsAreAnsweredThroughTheseDialogs)
{
    MessageDlg::installUserQuestions();
    UserQuestions& questions = UserQuestions::get();
    // Makes a callback that clicks the given button. The id is captured by value because the
    // returned function outlives this call.
    auto clicking = [](int buttonId) {
        return [buttonId](ZtDialog* open) {
            auto* dialog = dynamic_cast<MessageDlg*>(open);
            ASSERT_NE(dialog, nullptr);
            settle(dialog);
            clickOn(dialog->findButton(buttonId));
        };
    };
    auto closing = [](ZtDialog* dialog) { dialog->Close(); };

    EXPECT_EQ(answerModal([&] { return questions.askYesNo(nullptr, "Recover the project?"); },
                          clicking(MESSAGE_ID_YES)),
              MESSAGE_ID_YES);
    // The same question is asked with and without a parent, and both must reach a dialog that can
    // be answered.
    EXPECT_EQ(answerModal([&] { return questions.askYesNo(main, "Recover the project?"); },
                          clicking(MESSAGE_ID_NO)),
              MESSAGE_ID_NO);
    EXPECT_EQ(answerModal([&] { return questions.askYesNo(nullptr, "Recover?"); }, closing),
              MESSAGE_ID_NO);

    // A question with its own button texts tells a close apart from "no".
    wxString shownNoLabel;
    EXPECT_EQ(answerModal(
                  [&] { return questions.askWithButtons(nullptr, "Convert?", "Yes", "No, disable it"); },
                  [&](ZtDialog* open) {
                      auto* dialog = dynamic_cast<MessageDlg*>(open);
                      ASSERT_NE(dialog, nullptr);
                      // Read while the dialog is still open, then checked after the answer, when
                      // the dialog may be gone.
                      shownNoLabel = dialog->findButton(MESSAGE_ID_NO)->getLabel();
                      clicking(MESSAGE_ID_NO)(dialog);
                  }),
              MESSAGE_ID_NO);
    EXPECT_EQ(shownNoLabel, "No, disable it");
    EXPECT_EQ(answerModal(
                  [&] { return questions.askWithButtons(main, "Convert?", "Yes", "No, disable it"); },
                  closing),
              MESSAGE_ID_CANCEL);
    EXPECT_EQ(answerModal([&] { return questions.notify(nullptr, "Recovered."); },
                          clicking(MESSAGE_ID_OK)),
              MESSAGE_ID_OK);
    // Lets pending deletions run first, so that the check sees whether a question left its dialog
    // in the open list.
    pumpEvents(30);
    EXPECT_TRUE(ZtDialog::getOpenDialogs().empty());
    // The installed object is shared by the whole process, so it is taken out again for the tests
    // that follow.
    UserQuestions::install(nullptr);
}

}  // namespace
