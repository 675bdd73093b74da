// Where the committed text fixtures live, and scratch folders for a test.
#pragma once
#include <ctime>
#include <filesystem>
#include <string>

namespace zt::test {

// tests/data of the source tree.
std::filesystem::path dataDir();

// A new empty folder below the temporary HOME, unique per call.
std::filesystem::path scratchDir(const std::string& name = "scratch");

// The whole file as bytes.
std::string readFileBytes(const std::filesystem::path& file);

// Writes the bytes exactly (no newline conversion).
void writeFileBytes(const std::filesystem::path& file, const std::string& bytes);

// Sets the file's access and modification times to `when` (seconds since the epoch).
void setModifiedTime(const std::filesystem::path& file, std::time_t when);

}  // namespace zt::test
