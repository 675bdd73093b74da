/*
 * Builds a preferences page from child controls and keeps the controls, the stored preferences and
 * the stamps in the registered editors in step. The constructor fills the controls from mainPrefs
 * and only then binds their events. The paragraph boxes and the format go through
 * onTimeStampChange. The offset controls go through onOffsetChange, which hands the shown offset
 * to applyOffsetChange with small adapters for the editors and the dialogs. Both paths collect the
 * editors afresh through liveEditors, since one may have been destroyed in the meantime. mainPrefs
 * may be null: the controls then still work, but nothing is stored.
 */
#include "options/TimeStampOptPanel.h"

#include <algorithm>

#include <wx/log.h>

#include "controls/FocusGroup.h"
#include "controls/GuiUtils.h"
#include "controls/ZtButton.h"
#include "controls/ZtCheckBox.h"
#include "controls/ZtLabel.h"
#include "controls/ZtNumberCtrl.h"
#include "controls/ZtSpinner.h"
#include "controls/ZtTextCtrl.h"
#include "core/AppGlobals.h"
#include "core/MessageIds.h"
#include "core/PreferenceManager.h"
#include "core/UserQuestions.h"
#include "dialogs/DropDownCtrl.h"
#include "dialogs/MessageDlg.h"
#include "editor/ConvertTimeStampCommand.h"
#include "editor/RefreshTimestampOffsetCommand.h"
#include "editor/SharedUndoHistory.h"
#include "editor/ZtRichTextCtrl.h"
#include "options/AutoTimeStampOptPanel.h"
#include "timemodel/TimestampUtils.h"

namespace {

// The separators between the time fields are plain labels on panels, so their look for the enabled
// and disabled states is set by hand with these colours.
const wxColour SEPARATOR_TEXT(29, 29, 29);
const wxColour SEPARATOR_ENABLED(255, 255, 255);
const wxColour SEPARATOR_DISABLED(200, 200, 200);

wxString text(const char* key) { return MessageDlg::translate(key); }

// Without preferences the stored format reads as empty, and storedFlag below answers false.
wxString storedFormat() { return mainPrefs ? mainPrefs->GetPref("TIMESTAMP_FORMAT") : wxString(); }

bool storedFlag(const char* key) { return mainPrefs && mainPrefs->GetPrefBool(key); }

// Brings a number outside the field's range to the nearest limit: 75 in the minutes field (0 to
// 59) counts as 59.
int clampedNumber(const ZtNumberCtrl* field) {
  return std::clamp(field->getNumber(), field->getMin(), field->getMax());
}

// An editor as the offset decision sees it.
class EditorStamps : public StampedText {
 public:
  explicit EditorStamps(ZtRichTextCtrl* editor) : editor(editor) {}
  // The emptiness test comes first, so an empty editor counts as unstamped without being searched.
  bool existsTimeStamp() override { return !editor->isEmpty() && editor->existsTimeStamp(); }
  long getMinTimeStamp() override { return editor->getMinTimeStamp(); }

 private:
  // Not owned; the adapter lives only for the length of one onOffsetChange call.
  ZtRichTextCtrl* editor;
};

// The page's side of an offset change: the notice, the question and the command.
class PageOffsetUi : public OffsetChangeUi {
 public:
  PageOffsetUi(TimeStampOptPanel* page, const std::vector<ZtRichTextCtrl*>& editors)
      : page(page), editors(editors) {}
  void refuse() override { UserQuestions::get().notify(page, text("CAN_NOT_UPDATE_OFFSET")); }
  // Goes through setOffset, so the offset is stored as well as shown.
  void showOffset(const OffsetSettings& offset) override {
    page->setOffset(offset.on, offset.time, offset.negative);
  }
  bool askRefresh() override {
    // Only an explicit yes counts; any other answer leaves the stamps as they are.
    return UserQuestions::get().askYesNo(page, text("UPDATE_OFFSET")) == MESSAGE_ID_YES;
  }
  void refreshStamps(const OffsetSettings& from, const OffsetSettings& to) override {
    // The command gets both the old and the new offset, so it knows the state on either side of
    // the change. One command takes in all the editors, which makes a single entry in the history.
    auto* command = new RefreshTimestampOffsetCommand(from.on, from.time, from.negative, to.on,
                                                      to.time, to.negative, page);
    for (ZtRichTextCtrl* editor : editors) command->addEditor(editor);
    SharedUndoHistory::getInstance().submit(command, true);
  }

