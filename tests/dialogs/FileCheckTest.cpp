// The file check before opening: what counts as missing, as a folder, as no regular file
// and as unreadable (the tests run as root, so permission bits do not make a file
// unreadable: descriptors running out do), the notice for each cause in the user's
// language, and the one notification shown.
#include "DialogTestSupport.h"
#include "dialogs/FileCheck.h"
#include "controls/GuiUtils.h"
#include "controls/ZtCheckBox.h"
#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "dialogs/MessageDlg.h"
#include "support/GuiTestHelpers.h"
#include "support/TestPaths.h"
#include "translations/LanguageChooser.h"
#include "translations/LanguageLoader.h"

#include <cerrno>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/frame.h>

using namespace zt::test;

namespace {

// Gives each test a new temporary folder with one entry of every kind the check tells apart, and
// removes it with all its contents afterwards.
class FileCheckTest : public ::testing::Test {
protected:
    FileCheckTest()
    {
        // CreateTempFileName creates a file to reserve the name. That file has to be removed
        // before a folder can take its place.
        dir = wxFileName::CreateTempFileName("zt-filecheck");
        wxRemoveFile(dir);
        wxFileName::Mkdir(dir, 0700);
        readable = dir + "/transcript.rtf";
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // a test opens the file.
        std::ofstream(readable.fn_str()) << "{\\rtf1 text}";
        folder = dir + "/folder.rtf";
        wxFileName::Mkdir(folder, 0700);
        fifo = dir + "/pipe.rtf";
        mkfifo(fifo.fn_str(), 0600);
        dangling = dir + "/link.rtf";
        // The link's target is never created, so the link exists but leads nowhere.
        symlink((dir + "/gone.rtf").fn_str().data(), dangling.fn_str().data());
    }

    ~FileCheckTest() override { wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE); }

    wxString dir, readable, folder, fifo, dangling;
};

TEST_F(FileCheckTest, TellsReadableMissingFolderAndOtherKindsApart)
{
    EXPECT_EQ(FileCheck::status(readable), FileCheck::READABLE);
    EXPECT_EQ(FileCheck::status(dir + "/missing.rtf"), FileCheck::MISSING);
    // A path that goes on below a regular file cannot exist, so it counts as missing like a wrong
    // name. The dangling link is judged by its target, and the empty path is missing too.
    EXPECT_EQ(FileCheck::status(readable + "/below-a-file.rtf"), FileCheck::MISSING);
    EXPECT_EQ(FileCheck::status(dangling), FileCheck::MISSING);
    EXPECT_EQ(FileCheck::status(""), FileCheck::MISSING);
    EXPECT_EQ(FileCheck::status(folder), FileCheck::FOLDER);
    // Without a writer, opening a FIFO for reading would block: it must be answered at once.
    EXPECT_EQ(FileCheck::status(fifo), FileCheck::NOT_REGULAR);
    EXPECT_EQ(FileCheck::status("/dev/null"), FileCheck::NOT_REGULAR);
}

// A regular file that the system does not let the program open gives the system's reason.
TEST_F(FileCheckTest, AFileThatCannotBeOpenedCarriesTheSystemsError)
{
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    // Only the soft limit is lowered, which keeps the next loop short. The hard limit stays, so
    // the old value can be set again afterwards.
    rlimit low = saved;
    low.rlim_cur = 256;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    std::vector<int> taken;
    // Duplicates standard input until the system refuses, so that no descriptor is left for the
    // check to open the file with.
    for (int fd = dup(0); fd >= 0; fd = dup(0))
        taken.push_back(fd);
    // Taken at once, because later calls may overwrite errno. It is compared below to prove that
    // the loop ended for lack of descriptors and not for another reason.
    const int dupError = errno;
    const FileCheck::Result result = FileCheck::check(readable);
    // The descriptors and the limit are restored before anything is asserted: a failing ASSERT
    // leaves the test immediately, and the rest of the process would be left without descriptors.
    for (int fd : taken)
        close(fd);
    setrlimit(RLIMIT_NOFILE, &saved);

    ASSERT_EQ(dupError, EMFILE);
    EXPECT_EQ(result.status, FileCheck::UNREADABLE);
    EXPECT_EQ(result.error, EMFILE);
    // The same file is readable again once descriptors are free, so the failure came from the
    // shortage and not from the file.
    EXPECT_EQ(FileCheck::check(readable).status, FileCheck::READABLE);
}

