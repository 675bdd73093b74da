#include "documents/LoadProgress.h"

#include <utility>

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