 private:
  TimeStampOptPanel* page;
  // A reference, not a copy: the vector must outlive this object. In onOffsetChange it is declared
  // before the object and so destroyed after it.
  const std::vector<ZtRichTextCtrl*>& editors;
};

}  // namespace

TimeStampOptPanel::TimeStampOptPanel(wxWindow* parent, AutoTimeStampOptPanel* autoTimeStampPanel)
    : OptionPanel(parent, wxID_ANY, wxString()), autoTimeStampPanel(autoTimeStampPanel) {
  setTitle(text("TIMESTAMP_PANEL_TITLE"));
  setInfoText(text("OPTION_INFO_TIMESTAMPS"));

  formatField = new ZtTextCtrl(this, FORMAT_FIELD_ID, storedFormat(), wxSize(-1, 24), *wxWHITE);
  toStandardButton = new ZtButton(this, TO_STANDARD_ID, wxDefaultPosition, wxSize(108, -1),
                                  text("TO_STANDARD"));
  // Both helper lambdas make children of this page, so the window hierarchy deletes them and the
  // members stay plain pointers.
  const auto box = [this](int id, const char* key) {
    return new ZtCheckBox(this, id, text(key), 0, static_cast<wxAlignment>(0));
  };
  paraStartBox = box(PARA_START_ID, "TIMESTAMP_PARA_START_LABEL");
  paraEndBox = box(PARA_END_ID, "TIMESTAMP_PARA_END_LABEL");
  paraStartBox->setChecked(storedFlag("TIMESTAMP_ON_PARASTART"));
  paraEndBox->setChecked(storedFlag("TIMESTAMP_ON_PARAEND"));
  offsetBox = box(OFFSET_ID, "TIMESTAMP_OFFSET_LABEL");

  wxArrayString directions;
  directions.Add(text("ADD"));
  directions.Add(text("SUBSTRACT"));
  // The initial text must be one of the translated entries in the list, because shownOffset later
  // tells the direction by comparing that text.
  offsetDirection = new DropDownCtrl(this, OFFSET_DIRECTION_ID,
                                     storedFlag("OFFSET_NEG") ? text("SUBSTRACT") : text("ADD"),
                                     directions, wxDefaultPosition, wxSize(108, 24));
  offsetBox->setChecked(storedFlag("OFFSET"));

  // The four fields share OFFSET_ID, so one binding can serve the whole group. The range set here
  // is also what clampedNumber clamps to, and hours alone keeps its left margin.
  const auto field = [this](int min, int max, bool margin) {
    auto* number = new ZtNumberCtrl(this, OFFSET_ID, 0, wxSize(18, 24));
    if (!margin) number->setLeftMargin(0);
    number->setNumberRange(min, max);
    return number;
  };
  tenthsField = field(0, 9, false);
  tenthsField->setFormat("%d");
  secondsField = field(0, 59, false);
  minutesField = field(0, 59, false);
  hoursField = field(0, 99, true);
  // Needs all four fields to exist, as it writes to each of them.
  showOffsetTime(mainPrefs ? mainPrefs->GetPrefLong("OFFSET_TIME") : 0);

  focusGroup = std::make_unique<FocusGroup>(this, OFFSET_ID);
  for (ZtNumberCtrl* member : {tenthsField, secondsField, minutesField, hoursField})
    focusGroup->add(member);
  // The spinner starts on the tenths, the same field onSpinner falls back to when no time field
  // has the focus.
  spinner = new ZtSpinner(this, SPINNER_ID, tenthsField);

  auto* timeBox = new wxBoxSizer(wxHORIZONTAL);
  // Only the hours field has a stretch factor, so it takes up the spare width while the others
  // keep their size.
  timeBox->Add(hoursField, 1, wxFIXED_MINSIZE);
  timeBox->Add(makeSeparator(0, ":"), 0, wxEXPAND);
  timeBox->Add(minutesField, 0, wxFIXED_MINSIZE);
  timeBox->Add(makeSeparator(1, ":"), 0, wxEXPAND);
  timeBox->Add(secondsField, 0, wxFIXED_MINSIZE);
  timeBox->Add(makeSeparator(2, "-"), 0, wxEXPAND);
  timeBox->Add(tenthsField, 0, wxFIXED_MINSIZE);
  timeBox->Add(spinner, 0, wxFIXED_MINSIZE);

  auto* offsetRow = new wxBoxSizer(wxHORIZONTAL);
  offsetRow->Add(timeBox, 1, wxEXPAND);
  offsetRow->Add(4, 4);
  offsetRow->Add(offsetDirection, 0, wxFIXED_MINSIZE);
  offsetDirection->Layout();

  auto* formatRow = new wxBoxSizer(wxHORIZONTAL);
  formatRow->Add(formatField, 1, wxEXPAND);
  formatRow->Add(4, 4);
  formatRow->Add(toStandardButton, 0, 0);

  wxBoxSizer* content = getContentSizer();
  content->Add(paraStartBox, 0, wxEXPAND);
  content->Add(7, 7);
  content->Add(paraEndBox, 0, wxEXPAND);
  content->Add(7, 7);
  content->Add(offsetBox, 0, wxEXPAND);
  content->Add(7, 7);
  content->Add(offsetRow, 0, wxEXPAND | wxLEFT, 20);
  content->Add(14, 14);
  content->Add(new ZtLabel(this, text("TIMESTAMP_FORMAT_LABEL"), wxDefaultSize, false, 0), 0,
               wxEXPAND | wxLEFT, 20);
  content->Add(7, 7);
  content->Add(formatRow, 0, wxEXPAND | wxLEFT, 20);

  // Comes after the controls have their initial values, so that filling them cannot reach the
  // handlers and be taken for a change by the user.
  connectComponents();
  // Relies on the makeSeparator calls above: the separator arrays it walks through hold null until
  // then.
  setOffsetSettingsEnabled(offsetBox->isChecked());
  registerForPreferenceEvents();
  createKeyNavigation();
  Fit();
}

