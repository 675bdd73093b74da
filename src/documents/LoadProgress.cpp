/*
 * Turns counts into thousandths and passes them to the single installed listener only when the
 * figure rises. Listener and last figure are shared static state that a Scope swaps in and puts
 * back as a pair, so nested scopes must end in reverse order.
 */
#include "documents/LoadProgress.h"

#include <algorithm>
#include <utility>
#include <wx/stream.h>

LoadProgress::Listener LoadProgress::listener;
int LoadProgress::lastPermille = -1;

LoadProgress::Scope::Scope(Listener installed)
    : previous(std::exchange(listener, std::move(installed))),
      previousPermille(std::exchange(lastPermille, -1)) {}

LoadProgress::Scope::~Scope() {
  listener = std::move(previous);
  lastPermille = previousPermille;
}

void LoadProgress::report(std::size_t done, std::size_t total) {
  if (!listener || total == 0) return;
  const int permille = done >= total ? 1000 : static_cast<int>(done * 1000 / total);
  if (permille <= lastPermille) return;
  lastPermille = permille;
  listener(permille);
}

void LoadProgress::stillWorking() {
  // Before the first report the figure is -1, and nothing is repeated.
  if (listener && lastPermille >= 0) listener(lastPermille);
}

bool LoadProgress::writeReported(wxOutputStream& stream, const std::string& bytes,
                                 int fromPermille) {
  constexpr std::size_t PIECE = 1 << 20;
  const std::size_t share = static_cast<std::size_t>(1000 - fromPermille);
  for (std::size_t at = 0; at < bytes.size(); at += PIECE) {
    const std::size_t size = std::min(PIECE, bytes.size() - at);
    stream.Write(bytes.data() + at, size);
    if (stream.LastWrite() != size || !stream.IsOk()) return false;
    // Starting from 900, a text of 4 MiB has a share of 100, so its four pieces report 925, 950,
    // 975 and 1000.
    report(static_cast<std::size_t>(fromPermille) + share * (at + size) / bytes.size(), 1000);
  }
  return stream.IsOk();
}
