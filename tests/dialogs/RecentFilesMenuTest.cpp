// The recent-files menu: the list (newest first, four at most, no duplicates, exact
// matching), the numbered keys in mainPrefs (also that keys dropped from the list go, so
// nothing comes back at the next start), the menu's entries, choosing a file and
// clearing the list.
#include "DialogTestSupport.h"
#include "dialogs/ZtLastFilesMenuPopup.h"
#include "support/GuiTestHelpers.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "controls/ZtButton.h"
#include "controls/ZtLabel.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

using namespace zt::test;

namespace {

const char* kPrefix = "LAST_TRANSCRIPT_";

class RecentFilesMenuTest : public ::testing::Test {
protected:
    // Keys 0 to 5 are removed so that each test starts from an empty list. The range goes one past
    // the stored keys 1 to 4 at either end, because the tests also write key 0 and read key 5.
    RecentFilesMenuTest()
    {
        languagePrefs->Add("LAST_OPENED", "Last opened: ", false);
        languagePrefs->Add("LAST_OPENED_CLEAR", "Clear list", false);
        for (int n = 0; n <= 5; ++n)
            mainPrefs->Remove(key(n));
        owner = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(60, 60), wxSize(600, 400));
        trigger = new ZtButton(new wxPanel(owner), 300, wxPoint(200, 20), wxSize(60, 30), "Open");
        // Button events travel up from child windows to the frame, so this records both the
        // presses of the menu's own entries and the event that carries a chosen path. The id tells
        // the two apart.
        owner->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
            clicks.push_back({event.GetId(), event.GetString()});
        });
        showAndWait(owner);
    }

    // Destroying a frame is deferred until the event loop is idle, so events are pumped here while
    // the environment member still exists. The menus are children of the owner and go with it.
    ~RecentFilesMenuTest() override
    {
        owner->Destroy();
        pumpEvents(20);
    }

    static wxString key(int n) { return PreferenceManager::createKey(kPrefix, n); }
    static wxString pref(int n) { return mainPrefs->GetPref(key(n)); }

    // Each call builds a further menu on the same owner and reads the list from mainPrefs, so a
    // second call stands for the next start of the program. The owner's entries are added before
    // the paths, which puts the recent part after them.
    ZtLastFilesMenuPopup* makeMenu(bool withClear = true, bool ownEntries = true)
    {
        auto* menu = new ZtLastFilesMenuPopup(owner, 194, kPrefix, withClear);
        if (ownEntries) {
            menu->addMenuItem("New", 20, "");
            menu->addMenuItem("Load", 21, "");
        }
        menu->assign(trigger);
        menu->addPathsFromPreferences();
        return menu;
    }

    static std::vector<std::string> paths(ZtLastFilesMenuPopup* menu)
    {
        std::vector<std::string> result;
        for (const wxString& path : menu->getPaths())
            result.push_back(path.utf8_string());
        return result;
    }

    static std::vector<int> entryIds(ZtLastFilesMenuPopup* menu)
    {
        std::vector<int> ids;
        for (wxWindow* item : menu->getItems())
            ids.push_back(item->GetId());
        return ids;
    }

    // Returns the file entries in menu order, so index 0 is the newest path. They all share
    // FILE_ID, so an entry can be told from its neighbours only by its position, label or tool
    // tip.
    static std::vector<wxWindow*> fileEntries(ZtLastFilesMenuPopup* menu)
    {
        std::vector<wxWindow*> result;
        for (wxWindow* item : menu->getItems())
            if (item->GetId() == ZtLastFilesMenuPopup::FILE_ID)
                result.push_back(item);
        return result;
    }

    struct Click {
        int id;
        wxString text;
    };

    DialogEnvironment environment;
    wxFrame* owner = nullptr;
    ZtButton* trigger = nullptr;
    std::vector<Click> clicks;
};

using Paths = std::vector<std::string>;