TimeStampOptPanel::~TimeStampOptPanel() {
  // Preferences hold a pointer to this page as an observer, which would dangle if it were not
  // withdrawn here.
  if (mainPrefs) mainPrefs->deregisterObserver(this);
  // Released while the fields it refers to still exist; the child windows go later, in the base
  // class destructor.
  focusGroup.reset();
  editors.clear();
}

// Builds a panel with a centred label and files both under `index` (0 to 2), where
// setOffsetSeparatorsEnabled finds them for recolouring.
wxPanel* TimeStampOptPanel::makeSeparator(int index, const wxString& label) {
  auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
  auto* separator = new ZtLabel(panel, label, wxDefaultSize, false, 0);
  separator->SetForegroundColour(SEPARATOR_TEXT);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  // Equal stretch spacers above and below keep the label vertically centred when the row gives the
  // panel more height.
  sizer->Add(0, 0, 1);
  sizer->Add(separator, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 1);
  sizer->Add(0, 0, 1);
  panel->SetSizerAndFit(sizer);
  separatorLabels[index] = separator;
  separatorPanels[index] = panel;
  return panel;
}

void TimeStampOptPanel::connectComponents() {
  Bind(wxEVT_TEXT_ENTER, &TimeStampOptPanel::onTimeStampChange, this, FORMAT_FIELD_ID);
  Bind(wxEVT_BUTTON, &TimeStampOptPanel::onTimeStampChange, this, TO_STANDARD_ID);
  Bind(wxEVT_CHECKBOX, &TimeStampOptPanel::onTimeStampChange, this, PARA_START_ID);
  Bind(wxEVT_CHECKBOX, &TimeStampOptPanel::onTimeStampChange, this, PARA_END_ID);
  // The box and the focus group share an id and are told apart by event type. The group's event
  // means that the focus has left the time fields as a whole, so moving from hours to minutes does
  // not yet apply a half-entered offset.
  Bind(wxEVT_CHECKBOX, &TimeStampOptPanel::onOffsetChange, this, OFFSET_ID);
  Bind(wxEVT_TEXT_ENTER, &TimeStampOptPanel::onOffsetChange, this, OFFSET_DIRECTION_ID);
  Bind(FOCUSGROUP_LOST_FOCUS, &TimeStampOptPanel::onOffsetChange, this, OFFSET_ID);
  Bind(wxEVT_TEXT, &TimeStampOptPanel::onOffsetChange, this, OFFSET_DIRECTION_ID);
  // Bound on the spinner itself, after its own stepping handler, so this runs first:
  // the field the spinner steps is settled before it steps.
  spinner->Bind(wxEVT_BUTTON, &TimeStampOptPanel::onSpinner, this, ZtSpinner::UP_ID);
  spinner->Bind(wxEVT_BUTTON, &TimeStampOptPanel::onSpinner, this, ZtSpinner::DOWN_ID);
  // Focus events do not travel up to the page; the child-focus event of each field does.
  for (ZtNumberCtrl* field : {hoursField, minutesField, secondsField, tenthsField})
    field->Bind(wxEVT_CHILD_FOCUS, &TimeStampOptPanel::onOffsetFocusChange, this);
}

