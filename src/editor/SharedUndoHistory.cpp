/*
 * Merges the commands of several command processors into one undo line. The vector order lists the
 * steps oldest first but owns none of them; a command belongs to its processor, and whether it is
 * done is worked out from that processor's current command. Undo, redo and the queries begin with
 * sync, which matches order against the processors' real lists, appends what is new and drops what
 * has gone. A new command also cuts the redo steps of the other processors and may push out the
 * oldest step.
 */
#include "editor/SharedUndoHistory.h"

#include <algorithm>
#include <unordered_map>

#include <wx/cmdproc.h>

namespace {

using Node = wxList::compatibility_iterator;

// The commands of a processor in list order, and how many of them are done (those up to
// and including the current command).
std::vector<wxCommand*> commandsOf(wxCommandProcessor* processor, size_t& doneCount) {
  std::vector<wxCommand*> result;
  // Stays 0 without a current command, as when every step has been undone.
  doneCount = 0;
  wxCommand* current = processor->GetCurrentCommand();
  size_t index = 0;
  for (Node node = processor->GetCommands().GetFirst(); node; node = node->GetNext()) {
    auto* command = static_cast<wxCommand*>(node->GetData());
    result.push_back(command);
    ++index;
    if (command == current) doneCount = index;
  }
  return result;
}

}  // namespace

SharedUndoHistory& SharedUndoHistory::getInstance() {
  static SharedUndoHistory* instance = new SharedUndoHistory();
  return *instance;
}

SharedUndoHistory::SharedUndoHistory() : ownProcessor(std::make_unique<wxCommandProcessor>()) {
  processors.push_back(ownProcessor.get());
}

// Defined here, where wxCommandProcessor is a complete type, as the unique_ptr member needs.
SharedUndoHistory::~SharedUndoHistory() = default;

void SharedUndoHistory::addProcessor(wxCommandProcessor* processor) {
  if (!processor) return;
  if (std::find(processors.begin(), processors.end(), processor) != processors.end()) return;
  // The existing processors are caught up before the new one is listed; had it been listed first,
  // sync would have appended its old commands as the newest steps.
  sync();
  processors.push_back(processor);
  // Whatever the processor held before joining is older than the shared steps.
  size_t done = 0;
  std::vector<Entry> joined;
  for (wxCommand* command : commandsOf(processor, done)) joined.push_back({processor, command});
  // With S1 and S2 in the order and J1 and J2 joining, the result is J1, J2, S1, S2.
  order.insert(order.begin(), joined.begin(), joined.end());
  enforceLimit();
}

void SharedUndoHistory::removeProcessor(wxCommandProcessor* processor) {
  if (processor == ownProcessor.get()) return;
  processors.erase(std::remove(processors.begin(), processors.end(), processor),
                   processors.end());
  order.erase(std::remove_if(order.begin(), order.end(),
                             [processor](const Entry& e) { return e.processor == processor; }),
              order.end());
}

// Walks the list from its oldest command: meeting the entry at or before the current command means
// done, meeting the current one first means undone. The entry is compared first so that the
// current command itself counts as done.
bool SharedUndoHistory::isDone(const Entry& entry) const {
  wxCommand* current = entry.processor->GetCurrentCommand();
  if (!current) return false;
  for (Node node = entry.processor->GetCommands().GetFirst(); node; node = node->GetNext()) {
    if (node->GetData() == entry.command) return true;
    if (node->GetData() == current) return false;
  }
  return false;
}

void SharedUndoHistory::sync() {
  if (syncing) return;
  syncing = true;
  std::unordered_map<wxCommand*, size_t> known;
  for (size_t i = 0; i < order.size(); ++i) known[order[i].command] = i;

  std::vector<char> present(order.size(), 0);
  wxCommandProcessor* newcomer = nullptr;
  for (wxCommandProcessor* processor : processors) {
    size_t done = 0;
    for (wxCommand* command : commandsOf(processor, done)) {
      auto it = known.find(command);
      if (it != known.end()) {
        present[it->second] = 1;
      } else {
        // New commands found in one pass are appended processor by processor, not by time, which
        // is why sync has to follow each edit.
        order.push_back({processor, command});
        present.push_back(1);
        newcomer = processor;
      }
    }
  }
  // Steps a processor deleted by itself (its redo steps, dropped by a new command).
  std::vector<Entry> kept;
  kept.reserve(order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    if (present[i]) kept.push_back(order[i]);
  }
  order.swap(kept);
  if (newcomer) {
    // The processor that stored the new command has already cut its own redo steps.
    dropRedoTails(newcomer);
    enforceLimit();
  }
  syncing = false;
}

