// How far the transcript load or save under way has got: the file handlers report as they
// read or write, and whoever opens or saves a file listens (the transcript panel shows the
// progress of a long load, and lets the windows paint during a long save). One load or
// save at a time, on the user-interface thread; a report with nobody listening, or with
// less than a thousandth more done, costs a comparison.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

class wxOutputStream;

class LoadProgress {
 public:
  // Hears the part done, in thousandths.
  using Listener = std::function<void(int permille)>;

  // Installs a listener for its own lifetime; the one before comes back after it.
  class Scope {
   public:
    explicit Scope(Listener listener);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Listener previous;
    int previousPermille;
  };

  // `done` of `total` units (bytes, lines, paragraphs) are read or written.
  static void report(std::size_t done, std::size_t total);
  // Whether anybody listens.
  static bool listened() { return static_cast<bool>(listener); }
  // Tells the listener the part done again, during a step that cannot measure its own
  // progress (a flush to the disk), so that it may let the windows paint meanwhile.
  static void stillWorking();

  // Writes a save's last `bytes` to the stream in pieces (a long transcript's take tens
  // of milliseconds), reporting each as the thousandths from `fromPermille` to the end.
  // False when a piece was not written whole.
  static bool writeReported(wxOutputStream& stream, const std::string& bytes, int fromPermille);

 private:
  static Listener listener;
  static int lastPermille;
};