void TimeStampOptPanel::registerForPreferenceEvents() {
  // Only the format and the two paragraph flags are observed. The offset keys are not, so a change
  // of offset from elsewhere has to come through setOffset to show up here.
  if (!mainPrefs) return;
  for (const char* key : {"TIMESTAMP_FORMAT", "TIMESTAMP_ON_PARASTART", "TIMESTAMP_ON_PARAEND"})
    mainPrefs->registerObserver(this, key, false);
}

// Registers the controls in their order on the page, from top to bottom. For the composite
// controls it is the inner text field that is registered.
void TimeStampOptPanel::createKeyNavigation() {
  addKeyNavable(paraStartBox);
  addKeyNavable(paraEndBox);
  addKeyNavable(offsetBox);
  for (ZtNumberCtrl* field : {hoursField, minutesField, secondsField, tenthsField})
    addWindowToKeyNavigation(field->getTextField());
  addWindowToKeyNavigation(offsetDirection->getTextCtrl()->getTextField());
  addWindowToKeyNavigation(formatField->getTextField());
  addWindowToKeyNavigation(toStandardButton);
}

void TimeStampOptPanel::addEditor(ZtRichTextCtrl* editor) {
  if (editor) editors.emplace_back(editor);
}

// Leaves out editors that have been destroyed, whose weak references have turned null. The raw
// pointers returned are not guarded, so callers fetch a new list for each change and do not keep
// it.
std::vector<ZtRichTextCtrl*> TimeStampOptPanel::liveEditors() const {
  std::vector<ZtRichTextCtrl*> live;
  for (const wxWeakRef<ZtRichTextCtrl>& editor : editors)
    if (editor) live.push_back(editor.get());
  return live;
}

// ---- offset ----

void TimeStampOptPanel::showOffsetTime(long time) {
  // A hand-edited setting beyond what the fields can hold is shown at their limits.
  time = std::clamp(time, 0L, MAX_SHOWN_OFFSET);
  // Splits milliseconds into fields: 3723400 gives 4 tenths, 3 seconds, 2 minutes and 1 hour.
  // Hours need no modulo, because the clamp above already keeps them at 99 or less. Anything below
  // a tenth is cut off, not rounded.
  tenthsField->setNumber(static_cast<int>((time % 1000) / 100));
  secondsField->setNumber(static_cast<int>((time / 1000) % 60));
  minutesField->setNumber(static_cast<int>((time / 60000) % 60));
  hoursField->setNumber(static_cast<int>(time / 3600000));
}

