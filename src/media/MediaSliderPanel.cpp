/*
 * Builds the control strip and passes work between its children. Media events reach the slider and
 * the waveform directly once connect has bound them, whereas the time labels and the play/pause
 * button change only when their setters are called. Zoom requests go to the waveform first, then
 * the slider is repainted and the zoom buttons are enabled or disabled to match.
 */
#include "media/MediaSliderPanel.h"

#include "controls/BitmapButton.h"
#include "controls/ZtLabel.h"
#include "core/Fonts.h"
#include "input/KeyUtils.h"
#include "media/MediaButtonBitmaps.h"
#include "media/MediaEvents.h"
#include "media/MediaSlider.h"
#include "media/Waveform.h"
#include "media/WaveformColumns.h"

#include <wx/sizer.h>

using mediabuttons::Shade;

MediaSliderPanel::MediaSliderPanel(wxPanel* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER) {
  if (parent) SetBackgroundColour(parent->GetBackgroundColour());
  // The waveform view is the first child, so it is destroyed before the slider that
  // listens to it.
  waveform = new Waveform(this, WAVEFORM_ID, wxDefaultPosition, wxSize(-1, 83));

  zoomInButton = new BitmapButton(this, WAVE_ZOOM_IN_BUTTON_ID, wxDefaultPosition, wxDefaultSize,
                                  mediabuttons::zoomIn(Shade::Normal),
                                  mediabuttons::zoomIn(Shade::Highlight), false, false);
  zoomOutButton = new BitmapButton(this, WAVE_ZOOM_OUT_BUTTON_ID, wxDefaultPosition,
                                   wxDefaultSize, mediabuttons::zoomOut(Shade::Normal),
                                   mediabuttons::zoomOut(Shade::Highlight), false, false);
  zoomInDisabled.reset(mediabuttons::zoomIn(Shade::Disabled));
  zoomOutDisabled.reset(mediabuttons::zoomOut(Shade::Disabled));
  zoomInButton->setDisabledBitmap(zoomInDisabled.get());
  zoomOutButton->setDisabledBitmap(zoomOutDisabled.get());
  zoomInButton->SetBackgroundColour(GetBackgroundColour());
  zoomOutButton->SetBackgroundColour(GetBackgroundColour());

  mediaSlider = new MediaSlider(this, MEDIA_SLIDER_ID);
  // Needs the waveform to exist already; from here on its selection caps the slider and its
  // displayed range is drawn on the track.
  mediaSlider->connectWaveform(waveform);

  rewindButton = new BitmapButton(this, MEDIA_REWIND_BUTTON_ID, wxDefaultPosition, wxDefaultSize,
                                  mediabuttons::rewind(false), mediabuttons::rewind(true), false,
                                  true);
  forwardButton = new BitmapButton(this, MEDIA_FORWARD_BUTTON_ID, wxDefaultPosition,
                                   wxDefaultSize, mediabuttons::forward(false),
                                   mediabuttons::forward(true), false, true);

  const wxString zero = Waveform::mediaTimeText(0);
  startTimeLabel = new ZtLabel(this, zero, wxDefaultSize, false);
  curTimeLabel = new ZtLabel(this, zero, wxDefaultSize, false);
  endTimeLabel = new ZtLabel(this, zero, wxDefaultSize, false);
  // Without a usable large font the label keeps its default one.
  if (Fonts::HUGE_FONT.IsOk()) curTimeLabel->SetFont(Fonts::HUGE_FONT);

  playPauseButton = new BitmapButton(this, MEDIA_PLAY_PAUSE_BUTTON_ID, wxDefaultPosition,
                                     wxDefaultSize, mediabuttons::playPause(false),
                                     mediabuttons::playPause(true), true, false);
  playPauseButton->SetBackgroundColour(wxColour(237, 237, 237));

  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* rowA = new wxBoxSizer(wxHORIZONTAL);
  // The border counts as part of the centred item, so the button itself sits 9 px above the middle
  // of the row.
  rowA->Add(playPauseButton, 0, wxALIGN_CENTER_VERTICAL | wxBOTTOM, 18);
  rowA->Add(waveform, 1, wxEXPAND, 0);
  column->Add(rowA, 0, wxEXPAND, 0);
  column->Add(12, 12, 0);
  auto* rowB = new wxBoxSizer(wxHORIZONTAL);
  rowB->Add(rewindButton, 0);
  rowB->Add(forwardButton, 0);
  // The only item in this row with a proportion, so the slider takes all the width the buttons and
  // gaps leave.
  rowB->Add(mediaSlider, 1, wxEXPAND, 0);
  rowB->Add(8, 8, 0);
  rowB->Add(zoomInButton, 0);
  rowB->Add(2, 2, 0);
  rowB->Add(zoomOutButton, 0);
  rowB->Add(1, 1, 0);
  column->Add(rowB, 0, wxEXPAND, 0);
  auto* rowC = new wxBoxSizer(wxHORIZONTAL);
  rowC->Add(startTimeLabel, 0);
  // Two equal spacers share the free width, so the current time is exactly centred only while the
  // outer labels are equally wide.
  rowC->AddStretchSpacer(1);
  rowC->Add(curTimeLabel, 0);
  rowC->AddStretchSpacer(1);
  rowC->Add(endTimeLabel, 0);
  column->Add(rowC, 0, wxEXPAND, 0);
  column->Add(4, 4, 0);
  SetSizer(column);
}

