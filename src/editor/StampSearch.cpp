#include "editor/StampSearch.h"

#include <algorithm>
#include <system_error>

#include "timemodel/TimestampUtils.h"

namespace StampSearch {

namespace {
// Texts are taken a few at a time, so that the calling thread calls `between` often and
// the helpers' last chunks end soon after its own.
constexpr size_t CHUNK = 16;
}  // namespace

std::vector<Found> inText(const wxString& text, long start, const wxString& format) {
  std::vector<Found> stamps;
  long pos = std::max(0L, start);
  while (true) {
    wxString stampText;
    long ms = -1;
    const int found = findTimeStamp(text, static_cast<int>(pos), format, stampText, ms);
    if (found < 0) break;
    const long length = static_cast<long>(stampText.length());
    // An empty match is no stamp; step over it so the search ends.
    if (length == 0) {
      pos = found + 1;
      continue;
    }
    stamps.push_back({found, stampText, ms});
    pos = found + length;
  }
  return stamps;
}

Batch::Batch(std::vector<std::wstring> texts, std::vector<long> starts, const wxString& format)
    : texts(std::move(texts)),
      starts(std::move(starts)),
      format(format.ToStdWstring()),
      found(this->texts.size()) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const size_t count = this->texts.size() <= CHUNK ? 0 : std::min<size_t>(3, cores - 1);
  for (size_t k = 0; k < count; ++k) {
    try {
      helpers.emplace_back([this] { searchChunks({}); });
    } catch (const std::system_error&) {
      break;  // no thread to be had: take() searches the rest
    }
  }
}

Batch::~Batch() { stop(); }

void Batch::stop() {
  next = texts.size();
  for (std::thread& helper : helpers) helper.join();
  helpers.clear();
}

void Batch::searchChunks(const std::function<void()>& between) {
  // A string of each thread's own: a wxString keeps its conversions inside itself.
  const wxString ownFormat(format);
  for (size_t from; (from = next.fetch_add(CHUNK)) < texts.size();) {
    for (size_t i = from; i < std::min(from + CHUNK, texts.size()); ++i)
      found[i] = inText(wxString(texts[i]), starts[i], ownFormat);
    if (between) between();
  }
}

std::vector<std::vector<Found>> Batch::take(const std::function<void()>& between) {
  searchChunks(between);
  for (std::thread& helper : helpers) helper.join();
  helpers.clear();
  return std::move(found);
}

}  // namespace StampSearch