OffsetSettings TimeStampOptPanel::shownOffset() const {
  OffsetSettings offset;
  offset.on = offsetBox->isChecked();
  // The direction is known only by its translated text, so this must use the same key as the list
  // entries.
  offset.negative = offsetDirection->GetValue() == text("SUBSTRACT");
  // The reverse of showOffsetTime: 1 h, 2 min, 3 s and 4 tenths give 3723400. The result is always
  // a multiple of 100 ms, so a stored 1250 is shown, and read back, as 1200.
  offset.time = clampedNumber(hoursField) * 3600000L + clampedNumber(minutesField) * 60000L +
                clampedNumber(secondsField) * 1000L + clampedNumber(tenthsField) * 100L;
  return offset;
}

// The box and the direction are set first because the stored values are read back from them. The
// time is stored exactly as passed in, while the fields show it clamped and cut to tenths.
void TimeStampOptPanel::setOffset(bool on, long time, bool negative) {
  offsetBox->setChecked(on);
  setOffsetSettingsEnabled(on);
  offsetDirection->SetSelection(negative ? text("SUBSTRACT") : text("ADD"));
  if (mainPrefs) {
    OffsetSettings offset;
    offset.on = offsetBox->isChecked();
    offset.time = time;
    offset.negative = offsetDirection->GetValue() == text("SUBSTRACT");
    offset.store(*mainPrefs);
  }
  showOffsetTime(time);
}

void TimeStampOptPanel::setOffsetSettingsEnabled(bool enabled) {
  for (ZtNumberCtrl* field : {tenthsField, secondsField, minutesField, hoursField})
    field->Enable(enabled);
  offsetDirection->Enable(enabled);
  spinner->Enable(enabled);
  setOffsetSeparatorsEnabled(enabled);
}

// The text colour is the same in both states; only the panel background tells them apart.
void TimeStampOptPanel::setOffsetSeparatorsEnabled(bool enabled) {
  for (int i = 0; i < 3; ++i) {
    separatorLabels[i]->SetForegroundColour(SEPARATOR_TEXT);
    separatorPanels[i]->SetBackgroundColour(enabled ? SEPARATOR_ENABLED : SEPARATOR_DISABLED);
    separatorPanels[i]->Refresh();
  }
  GuiUtils::ReLayoutParent(this, 2);
}

void TimeStampOptPanel::onOffsetChange(wxCommandEvent&) {
  // Done before the check for preferences, so the fields follow the box even when nothing can be
  // stored.
  setOffsetSettingsEnabled(offsetBox->isChecked());
  if (!mainPrefs) return;
  const std::vector<ZtRichTextCtrl*> live = liveEditors();
  // Filled completely before the addresses are taken below. Adding to this vector afterwards could
  // move its elements and leave the pointers in `sources` dangling.
  std::vector<EditorStamps> stamps(live.begin(), live.end());
  std::vector<StampedText*> sources;
  for (EditorStamps& editor : stamps) sources.push_back(&editor);
  PageOffsetUi ui(this, live);
  // The preferences still hold the previous offset here, while shownOffset gives the one now on
  // the controls.
  applyOffsetChange(*mainPrefs, shownOffset(), sources, ui);
}

// Points the spinner at the time field that has just gained the focus. The focused window is
// usually the text control inside a field, hence the test for a child. If no field matches, the
// spinner keeps its last target.
void TimeStampOptPanel::onOffsetFocusChange(wxChildFocusEvent& event) {
  wxWindow* focused = wxWindow::FindFocus();
  for (ZtNumberCtrl* field : {hoursField, minutesField, secondsField, tenthsField}) {
    if (GuiUtils::isChildOf(field, focused)) {
      spinner->setInputCtrl(field);
      break;
    }
  }
  event.Skip();
}

void TimeStampOptPanel::onSpinner(wxCommandEvent& event) {
  wxWindow* focused = wxWindow::FindFocus();
  bool inField = false;
  for (ZtNumberCtrl* field : {hoursField, minutesField, secondsField, tenthsField})
    inField = inField || GuiUtils::isChildOf(field, focused);
  // When the arrows are used with the focus outside the time fields, the tenths become the target,
  // whichever field was stepped before.
  if (!inField) {
    tenthsField->setFocus(false);
    spinner->setInputCtrl(tenthsField);
  }
  // Needed for the step itself: without Skip the event would end here and the spinner's own
  // handler would not run.
  event.Skip();
}

