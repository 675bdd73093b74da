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
#include <wx/weakref.h>

namespace zt::test {

namespace {
bool isLockedInput(wxEventType type)
{
    return type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_UP || type == wxEVT_RIGHT_DOWN ||
           type == wxEVT_RIGHT_UP || type == wxEVT_LEFT_DCLICK || type == wxEVT_CHAR ||
           type == wxEVT_KEY_DOWN || type == wxEVT_KEY_UP || type == wxEVT_CLOSE_WINDOW;
}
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
                                   "The file is not readable. Please check the file permissions."}};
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

int runModal(ZtDialog* dialog, const std::function<void()>& action)
{
    wxWeakRef<ZtDialog> alive(dialog);
    wxTheApp->CallAfter([action] { action(); });
    wxTimer watchdog;
    watchdog.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (alive && alive->isModal()) {
            ADD_FAILURE() << "the modal dialog was still open";
            alive->Hide();
        }
    });
    watchdog.StartOnce(2 * WAIT_MS);
    const int result = dialog->showModal();
    watchdog.Stop();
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
    if (dialog->GetScreenPosition() != position) {
        dialog->SetPosition(position);
        waitUntil([&] { return dialog->GetScreenPosition() == position; });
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
    // The key's release (before those of the modifiers) comes once its press is handled.
    EventWatch released(wxEVT_KEY_UP);
    wxUIActionSimulator sim;
    sim.Char(keyCode, modifiers);
    released.waitFor();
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
