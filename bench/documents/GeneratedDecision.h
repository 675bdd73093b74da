// A court decision as a common word processor writes it: 617 justified paragraphs in
// fonts of their own, each run in its own group, a bold margin number every few
// paragraphs, and after the 221st paragraph a JPEG picture stored as "\binN" raw bytes
// (braces and backslashes among them). For the load benchmarks of foreign files.
#pragma once

#include <cstddef>
#include <string>

namespace zt::bench {

// The RTF bytes; the same on every call with the same arguments.
std::string wordProcessorDecisionRtf(size_t paragraphs = 617, size_t pictureBytes = 50604);

}  // namespace zt::bench
