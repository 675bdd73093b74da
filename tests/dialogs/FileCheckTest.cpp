// The file check before opening: what counts as missing, as a folder and as unreadable
// (the tests run as root, so unreadable means a FIFO, not permission bits), and the one
// notification shown for each.
#include "DialogTestSupport.h"
#include "dialogs/FileCheck.h"
#include "controls/GuiUtils.h"
#include "controls/ZtCheckBox.h"
#include "dialogs/MessageDlg.h"
#include "support/GuiTestHelpers.h"
#include "support/TestPaths.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/frame.h>

using namespace zt::test;

namespace {

class FileCheckTest : public ::testing::Test {
protected:
    FileCheckTest()
    {
        dir = wxFileName::CreateTempFileName("zt-filecheck");
        wxRemoveFile(dir);
        wxFileName::Mkdir(dir, 0700);
        readable = dir + "/transcript.rtf";
        std::ofstream(readable.fn_str()) << "{\\rtf1 text}";
        folder = dir + "/folder.rtf";
        wxFileName::Mkdir(folder, 0700);
        fifo = dir + "/pipe.rtf";
        mkfifo(fifo.fn_str(), 0600);
        dangling = dir + "/link.rtf";
        symlink((dir + "/gone.rtf").fn_str().data(), dangling.fn_str().data());
    }

    ~FileCheckTest() override { wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE); }

    wxString dir, readable, folder, fifo, dangling;
};

TEST_F(FileCheckTest, TellsReadableMissingFolderAndUnreadableApart)
{
    EXPECT_EQ(FileCheck::status(readable), FileCheck::READABLE);
    EXPECT_EQ(FileCheck::status(dir + "/missing.rtf"), FileCheck::MISSING);
    EXPECT_EQ(FileCheck::status(dangling), FileCheck::MISSING);
    EXPECT_EQ(FileCheck::status(""), FileCheck::MISSING);
    EXPECT_EQ(FileCheck::status(folder), FileCheck::FOLDER);
    // Without a writer, opening a FIFO for reading would block: it must be answered at once.
    EXPECT_EQ(FileCheck::status(fifo), FileCheck::UNREADABLE);
}

struct NoticeCase {
    const char* name;
    const char* file;  // inside the fixture's folder
    const char* expectedText;
};

class FileCheckNoticeTest : public FileCheckTest, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(FileCheckNoticeTest, ShowsOneNotificationWithTheReason)
{
    DialogEnvironment environment;
    auto* parent = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(20, 20), wxSize(300, 200));
    showAndWait(parent);
    int shown = 0;
    wxString title;
    bool hasBox = true;
    wxWindow* dialogParent = nullptr;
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
    const bool ok = FileCheck::checkWithNotification(parent, dir + "/" + GetParam().file);
    pumpEvents(30);
    EXPECT_FALSE(ok);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(title, GetParam().expectedText);
    EXPECT_FALSE(hasBox);
    EXPECT_EQ(dialogParent, parent);
    EXPECT_TRUE(ZtDialog::getOpenDialogs().empty());
    parent->Destroy();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileCheckNoticeTest,
    ::testing::Values(
        NoticeCase{"Missing", "missing.rtf", "File does not exist at specified location!"},
        NoticeCase{"Folder", "folder.rtf", "This is a folder, not a transcript or media file."},
        NoticeCase{"Fifo", "pipe.rtf", "The file is not readable. Please check the file permissions."}),
    [](const ::testing::TestParamInfo<NoticeCase>& info) { return std::string(info.param.name); });

TEST_F(FileCheckTest, AReadableFilePassesSilently)
{
    DialogEnvironment environment;
    EXPECT_TRUE(FileCheck::checkWithNotification(nullptr, readable));
    EXPECT_TRUE(ZtDialog::getOpenDialogs().empty());
}

}  // namespace