// Every cause in the two complete languages: the reason, the system's error where there
// is one, and the path on a line of its own.
TEST(FileCheckNotice, NamesTheCauseAndTheFileInTheUsersLanguage)
{
    struct Cause {
        const char* name;
        FileCheck::Result result;
        const char* english;
        const wchar_t* german;
    };
    const Cause causes[] = {
        {"EACCES", {FileCheck::UNREADABLE, EACCES},
         "This file could not be opened (Permission denied).",
         L"Diese Datei konnte nicht ge\u00f6ffnet werden (Permission denied)."},
        {"EIO", {FileCheck::UNREADABLE, EIO}, "This file could not be opened (Input/output error).",
         L"Diese Datei konnte nicht ge\u00f6ffnet werden (Input/output error)."},
        {"EMFILE", {FileCheck::UNREADABLE, EMFILE},
         "This file could not be opened (Too many open files).",
         L"Diese Datei konnte nicht ge\u00f6ffnet werden (Too many open files)."},
        {"FIFO or device", {FileCheck::NOT_REGULAR, 0},
         "This is not a regular file (but a pipe or a device, for example), so it cannot be "
         "opened as a transcript or media file.",
         L"Dies ist keine regul\u00e4re Datei (sondern zum Beispiel eine Pipe oder ein Ger\u00e4t) "
         L"und l\u00e4sst sich daher nicht als Transkript oder Mediendatei \u00f6ffnen."},
        {"Folder", {FileCheck::FOLDER, 0}, "This is a folder, not a transcript or media file.",
         L"Dies ist ein Ordner, kein Transkript und keine Mediendatei."},
        {"Missing", {FileCheck::MISSING, 0}, "File does not exist at specified location!",
         L"Die Datei existiert am angegebenen Ort nicht!"},
    };
    // Loading a language requires a chooser. The language is set beforehand, and this one answers
    // with an empty string instead of opening a dialog.
    struct NoQuestion : LanguageChooser {
        wxString chooseLanguage() override { return wxString(); }
    } chooser;
    const wxString path = wxString::FromUTF8("/home/anna/Interviews/Gespr\u00e4ch 3.txt");
    for (const char* language : {"en", "de"}) {
        PreferenceManager settings{wxFileName()};
        PreferenceManager texts{wxFileName()};
        settings.Add("LANGUAGE", language, false);
        loadLanguage(settings, texts, chooser);
        // The notice takes its texts from the global store, which points at a local object during
        // the loop. It must be put back before that object goes out of scope; the checks in
        // between are EXPECTs, which do not leave the test early.
        PreferenceManager* const before = languagePrefs;
        languagePrefs = &texts;
        for (const Cause& cause : causes) {
            // The system's part of the reason, such as "Permission denied", stays English in the
            // German notice as well, since only the sentence around it is translated.
            const wxString expected =
                std::string(language) == "en" ? wxString(cause.english) : wxString(cause.german);
            EXPECT_EQ(FileCheck::notice(cause.result, path), expected + "\n" + path)
                << language << " " << cause.name;
        }
        // A readable file has no cause to report, so not even the path is returned.
        EXPECT_EQ(FileCheck::notice({FileCheck::READABLE, 0}, path), wxString());
        languagePrefs = before;
    }
}

struct NoticeCase {
    const char* name;
    const char* file;  // inside the fixture's folder, unless absolute
    const char* expectedText;
};

// Combines the folder of the fixture with one case per test; the cases name their files relative
// to that folder.
class FileCheckNoticeTest : public FileCheckTest, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(FileCheckNoticeTest, ShowsOneNotificationWithTheReason)
{
    DialogEnvironment environment;
    auto* parent = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(20, 20), wxSize(300, 200));
    showAndWait(parent);
    int shown = 0;
    wxString title;
    // Starts as true so that the test also fails when the callback never gets to look at a dialog.
    bool hasBox = true;
    wxWindow* dialogParent = nullptr;
    // Queued before the call that blocks, so it runs inside the notification's modal loop. It
    // reads the newest dialog and then cancels it, which is what lets checkWithNotification
    // return.
    wxTheApp->CallAfter([&] {
        auto* dialog = dynamic_cast<MessageDlg*>(ZtDialog::getOpenDialogs().back());
        if (!dialog)
            return;
        ++shown;
        title = dialog->GetTitle();
        hasBox = false;
        for (wxWindow* child : dialog->GetChildren())
            hasBox = hasBox || dynamic_cast<ZtCheckBox*>(child);
        dialogParent = dialog->GetParent();
        dialog->onCancel();
    });
    const wxString file = GetParam().file;
    const wxString path = file.StartsWith("/") ? file : dir + "/" + file;
    const bool ok = FileCheck::checkWithNotification(parent, path);
    pumpEvents(30);
    EXPECT_FALSE(ok);
    EXPECT_EQ(shown, 1);
    // The notice is the dialog's title: the reason, a line break and the path as it was passed in.
    EXPECT_EQ(title, GetParam().expectedText + ("\n" + path));
    EXPECT_FALSE(hasBox);
    EXPECT_EQ(dialogParent, parent);
    EXPECT_TRUE(ZtDialog::getOpenDialogs().empty());
    parent->Destroy();
}

// The last argument names each test after its case. GoogleTest accepts only letters, digits and
// underscores there, which is why the case names have no blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileCheckNoticeTest,
    ::testing::Values(
        NoticeCase{"Missing", "missing.rtf", "File does not exist at specified location!"},
        NoticeCase{"Folder", "folder.rtf", "This is a folder, not a transcript or media file."},
        NoticeCase{"Fifo", "pipe.rtf", "This is not a regular file (but a pipe or a device, for "
                                       "example), so it cannot be opened as a transcript or media file."},
        NoticeCase{"Device", "/dev/null", "This is not a regular file (but a pipe or a device, for "
                                          "example), so it cannot be opened as a transcript or media file."}),
    [](const ::testing::TestParamInfo<NoticeCase>& info) { return std::string(info.param.name); });

TEST_F(FileCheckTest, AReadableFilePassesSilently)
{
    DialogEnvironment environment;
    // No parent is needed because no dialog should appear. Nothing is queued to answer one either.
    EXPECT_TRUE(FileCheck::checkWithNotification(nullptr, readable));
    EXPECT_TRUE(ZtDialog::getOpenDialogs().empty());
}

}  // namespace
