// The running processes that are instances of this program, as the crash guard needs
// them to tell a live instance's lock file from an orphan. Production reads /proc;
// tests install a fake.
#pragma once
#include <vector>

class ProcessList {
 public:
  virtual ~ProcessList() = default;

  // Process ids of the running processes whose command line contains "zettora" in any
  // case, the calling process normally among them. A process whose command line cannot
  // be read is left out, so a caller that does not find its own id must treat the list
  // as unknown.
  virtual std::vector<int> runningInstances() const = 0;

  // The list in use: the /proc reader unless a test installed another.
  static const ProcessList& current();
  // Installs a list (not owned; it must outlive its use); null restores the /proc reader.
  static void install(const ProcessList* list);
};
