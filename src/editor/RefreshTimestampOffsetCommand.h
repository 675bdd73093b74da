// The undo step of a time-offset change that the user chose to apply to the stamps already
// written: Do shows and stores the new offset (through the options page) and rewrites every
// stamp of each editor from the old offset to the new one; Undo the other way round.
//
// Created by the time-stamp options page and submitted to SharedUndoHistory, which owns
// it from then on. Neither the editors (a destroyed one is skipped) nor the page are
// owned; without a page the command stores the three settings itself.
#pragma once

#include <vector>

#include <wx/cmdproc.h>
#include <wx/weakref.h>

class TimeOffsetView;
class ZtRichTextCtrl;

class RefreshTimestampOffsetCommand : public wxCommand {
 public:
  RefreshTimestampOffsetCommand(bool oldOn, long oldTime, bool oldNegative, bool newOn,
                                long newTime, bool newNegative, TimeOffsetView* page);

  void addEditor(ZtRichTextCtrl* editor);

  // Always true.
  bool Do() override;
  bool Undo() override;

 private:
  struct Offset {
    bool on;
    long time;
    bool negative;
  };
  void refresh(const Offset& from, const Offset& to);

  std::vector<wxWeakRef<ZtRichTextCtrl>> editors;
  TimeOffsetView* page;
  Offset oldOffset;
  Offset newOffset;
};
