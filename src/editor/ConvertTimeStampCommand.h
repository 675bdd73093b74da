// The undo step of a time-stamp format change that the user chose to apply to the stamps
// already written: Do stores the new format and rewrites every stamp of the old format in
// each editor, Undo the other way round. The offset is switched off around the rewriting,
// so every stamp keeps the time it shows and only changes its form.
//
// Created by the time-stamp options page and submitted to SharedUndoHistory, which owns
// it from then on. The editors are not owned (a destroyed one is skipped).
#pragma once

#include <functional>
#include <vector>

#include <wx/cmdproc.h>
#include <wx/weakref.h>

class ZtRichTextCtrl;

class ConvertTimeStampCommand : public wxCommand {
 public:
  ConvertTimeStampCommand(const wxString& oldFormat, const wxString& newFormat);

  void addEditor(ZtRichTextCtrl* editor);

  // Always true.
  bool Do() override;
  bool Undo() override;

  const wxString& getOldFormat() const { return oldFormat; }
  const wxString& getNewFormat() const { return newFormat; }

  // Where the keyboard focus goes when a stamp command ends (the main window installs
  // its "last focused editor"; without a hook the focus stays where the rewriting left
  // it). Shared with the offset-refresh command.
  static void setFocusBackHook(std::function<void()> hook);
  static void giveFocusBack();

 private:
  void convert(const wxString& from, const wxString& to);

  std::vector<wxWeakRef<ZtRichTextCtrl>> editors;
  wxString oldFormat;
  wxString newFormat;
};