TEST_F(RecentFilesMenuTest, KeepsTheFourNewestWithoutDuplicatesAndStoresThem)
{
    ZtLastFilesMenuPopup* menu = makeMenu();
    // Five paths go into a list of four, so A, the oldest, falls out, and key 5 must stay empty.
    for (const char* path : {"/t/A.rtf", "/t/B.rtf", "/t/C.rtf", "/t/D.rtf", "/t/E.rtf"})
        menu->addPath(path);
    EXPECT_EQ(paths(menu), (Paths{"/t/E.rtf", "/t/D.rtf", "/t/C.rtf", "/t/B.rtf"}));
    EXPECT_EQ(pref(1), "/t/E.rtf");
    EXPECT_EQ(pref(2), "/t/D.rtf");
    EXPECT_EQ(pref(3), "/t/C.rtf");
    EXPECT_EQ(pref(4), "/t/B.rtf");
    EXPECT_EQ(pref(5), "");

    // C stands third in E, D, C, B. It moves to the front and the others keep their order, so
    // nothing is dropped.
    menu->addPath("/t/C.rtf");
    EXPECT_EQ(paths(menu), (Paths{"/t/C.rtf", "/t/E.rtf", "/t/D.rtf", "/t/B.rtf"}));
    // The lower-case path counts as new, so the list would grow to five and B is pushed off the
    // end.
    menu->addPath("/t/c.rtf");
    EXPECT_EQ(paths(menu), (Paths{"/t/c.rtf", "/t/C.rtf", "/t/E.rtf", "/t/D.rtf"}))
        << "paths differing in case are two entries";

    // Only the first slot changes: c becomes F and the other three stay where they are. Unlike
    // addPath, nothing is shifted down and nothing is dropped.
    menu->replaceFirst("/t/F.rtf");
    EXPECT_EQ(paths(menu), (Paths{"/t/F.rtf", "/t/C.rtf", "/t/E.rtf", "/t/D.rtf"}));
    EXPECT_EQ(pref(1), "/t/F.rtf");

    // What a second instance (the next start) reads back.
    ZtLastFilesMenuPopup* reread = makeMenu();
    EXPECT_EQ(paths(reread), paths(menu));
}

TEST_F(RecentFilesMenuTest, ReAddingMovesToTheFrontWithoutGrowing)
{
    ZtLastFilesMenuPopup* menu = makeMenu();
    for (const char* path : {"B", "C", "D"})
        menu->addPath(path);
    // The list is D, C, B before this call. B moves from the end to the front, leaving three
    // entries, so key 4 is never written.
    menu->addPath("B");
    EXPECT_EQ(paths(menu), (Paths{"B", "D", "C"}));
    EXPECT_EQ(pref(3), "C");
    EXPECT_EQ(pref(4), "");

    // This menu loads B, D, C from the stored keys, so replacing the first entry swaps B for X.
    ZtLastFilesMenuPopup* two = makeMenu();
    two->replaceFirst("X");
    EXPECT_EQ(paths(two), (Paths{"X", "D", "C"}));
}

TEST_F(RecentFilesMenuTest, GapsCloseUpAndDroppedKeysAreRemovedOnStore)
{
    // Key 2 is left out on purpose: loading must skip the gap and go on to key 3, not stop at the
    // first missing key. The keys themselves are renumbered only when addPath stores the list.
    mainPrefs->ChangePref(key(1), "/k/one");
    mainPrefs->ChangePref(key(3), "/k/three");
    ZtLastFilesMenuPopup* menu = makeMenu();
    EXPECT_EQ(paths(menu), (Paths{"/k/one", "/k/three"}));
    menu->addPath("/k/new");
    EXPECT_EQ(pref(1), "/k/new");
    EXPECT_EQ(pref(2), "/k/one");
    EXPECT_EQ(pref(3), "/k/three");
    EXPECT_EQ(pref(4), "");

    // A file holding a duplicate (values are taken as they are). When the list gets
    // shorter on storing, the keys after it go, so the duplicate does not return at the
    // next start.
    mainPrefs->ChangePref(key(1), "/d/A");
    mainPrefs->ChangePref(key(2), "/d/B");
    mainPrefs->ChangePref(key(3), "/d/C");
    mainPrefs->ChangePref(key(4), "/d/A");
    ZtLastFilesMenuPopup* duplicates = makeMenu();
    EXPECT_EQ(paths(duplicates), (Paths{"/d/A", "/d/B", "/d/C", "/d/A"}));
    // Both copies of A are taken out and one is put in front, so four entries become three. Key 4
    // still holds the old A at that point and has to be removed, or the next menu would load it
    // again.
    duplicates->addPath("/d/A");
    EXPECT_EQ(paths(duplicates), (Paths{"/d/A", "/d/B", "/d/C"}));
    EXPECT_FALSE(mainPrefs->keyExists(key(4)));
    EXPECT_EQ(paths(makeMenu()), (Paths{"/d/A", "/d/B", "/d/C"}));
}

