// Finding the time stamps of a format in a transcript's paragraphs. The pattern search is
// most of the cost of a walk over a long transcript's stamps (a quarter of a second for
// 48 hours), so a batch of paragraphs' texts is searched on helper threads while the
// caller reads the next batch from the editor. The texts are copies of their own: the
// helpers never touch the editor.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <wx/string.h>

namespace StampSearch {

struct Found {
  long position;  // in the text searched
  wxString text;
  long ms;
};

// Every stamp of `format` in `text` from `start` on, in text order, found in one pass.
std::vector<Found> inText(const wxString& text, long start, const wxString& format);

// inText of each of a batch of texts, on up to three helper threads from the start on.
class Batch {
 public:
  // Each text is searched from its own entry of `starts`.
  Batch(std::vector<std::wstring> texts, std::vector<long> starts, const wxString& format);
  // Waits for the helpers (what they have not begun is left undone).
  ~Batch();
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;

  // The stamps of each text, in the texts' order: the calling thread searches what the
  // helpers have not begun yet, calling `between` every few texts (to let the windows
  // paint), and waits for the helpers' last texts.
  std::vector<std::vector<Found>> take(const std::function<void()>& between = {});

 private:
  void searchChunks(const std::function<void()>& between);
  void stop();

  const std::vector<std::wstring> texts;
  const std::vector<long> starts;
  const std::wstring format;
  std::vector<std::vector<Found>> found;
  std::atomic<size_t> next{0};
  std::vector<std::thread> helpers;
};

}  // namespace StampSearch
