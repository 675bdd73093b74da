// Helper threads that measure a long text's runs ahead of its layout, into the
// TextWidthCache the layout reads. They measure as the toolkit's drawing context does
// (Pango on a Cairo context with the same font options and scale), each with its own
// Pango font map, one fewer than the processors the program may use: where it may use a
// single processor only, there are none. No windows.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "editor/TextWidthCache.h"

// The widths of each character of a UTF-8 text of `characters` characters in a font, as
// the toolkit's drawing context gives them (see TextWidthWorkers.cpp); callable from any
// thread.
std::vector<int> measureTextWidths(const MeasuredFont& font, const std::string& utf8,
                                   size_t characters);
// The description a font is measured by: the toolkit's Pango description of it.
class wxFont;
std::string measuredFontDescription(const wxFont& font);
// The font options text is measured with on a Cairo context: its surface's, merged with
// those set on the context, as Pango takes them.
std::shared_ptr<cairo_font_options_t> measuredFontOptions(cairo_t* context);

class TextWidthWorkers {
 public:
  explicit TextWidthWorkers(TextWidthCache& cache);
  ~TextWidthWorkers();
  TextWidthWorkers(const TextWidthWorkers&) = delete;
  TextWidthWorkers& operator=(const TextWidthWorkers&) = delete;

  struct Run {
    int font;
    std::wstring text;
  };
  // Whether there are helper threads at all (none on a single processor).
  bool available() const { return !threads.empty(); }
  // Queues runs to measure, in the order the layout will want them.
  void measure(std::vector<Run> runs);
  // Forgets the queued runs (the layout they were for is given up).
  void dropQueued();

 private:
  void work();

  TextWidthCache& cache;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::vector<Run>> queue;
  std::atomic<bool> stopping{false};
  std::vector<std::thread> threads;
};
