/*
 * Keeps a short list of file paths in memory, newest first, and mirrors it in numbered preference
 * keys and in a block of menu entries. A changed list has its menu block removed and built again,
 * and its keys rewritten. The stored list has to be loaded before the first path is added, because
 * storing removes the keys beyond the end of the list in memory. A click is mapped back to its
 * path by position, so entries and paths must stay in the same order.
 */
#include "dialogs/ZtLastFilesMenuPopup.h"

#include "core/AppGlobals.h"
#include "core/FileUtils.h"
#include "core/PreferenceManager.h"
#include "core/Fonts.h"
#include "controls/GuiUtils.h"

#include <algorithm>

namespace {

wxString text(const char* key)
{
    return languagePrefs ? languagePrefs->GetPref(key) : wxString();
}

}  // namespace

ZtLastFilesMenuPopup::ZtLastFilesMenuPopup(wxWindow* parent, int id, wxString prefix, bool withClear)
    : ZtMenuPopup(parent),
      prefix(prefix),
      withClear(withClear)
{
    maxFiles = 4;
    SetId(id);
    // Bound after the menu's general command handler, so these run first.
    Bind(wxEVT_BUTTON, &ZtLastFilesMenuPopup::onFile, this, FILE_ID);
    if (withClear)
        Bind(wxEVT_BUTTON, &ZtLastFilesMenuPopup::onClear, this, CLEAR_ID);
}

ZtLastFilesMenuPopup::~ZtLastFilesMenuPopup() = default;

wxString ZtLastFilesMenuPopup::keyOf(int n) const
{
    return PreferenceManager::createKey(prefix, n);
}

void ZtLastFilesMenuPopup::addBeforeFileMenuItems()
{
    if (withClear) {
        addSeparator(CLEAR_SEPARATOR_ID);
        addMenuItem(text("LAST_OPENED_CLEAR"), CLEAR_ID, wxString());
    }
    addSeparator(SEPARATOR_ID);
    addLabel(text("LAST_OPENED"), CAPTION_ID, Fonts::STANDARD_FONT_BOLD);
}

void ZtLastFilesMenuPopup::clearFileMenuItems()
{
    if (withClear) {
        removeMenuItems(CLEAR_SEPARATOR_ID);
        removeMenuItems(CLEAR_ID);
    }
    removeMenuItems(SEPARATOR_ID);
    removeMenuItems(FILE_ID);
    removeMenuItems(CAPTION_ID);
}

void ZtLastFilesMenuPopup::addPathsFromPreferences()
{
    paths.clear();
    clearFileMenuItems();
    if (!mainPrefs)
        return;
    // Gaps close up: with only keys 1 and 3 filled the list gets two entries, while the keys stay
    // as they are until the next store.
    for (int n = 1; n <= maxFiles; ++n) {
        const wxString path = mainPrefs->GetPref(keyOf(n));
        if (path.empty())
            continue;
        if (paths.empty())
            addBeforeFileMenuItems();
        paths.push_back(path);
        addMenuItem(getShortenPath(path), FILE_ID, path);
    }
}

void ZtLastFilesMenuPopup::rebuildFileMenuItems()
{
    clearFileMenuItems();
    if (paths.empty())
        return;
    addBeforeFileMenuItems();
    for (const wxString& path : paths)
        addMenuItem(getShortenPath(path), FILE_ID, path);
}

void ZtLastFilesMenuPopup::addPath(wxString path)
{
    // With A, B, C, D held, adding C gives C, A, B, D, while adding E makes five and drops D.
    // Erasing first keeps a path from being listed twice.
    paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
    paths.insert(paths.begin(), path);
    if (static_cast<int>(paths.size()) > maxFiles)
        paths.pop_back();
    rebuildFileMenuItems();
    updatePreferences();
    Layout();
    Refresh();
}

void ZtLastFilesMenuPopup::replaceFirst(wxString path)
{
    if (paths.empty())
        return;
    // With A, B, C held and C as the replacement the list becomes C, B, since addPath also removes
    // the older C.
    paths.erase(paths.begin());
    addPath(path);
}

void ZtLastFilesMenuPopup::updatePreferences()
{
    if (!mainPrefs)
        return;
    const int count = static_cast<int>(paths.size());
    for (int n = 1; n <= count; ++n)
        mainPrefs->ChangePref(keyOf(n), paths[n - 1]);
    for (int n = count + 1; n <= maxFiles; ++n)
        if (!mainPrefs->GetPref(keyOf(n)).empty())
            mainPrefs->Remove(keyOf(n));
}

void ZtLastFilesMenuPopup::clear()
{
    if (paths.empty())
        return;
    if (mainPrefs)
        for (int n = 0; n <= maxFiles; ++n)
            mainPrefs->Remove(keyOf(n));
    paths.clear();
    clearFileMenuItems();
    Layout();
    Refresh();
}

void ZtLastFilesMenuPopup::onFile(wxCommandEvent& event)
{
    Hide();
    auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    size_t index = 0;
    for (wxWindow* item : items) {
        // File entries share one id, so only their order tells them apart: the third one stands
        // for paths[2].
        if (item->GetId() != FILE_ID)
            continue;
        if (source && GuiUtils::isChildOf(item, source) && index < paths.size()) {
            if (wxWindow* parent = GetParent()) {
                // The event is queued as a copy, so the parent handles it after this handler has
                // returned.
                wxCommandEvent chosen(wxEVT_BUTTON, GetId());
                chosen.SetString(paths[index]);
                parent->GetEventHandler()->AddPendingEvent(chosen);
            }
            return;
        }
        ++index;
    }
    event.Skip();
}

void ZtLastFilesMenuPopup::onClear(wxCommandEvent& event)
{
    clear();
    // The clear entry that sent the click is gone now; nobody further on may reach it.
    event.SetEventObject(nullptr);
    event.Skip();
}
