// The editor answers the toolkit's font table lookups from the fonts it already
// found (FontTableLookup.cpp defines the lookup the toolkit's layout calls).
#pragma once

#include <cstddef>

// How many lookups were answered without the toolkit's text key: shows that the
// toolkit's own calls reach the program's lookup.
size_t fontTableLookupsAnsweredFromMemo();