void SharedUndoHistory::dropRedoTails(wxCommandProcessor* except) {
  // One line of history: a new step makes every undone step elsewhere unreachable.
  for (wxCommandProcessor* processor : processors) {
    if (processor == except) continue;
    wxList& list = processor->GetCommands();
    wxCommand* current = processor->GetCurrentCommand();
    // No current command means that everything in the list is undone, so the whole list goes.
    if (!current) {
      if (list.GetCount() > 0) {
        processor->ClearCommands();
      }
      continue;
    }
    Node node = list.GetFirst();
    while (node && node->GetData() != current) node = node->GetNext();
    if (!node) continue;
    node = node->GetNext();
    while (node) {
      Node next = node->GetNext();
      delete static_cast<wxCommand*>(node->GetData());
      list.Erase(node);
      node = next;
    }
  }
  order.erase(std::remove_if(order.begin(), order.end(),
                             [this](const Entry& e) {
                               if (isDone(e)) return false;
                               wxList& list = e.processor->GetCommands();
                               return !list.Find(e.command);
                             }),
              order.end());
}

void SharedUndoHistory::enforceLimit() {
  while (static_cast<int>(order.size()) > MAX_COMMANDS) {
    Entry oldest = order.front();
    order.erase(order.begin());
    wxList& list = oldest.processor->GetCommands();
    Node first = list.GetFirst();
    if (!first || first->GetData() != oldest.command) continue;
    if (oldest.processor->GetCurrentCommand() == oldest.command) {
      // The processor's current step cannot be unlinked without a dangling position; it is
      // then the processor's only remaining step (no redo steps survive a new command).
      wxCommandProcessor* processor = oldest.processor;
      processor->ClearCommands();
      // ClearCommands deletes all of the processor's commands, so all its entries must leave order
      // too.
      order.erase(std::remove_if(order.begin(), order.end(),
                                 [processor](const Entry& e) { return e.processor == processor; }),
                  order.end());
      continue;
    }
    delete static_cast<wxCommand*>(first->GetData());
    list.Erase(first);
  }
}

bool SharedUndoHistory::submit(wxCommand* command, bool storeIt) {
  // Edits still waiting in the editors' processors take their place before this command; the
  // second sync then adds the command itself.
  sync();
  const bool ok = ownProcessor->Submit(command, storeIt);
  sync();
  return ok;
}

bool SharedUndoHistory::undo() {
  sync();
  // With A1, B1 and A2 all done, the first undo goes to A's processor and the next to B's.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    if (isDone(*it)) return it->processor->Undo();
  }
  return false;
}

bool SharedUndoHistory::redo() {
  sync();
  // After A2 and then B1 were undone, the first undone entry is B1, so steps come back in the
  // order they were made.
  for (const Entry& entry : order) {
    if (!isDone(entry)) return entry.processor->Redo();
  }
  return false;
}

bool SharedUndoHistory::canUndo() {
  sync();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    if (isDone(*it)) return it->command->CanUndo();
  }
  return false;
}

bool SharedUndoHistory::canRedo() {
  sync();
  for (const Entry& entry : order) {
    if (!isDone(entry)) return true;
  }
  return false;
}

void SharedUndoHistory::clear() {
  // The entries in order point to commands that ClearCommands deletes, so both are emptied
  // together.
  for (wxCommandProcessor* processor : processors) processor->ClearCommands();
  order.clear();
}

int SharedUndoHistory::size() {
  sync();
  return static_cast<int>(order.size());
}

wxString SharedUndoHistory::getUndoName() {
  sync();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    if (isDone(*it)) return it->command->GetName();
  }
  return wxString();
}
