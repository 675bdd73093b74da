// The XPM data of the icon store's pictures, compiled into the program.
#pragma once
#include <cstddef>

constexpr std::size_t IMAGE_DB_PICTURES = 91;

// The XPM lines of the picture in a slot; null past the last slot.
const char* const* imageDbPicture(std::size_t slot);
