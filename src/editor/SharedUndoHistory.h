// The one undo history of the program, shared by the transcript and the memo editor and
// the program's own commands (zoom, time-stamp conversion, speaker renaming), limited to
// 150 steps. The toolkit gives each rich-text buffer its own command processor and no way
// to replace it, so this router keeps one global order over several processors: every
// buffer's processor is registered, new commands found in any of them join the global
// order, an undo steps back the newest done command wherever it lives, a redo the oldest
// undone one, a new command drops every redo step everywhere, and the oldest step is
// deleted once there are more than 150. Program commands go to the router's own
// processor through submit().
//
// Process-wide (getInstance), living until exit; the main window uses it as its
// commandProcessor. User-interface thread only.
#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

#include <wx/string.h>

class wxCommand;
class wxCommandProcessor;

class SharedUndoHistory {
 public:
  static constexpr int MAX_COMMANDS = 150;

  static SharedUndoHistory& getInstance();

  SharedUndoHistory();
  ~SharedUndoHistory();
  SharedUndoHistory(const SharedUndoHistory&) = delete;
  SharedUndoHistory& operator=(const SharedUndoHistory&) = delete;

  // A processor whose commands take part (a buffer's); not owned. Remove it before it
  // is destroyed: its steps leave the history.
  void addProcessor(wxCommandProcessor* processor);
  void removeProcessor(wxCommandProcessor* processor);

  // Runs a program command and, when its Do() succeeds and storeIt is set, keeps it as
  // the newest step (owned from then on); a failing command is deleted at once.
  bool submit(wxCommand* command, bool storeIt = true);

  // Picks up commands the registered processors stored since the last call. The editors
  // call it after every edit; undo, redo and the queries call it first themselves.
  void sync();

  bool undo();
  bool redo();
  bool canUndo();
  bool canRedo();
  // Forgets every step of every processor.
  void clear();

  // Steps kept, done and undone together.
  int size();
  // The name of the step an undo would revert, empty when none.
  wxString getUndoName();

 private:
  struct Entry {
    wxCommandProcessor* processor;
    wxCommand* command;
  };
  bool isDone(const Entry& entry) const;
  void dropRedoTails(wxCommandProcessor* except);
  void enforceLimit();

  std::unique_ptr<wxCommandProcessor> ownProcessor;
  std::vector<wxCommandProcessor*> processors;
  std::vector<Entry> order;  // oldest first
  bool syncing = false;
};