TEST_F(RecentFilesMenuTest, TheRecentPartFollowsTheOwnersEntries)
{
    ZtLastFilesMenuPopup* menu = makeMenu(true);
    EXPECT_EQ(entryIds(menu), (std::vector<int>{20, 21})) << "an empty list adds nothing";
    // The path is 11 + 80 + 15 = 106 characters long, enough to make the menu shorten its label.
    const wxString longPath = "/home/user/" + wxString('x', 80) + "/transcript.rtf";
    menu->addPath("/t/short.rtf");
    menu->addPath(longPath);
    // After the owner's 20 and 21 come the first separator (151), the clear entry (150), another
    // separator (152), the caption (149) and one 148 for each file. The index numbers used below
    // and in the clearing test rest on this order.
    EXPECT_EQ(entryIds(menu), (std::vector<int>{20, 21, 151, 150, 152, 149, 148, 148}));

    auto* caption = dynamic_cast<ZtLabel*>(menu->getItems()[5]);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getLabel(), "Last opened: ");
    EXPECT_EQ(dynamic_cast<ZtButton*>(menu->getItems()[3])->getLabel(), "Clear list");
    auto* newest = dynamic_cast<ZtButton*>(fileEntries(menu)[0]);
    EXPECT_EQ(newest->GetToolTipText(), longPath) << "the full path";
    EXPECT_LT(newest->getLabel().length(), longPath.length()) << "the label is shortened";
    EXPECT_EQ(dynamic_cast<ZtButton*>(fileEntries(menu)[1])->getLabel(), "/t/short.rtf");

    // This menu loads the two paths stored above. Without a clear entry, 150 and 152 are missing
    // as well, so the caption comes first.
    ZtLastFilesMenuPopup* plain = makeMenu(false, false);
    EXPECT_EQ(entryIds(plain), (std::vector<int>{149, 148, 148}))
        << "without entries of its own the first separator is left out";
}

TEST_F(RecentFilesMenuTest, ChoosingAFilePostsItsPathWithTheMenusId)
{
    ZtLastFilesMenuPopup* menu = makeMenu();
    for (const char* path : {"/c/3", "/c/2", "/c/1"})
        menu->addPath(path);
    menu->open();
    waitShown(menu);
    // Paths are added at the front, so index 2 is the one added first, /c/3. The owner must get a
    // single event with the menu's id 194 and the path as its string, not a second one with the
    // entry's own id.
    dynamic_cast<ZtButton*>(fileEntries(menu)[2])->onPress();
    pumpEvents(40);
    EXPECT_FALSE(menu->IsShown());
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].id, 194);
    EXPECT_EQ(clicks[0].text, "/c/3");

    clicks.clear();
    dynamic_cast<ZtButton*>(menu->getItems()[0])->onPress();
    pumpEvents(40);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].id, 20) << "the owner's own entries pass as they are";
}

TEST_F(RecentFilesMenuTest, ClearingRemovesTheKeysAndThePart)
{
    // Key 0 lies outside the numbers the list is stored under, yet clearing has to remove it too,
    // as the loop over keys 0 to 4 checks.
    mainPrefs->ChangePref(key(0), "/stray/zero");
    ZtLastFilesMenuPopup* menu = makeMenu();
    menu->addPath("/x/1");
    menu->addPath("/x/2");
    menu->open();
    waitShown(menu);
    // Index 3 is the clear entry, after 20, 21 and the first separator. Its press empties the list
    // and still reaches the owner as a click with id 150.
    dynamic_cast<ZtButton*>(menu->getItems()[3])->onPress();
    pumpEvents(40);
    EXPECT_FALSE(menu->IsShown());
    EXPECT_TRUE(menu->getPaths().empty());
    EXPECT_EQ(entryIds(menu), (std::vector<int>{20, 21}));
    for (int n = 0; n <= 4; ++n)
        EXPECT_FALSE(mainPrefs->keyExists(key(n))) << n;
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].id, 150);

    // The list is already empty here, so clear() must return before it touches any key, and the
    // stray value survives.
    mainPrefs->ChangePref(key(0), "/stray/zero");
    menu->clear();
    EXPECT_EQ(pref(0), "/stray/zero") << "an empty list clears nothing";
}

}  // namespace
