// Deleter for the shared pointers that process-wide singletons hand out (crash guard,
// task scheduler): releasing the last copy must never delete the singleton itself.
#pragma once

struct NullDeleter {
  template <typename T>
  void operator()(T*) const noexcept {}
};
