// A popup menu that ends with the list of recently used files of one kind, newest first,
// kept in mainPrefs under numbered keys (prefix + 1..4, e.g. "LAST_TRANSCRIPT_1"). The
// owner adds its own entries first, then calls addPathsFromPreferences; the menu appends
// the recent-files part (separators, an optional clear entry, a caption, one entry per
// file) and rebuilds it whenever the list changes. Choosing a file hides the menu and
// posts a button-clicked event with the menu's id and the full path as its string to the
// parent window. Created by its owner window, which it dies with.
#pragma once

#include "dialogs/ZtMenuPopup.h"

#include <vector>
#include <wx/string.h>

class ZtLastFilesMenuPopup : public ZtMenuPopup {
public:
    static constexpr int FILE_ID = 148;
    static constexpr int CAPTION_ID = 149;
    static constexpr int CLEAR_ID = 150;
    static constexpr int CLEAR_SEPARATOR_ID = 151;
    static constexpr int SEPARATOR_ID = 152;

    ZtLastFilesMenuPopup(wxWindow* parent, int id, wxString prefix, bool withClear);
    ~ZtLastFilesMenuPopup() override;

    // Rebuilds the list from mainPrefs (empty values skipped, nothing merged).
    void addPathsFromPreferences();
    // Makes the path the newest entry (exact, case-sensitive match; at most four kept)
    // and stores the list.
    void addPath(wxString path);
    // Replaces the newest entry; nothing on an empty list.
    void replaceFirst(wxString path);
    // Stores the list under prefix + 1..n and removes the keys after it, so no entry
    // dropped from the list comes back at the next start.
    void updatePreferences();
    // Empties the list and removes its keys.
    void clear();
    void addBeforeFileMenuItems();
    void clearFileMenuItems();

    void onFile(wxCommandEvent& event);
    void onClear(wxCommandEvent& event);

    const std::vector<wxString>& getPaths() const { return paths; }
    const wxString& getPrefix() const { return prefix; }
    int getMaxFiles() const { return maxFiles; }

private:
    wxString keyOf(int n) const;
    void rebuildFileMenuItems();

    wxString prefix;
    std::vector<wxString> paths;
    int maxFiles = 4;
    bool withClear;
};
