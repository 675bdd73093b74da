// The running processes that are instances of this program, as the crash guard needs
// them to tell a live instance's lock file from an orphan. Production reads /proc;
// tests install a fake.
#pragma once
#include <vector>

class ProcessList {
 public:
  virtual ~ProcessList() = default;

  // Process ids of the running processes that run the same executable as the calling
  // process (/proc/<pid>/exe), whatever their command line says; the calling process is
  // normally among them. A process whose executable cannot be read (another user's) is
  // left out, so a caller that does not find its own id must treat the list as unknown.
  virtual std::vector<int> runningInstances() const = 0;

  // The list in use: the /proc reader unless a test installed another.
  static const ProcessList& current();
  // Installs a list (not owned; it must outlive its use); null restores the /proc reader.
  static void install(const ProcessList* list);
};
