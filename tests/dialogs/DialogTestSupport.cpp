#include "DialogTestSupport.h"

#include "core/AppGlobals.h"
#include "core/GlobalEventManager.h"
#include "core/PreferenceManager.h"
#include "core/Fonts.h"
#include "core/UserQuestions.h"
#include "dialogs/MessageDlg.h"
#include "dialogs/ZtDialog.h"
#include "core/InputLock.h"
#include "core/WindowIds.h"
#include "support/GuiTestHelpers.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <memory>
#include <vector>

namespace zt::test {

namespace {
bool isLockedInput(wxEventType type)
{
    return type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_UP || type == wxEVT_RIGHT_DOWN ||
           type == wxEVT_RIGHT_UP || type == wxEVT_LEFT_DCLICK || type == wxEVT_CHAR ||
           type == wxEVT_KEY_DOWN || type == wxEVT_KEY_UP || type == wxEVT_CLOSE_WINDOW;
}

// Notes the key-down of one key (a letter comes as its capital), not those of modifiers.
struct KeyPressWatch : wxEventFilter {
    explicit KeyPressWatch(int keyCode) : keyCode(wxToupper(keyCode)) { wxEvtHandler::AddFilter(this); }
    ~KeyPressWatch() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_KEY_DOWN &&
            static_cast<wxKeyEvent&>(event).GetKeyCode() == keyCode)
            seen = true;
        return Event_Skip;
    }
    int keyCode;
    bool seen = false;
};
}  // namespace

DialogEnvironment::DialogEnvironment()
{
    if (!Fonts::STANDARD_FONT.IsOk())
        Fonts::initFonts();
    if (!mainPrefs) {
        ownsPrefs = true;
        mainPrefs = new PreferenceManager(wxFileName());
        languagePrefs = new PreferenceManager(wxFileName());
        const char* texts[][2] = {{"OK", "OK"},
                                  {"CANCEL", "Cancel"},
                                  {"YES", "Yes"},
                                  {"NO", "No"},
                                  {"NEVER_SHOW_AGAIN", "Do not show again"},
                                  {"ERROR_FILE_NOT_EXISTS", "File does not exist at specified location!"},
                                  {"ERROR_PATH_IS_FOLDER",
                                   "This is a folder, not a transcript or media file."},
                                  {"ERROR_FILE_NOT_READABLE",
                                   "The file is not readable. Please check the file permissions."},
                                  {"ERROR_NOT_REGULAR_FILE",
                                   "This is not a regular file (but a pipe or a device, for "
                                   "example), so it cannot be opened as a transcript or media file."},
                                  {"ERROR_FILE_OPEN_FAILED", "This file could not be opened (%error%)."}};
        for (const auto& text : texts)
            languagePrefs->Add(text[0], text[1], false);
    }
    // As at the program's start: questions and notices come as the program's own dialogs.
    MessageDlg::installUserQuestions();
    wxEvtHandler::AddFilter(this);
}

DialogEnvironment::~DialogEnvironment()
{
    wxEvtHandler::RemoveFilter(this);
    UserQuestions::install(nullptr);
    if (ownsPrefs) {
        delete languagePrefs;
        languagePrefs = nullptr;
        delete mainPrefs;
        mainPrefs = nullptr;
    }
}

int DialogEnvironment::FilterEvent(wxEvent& event)
{
    // As the program's own filter: the input lock first, then the global catchers.
    wxWindow* main = wxWindow::FindWindowById(MAIN_FRAME_ID);
    const bool locked = main && InputLock::isLocked();
    if (locked && isLockedInput(event.GetEventType())) {
        auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
        if (InputLock::blocks(main, window))
            return Event_Processed;
    }
    const bool pass =
        GlobalEventManager::handleEvent(event, locked ? InputLock::getException() : nullptr);
    return pass ? Event_Skip : Event_Processed;
}

namespace {

// While alive: a modal dialog still open after twice the wait bound is hidden, which ends
// its loop, and the test fails (instead of hanging).
class ModalWatchdog {
public:
    ModalWatchdog()
    {
        timer.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
            for (ZtDialog* dialog : std::vector<ZtDialog*>(ZtDialog::getOpenDialogs())) {
                if (dialog->isModal()) {
                    ADD_FAILURE() << "the modal dialog \"" << dialog->GetTitle() << "\" was still open";
                    dialog->Hide();
                }
            }
        });
        timer.StartOnce(2 * WAIT_MS);
    }
    ~ModalWatchdog() { timer.Stop(); }

private:
    wxTimer timer;
};

ZtDialog* openModalDialog()
{
    const auto& open = ZtDialog::getOpenDialogs();
    return !open.empty() && open.back()->isModal() ? open.back() : nullptr;
}

}  // namespace

int runModal(ZtDialog* dialog, const std::function<void()>& action)
{
    wxTheApp->CallAfter([action] { action(); });
    ModalWatchdog watchdog;
    return dialog->showModal();
}

int answerModal(const std::function<int()>& ask, const std::function<void(ZtDialog*)>& answer)
{
    // The callback may run after `ask` has returned (when no dialog opened): it then only
    // looks at `asked`, which it shares.
    auto asked = std::make_shared<bool>(false);
    wxTheApp->CallAfter([asked, answer] {
        const bool opened = waitUntil([&] { return *asked || openModalDialog(); });
        if (*asked)
            return;
        if (!opened) {
            ADD_FAILURE() << "no modal dialog opened";
            return;
        }
        answer(openModalDialog());
    });
    ModalWatchdog watchdog;
    const int result = ask();
    *asked = true;
    return result;
}

void waitShown(wxWindow* window)
{
    waitUntil([window] { return window->IsShownOnScreen(); });
    pumpEvents(30);
}

void showAt(ZtDialog* dialog, const wxPoint& position)
{
    dialog->SetPosition(position);
    showAndWait(dialog);
    // Tests aim at the toolkit's idea of the position, which can stay behind where the window
    // manager put the window; setting the position again puts both right.
    if (waitPlaced(dialog).GetPosition() != position || dialog->GetScreenPosition() != position) {
        dialog->SetPosition(position);
        waitUntil([&] {
            return waitPlaced(dialog, 0).GetPosition() == position &&
                   dialog->GetScreenPosition() == position;
        });
        pumpEvents(50);
    }
}


bool sendKeyDown(wxWindow* window, int keyCode, int modifiers)
{
    return sendKeyEvent(wxEVT_KEY_DOWN, window, keyCode, modifiers);
}

bool sendKeyUp(wxWindow* window, int keyCode)
{
    return sendKeyEvent(wxEVT_KEY_UP, window, keyCode, 0);
}

void pressKey(int keyCode, int modifiers)
{
    // The key's press, not its release: a key that closes a dialog sends its release to
    // whatever window has the focus then, maybe none of this program's.
    KeyPressWatch pressed(keyCode);
    wxUIActionSimulator sim;
    sim.Char(keyCode, modifiers);
    waitUntil([&] { return pressed.seen; });
}

void clickOn(wxWindow* window)
{
    const wxSize size = window->GetClientSize();
    const wxPoint centre = window->ClientToScreen(wxPoint(size.x / 2, size.y / 2));
    wxUIActionSimulator sim;
    sim.MouseMove(centre);
    waitUntil([&] { return wxGetMousePosition() == centre; });
    EventWatch released(wxEVT_LEFT_UP);
    sim.MouseClick();
    released.waitFor();
}

}  // namespace zt::test