// The bitmap members are destroyed right after this body, but wxPanel's base destructor, which
// would otherwise delete the children, runs later still. The buttons therefore have to go here.
MediaSliderPanel::~MediaSliderPanel() {
  // The buttons hold the disabled pictures until they are gone.
  DestroyChildren();
}

void MediaSliderPanel::setCurTime(long ms) { curTimeLabel->SetLabel(Waveform::mediaTimeText(ms)); }

void MediaSliderPanel::setEndTime(long ms) { endTimeLabel->SetLabel(Waveform::mediaTimeText(ms)); }

// Rewrites all three labels, the start included, because the offset is part of the text for time 0
// too. Layout follows since the new texts may differ in width.
void MediaSliderPanel::refreshOffset(long curMs, long endMs) {
  startTimeLabel->SetLabel(Waveform::mediaTimeText(0));
  endTimeLabel->SetLabel(Waveform::mediaTimeText(endMs));
  curTimeLabel->SetLabel(Waveform::mediaTimeText(curMs));
  Layout();
  waveform->Refresh(false);
}

// Changes only the button's state; playback itself is not started here.
void MediaSliderPanel::setPlay() { playPauseButton->setSelected(true); }

void MediaSliderPanel::setPause() { playPauseButton->setSelected(false); }

void MediaSliderPanel::loadMedia(const wxString& path) { waveform->loadWaveform(path); }

// The hotkey texts are fetched at the time of the call, so a changed hotkey shows up only after
// calling this again.
void MediaSliderPanel::createToolTips() {
  rewindButton->SetToolTip(KeyUtils::getHotkeyToolTipLabel("REWIND_HOTKEY"));
  forwardButton->SetToolTip(KeyUtils::getHotkeyToolTipLabel("FORWARD_HOTKEY"));
  zoomInButton->SetToolTip(KeyUtils::getHotkeyToolTipLabel("WAVE_PLUS_KEY"));
  zoomOutButton->SetToolTip(KeyUtils::getHotkeyToolTipLabel("WAVE_MINUS_KEY"));
}

// The id filter keeps out the MEDIA_POS events the slider queues under its own id. Slider and
// waveform share event types on one handler, and wxWidgets calls the latest binding first, so the
// waveform's handlers must skip an event for the slider to get it. MEDIA_FAKE_POS moves the
// waveform only. The handler must not be null.
void MediaSliderPanel::connect(wxEvtHandler* handler) {
  handler->Bind(MEDIA_LENGTH, &MediaSlider::onMediaLengthChange, mediaSlider, MEDIA_EVENT_ID);
  handler->Bind(MEDIA_POS, &MediaSlider::onMediaPosChange, mediaSlider, MEDIA_EVENT_ID);
  handler->Bind(MEDIA_LENGTH, &Waveform::onMediaLengthChange, waveform, MEDIA_EVENT_ID);
  handler->Bind(MEDIA_POS, &Waveform::onMediaPosChange, waveform, MEDIA_EVENT_ID);
  handler->Bind(MEDIA_FAKE_POS, &Waveform::onMediaPosChange, waveform, MEDIA_EVENT_ID);
}

std::pair<long, long> MediaSliderPanel::getSelectionRange() const {
  return {waveform->getSelStart(), waveform->getSelEnd()};
}

// Both ends count as inside: with a selection of 2000..5000, time 5000 keeps it and 5001 clears
// it. An end of -1 means there is no selection.
void MediaSliderPanel::deselectIfTimeNotIn(int ms) {
  const long start = waveform->getSelStart(), end = waveform->getSelEnd();
  if (start == -1 || end == -1) return;
  if (ms < start || ms > end) waveform->deselect();
}

void MediaSliderPanel::zoomIn() {
  waveform->zoomIn();
  // The slider draws the waveform's displayed time range, which zooming changes, so it is
  // repainted after the waveform has zoomed.
  mediaSlider->Refresh(false);
  updateZoomButtons();
}

void MediaSliderPanel::zoomOut() {
  waveform->zoomOut();
  mediaSlider->Refresh(false);
  updateZoomButtons();
}

// Compares for equality, so it relies on the zoom landing exactly on its limits and not passing
// them.
void MediaSliderPanel::updateZoomButtons() {
  zoomOutButton->setEnabled(waveform->getZoom() != wavecolumns::MIN_ZOOM);
  zoomInButton->setEnabled(waveform->getZoom() != wavecolumns::MAX_ZOOM);
}