// ---- stamps at paragraph ends, format ----

void TimeStampOptPanel::onTimeStampChange(wxCommandEvent& event) {
  switch (event.GetId()) {
    case PARA_START_ID:
    case PARA_END_ID:
      if (mainPrefs) {
        // The clicked box is picked by the same id as the preference key, so the two always belong
        // together.
        ZtCheckBox* clicked = event.GetId() == PARA_START_ID ? paraStartBox : paraEndBox;
        mainPrefs->ChangePref(event.GetId() == PARA_START_ID ? "TIMESTAMP_ON_PARASTART"
                                                             : "TIMESTAMP_ON_PARAEND",
                              clicked->isChecked());
      }
      if (autoTimeStampPanel)
        autoTimeStampPanel->setTimestampButtonEnabled(paraStartBox->isChecked() ||
                                                      paraEndBox->isChecked());
      break;
    case TO_STANDARD_ID:
      setDefaultTimeStamp();
      break;
    case FORMAT_FIELD_ID:
      changeFormat();
      break;
    default:
      break;
  }
}

void TimeStampOptPanel::setDefaultTimeStamp() {
  formatField->setValue(DEFAULT_FORMAT);
  // QueueEvent takes ownership of the event and delivers it later from the event loop. It then
  // arrives through the FORMAT_FIELD_ID binding and ends in changeFormat, just as if the user had
  // pressed Enter.
  GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_TEXT_ENTER, FORMAT_FIELD_ID));
}

void TimeStampOptPanel::changeFormat() {
  wxLogInfo("TIMESTAMP FORMAT CHANGED");
  const wxString format = formatField->GetValue();
  wxLogInfo("TIMESTAMP FORMAT CHECK-EQ");
  if (!mainPrefs) return;
  const wxString oldFormat = storedFormat();
  // Pressing Enter on an unchanged format ends here, so it brings up no question and adds no
  // command.
  if (format == oldFormat) return;
  if (format.empty() || !isGoodTimestampFormat(format)) {
    // The field goes back to the stored format before the notice appears, so a rejected entry does
    // not stay visible behind it.
    formatField->setValue(oldFormat);
    UserQuestions::get().notify(this, text("TIMESTAMP_FORMAT_MUST_BE_MEANINGFUL"));
    return;
  }
  wxLogInfo("TIMESTAMP FORMAT QUESTION_DLG");

  // Asked while the old format is still stored: the stamps are those of the old format.
  const std::vector<ZtRichTextCtrl*> live = liveEditors();
  bool anyStamp = false;
  for (ZtRichTextCtrl* editor : live)
    anyStamp = anyStamp || (!editor->isEmpty() && editor->existsTimeStamp());
  // The new format is in force while the question shows.
  mainPrefs->ChangePref("TIMESTAMP_FORMAT", format);
  if (!anyStamp) return;
  // After a no the new format stays stored and the existing stamps keep their old form.
  if (UserQuestions::get().askYesNo(this, text("UPDATE_TIMESTAMPS")) != MESSAGE_ID_YES) return;
  // Carries both formats: the old one to recognise the existing stamps, the new one to write them.
  auto* command = new ConvertTimeStampCommand(oldFormat, format);
  for (ZtRichTextCtrl* editor : live) command->addEditor(editor);
  SharedUndoHistory::getInstance().submit(command, true);
}

void TimeStampOptPanel::onPreferenceEvent(wxString key, PreferenceEventType) {
  // Both boxes are refreshed whatever the key; the format field only for its own key, and only
  // when its text differs from the stored value.
  updateCheckBox("TIMESTAMP_ON_PARASTART", paraStartBox);
  updateCheckBox("TIMESTAMP_ON_PARAEND", paraEndBox);
  if (key == "TIMESTAMP_FORMAT") {
    const wxString stored = storedFormat();
    if (formatField->GetValue() != stored) formatField->setValue(stored);
  }
}
