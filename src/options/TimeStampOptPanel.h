// The "Timestamps" page of the preferences side bar: stamps at the start and the end of
// each paragraph, the time offset (on or off, hours, minutes, seconds and tenths, added or
// subtracted) and the time-stamp format with a button back to the default. Every accepted
// change is stored in mainPrefs at once; when the editors already hold stamps, the user is
// asked whether they shall follow, and a yes puts one ConvertTimeStampCommand or
// RefreshTimestampOffsetCommand on the shared undo history. Questions and notices go
// through UserQuestions.
//
// Built once by the side bar, which registers the main window's editors (not owned, held
// weakly) and hands in the automatic time-stamp page (not owned). Owns its focus group.
#pragma once

#include <memory>
#include <vector>

#include <wx/weakref.h>

#include "core/PreferenceObserver.h"
#include "editor/TimeOffsetView.h"
#include "options/OffsetChange.h"
#include "options/OptionPanel.h"

class AutoTimeStampOptPanel;
class DropDownCtrl;
class FocusGroup;
class ZtButton;
class ZtCheckBox;
class ZtLabel;
class ZtNumberCtrl;
class ZtRichTextCtrl;
class ZtSpinner;
class ZtTextCtrl;
class wxChildFocusEvent;

class TimeStampOptPanel : public OptionPanel, public PreferenceObserver, public TimeOffsetView {
 public:
  static constexpr int FORMAT_FIELD_ID = 111;
  static constexpr int TO_STANDARD_ID = 112;
  static constexpr int PARA_START_ID = 113;
  static constexpr int PARA_END_ID = 114;
  // The offset box, the four time fields and their focus group share this id; their
  // events differ by type.
  static constexpr int OFFSET_ID = 168;
  static constexpr int OFFSET_DIRECTION_ID = 169;
  static constexpr int SPINNER_ID = 170;
  static constexpr const char* DEFAULT_FORMAT = "#HH:MM:SS-m#";
  // The largest offset the fields can show: 99:59:59 and 9 tenths.
  static constexpr long MAX_SHOWN_OFFSET = 99L * 3600000 + 59L * 60000 + 59L * 1000 + 900;

  TimeStampOptPanel(wxWindow* parent, AutoTimeStampOptPanel* autoTimeStampPanel);
  ~TimeStampOptPanel() override;

  // Appends an editor whose stamps follow format and offset changes (null is ignored).
  void addEditor(ZtRichTextCtrl* editor);

  // Shows the offset (no events) and stores it: "OFFSET_NEG", "OFFSET", "OFFSET_TIME".
  void setOffset(bool on, long time, bool negative) override;
  // Enables the four time fields, the direction and the spinner, and colours the
  // separators to match.
  void setOffsetSettingsEnabled(bool enabled);
  void setOffsetSeparatorsEnabled(bool enabled);
  // Puts the default format into the field and queues the field's text-enter, so the
  // default goes through the normal format change.
  void setDefaultTimeStamp();

  void onPreferenceEvent(wxString key, PreferenceEventType type) override;

  void onTimeStampChange(wxCommandEvent& event);
  void onOffsetChange(wxCommandEvent& event);
  void onOffsetFocusChange(wxChildFocusEvent& event);
  void onSpinner(wxCommandEvent& event);

  // The offset the controls show (fields read as numbers, clamped to their ranges).
  OffsetSettings shownOffset() const;

  ZtTextCtrl* getFormatField() const { return formatField; }
  ZtButton* getToStandardButton() const { return toStandardButton; }
  ZtCheckBox* getParaStartBox() const { return paraStartBox; }
  ZtCheckBox* getParaEndBox() const { return paraEndBox; }
  ZtCheckBox* getOffsetBox() const { return offsetBox; }
  DropDownCtrl* getOffsetDirection() const { return offsetDirection; }
  ZtNumberCtrl* getTenthsField() const { return tenthsField; }
  ZtNumberCtrl* getSecondsField() const { return secondsField; }
  ZtNumberCtrl* getMinutesField() const { return minutesField; }
  ZtNumberCtrl* getHoursField() const { return hoursField; }
  ZtSpinner* getSpinner() const { return spinner; }
  wxPanel* getSeparatorPanel(int index) const { return separatorPanels[index]; }
  ZtLabel* getSeparatorLabel(int index) const { return separatorLabels[index]; }

 private:
  void connectComponents();
  void registerForPreferenceEvents();
  void createKeyNavigation();
  void changeFormat();
  void showOffsetTime(long time);
  wxPanel* makeSeparator(int index, const wxString& text);
  std::vector<ZtRichTextCtrl*> liveEditors() const;

  AutoTimeStampOptPanel* autoTimeStampPanel;
  std::vector<wxWeakRef<ZtRichTextCtrl>> editors;
  ZtTextCtrl* formatField = nullptr;
  ZtButton* toStandardButton = nullptr;
  ZtCheckBox* paraStartBox = nullptr;
  ZtCheckBox* paraEndBox = nullptr;
  ZtCheckBox* offsetBox = nullptr;
  DropDownCtrl* offsetDirection = nullptr;
  ZtNumberCtrl* tenthsField = nullptr;
  ZtNumberCtrl* secondsField = nullptr;
  ZtNumberCtrl* minutesField = nullptr;
  ZtNumberCtrl* hoursField = nullptr;
  ZtLabel* separatorLabels[3] = {nullptr, nullptr, nullptr};
  wxPanel* separatorPanels[3] = {nullptr, nullptr, nullptr};
  ZtSpinner* spinner = nullptr;
  std::unique_ptr<FocusGroup> focusGroup;
};
