// A long transcript for the editor's tests: 3,000 paragraphs, each beginning with one of
// five speakers' names ("Speaker 0:" to "Speaker 4:") and long enough to wrap into several
// lines in a test's window; far beyond the toolkit's delayed-layout threshold.
#pragma once

#include <string>

namespace zt::test {

inline std::string longWrappedText() {
  std::string text;
  for (int i = 0; i < 3000; ++i) {
    text += "Speaker " + std::to_string(i % 5) + ": ";
    for (int w = 0; w < 40; ++w) text += (w % 3 ? "word " : "längere ");
    text += std::to_string(i) + "\n";
  }
  return text;
}

}  // namespace zt::test
