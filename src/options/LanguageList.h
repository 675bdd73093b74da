// The built-in interface languages as the language page and the first-start language
// dialog offer them: (code, native name) pairs in ascending character-code order of the
// names, which is also the order the drop-down list sorts its options in. Built once from
// the shared language constants.
#pragma once

#include <utility>
#include <vector>

#include <wx/string.h>

using LanguageEntry = std::pair<wxString, wxString>;  // code, native name

const std::vector<LanguageEntry>& builtInLanguages();
