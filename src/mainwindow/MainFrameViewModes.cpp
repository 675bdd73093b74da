// MainFrame: the view modes (normal window, full screen without distractions, full
// screen), the static page width with the minimum size it brings, the side bar's
// visibility with its button, and keeping the transcript's top line across a layout
// change. Full screen and maximising are asynchronous under GTK and up to the window
// manager, so every decision here goes by curViewMode, never by the toolkit's state read
// right after a request.
#include "mainwindow/MainFrame.h"
#include "mainwindow/UiText.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/time.h>

#include <gtk/gtk.h>
#include <optional>

#include "controls/BitmapButton.h"
#include "controls/GuiUtils.h"
#include "controls/ScrollBar.h"
#include "controls/ZtInvisibleSplitter.h"
#include "core/AppGlobals.h"
#include "core/Fonts.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "core/TextConversions.h"
#include "editor/PaintingSteps.h"
#include "editor/SearchBar.h"
#include "editor/TextPanel.h"
#include "editor/ZtRichTextCaret.h"
#include "mainwindow/MinimumSize.h"
#include "media/MediaDlg.h"
#include "mainwindow/ViewModeCycle.h"
#include "options/HidingBar.h"

namespace {
// The scroll position is put back once the editor has not changed size for this long.
constexpr int SCROLL_RESTORE_DELAY_MS = 60;
// How long a full-screen change may take the window manager before the restore stops
// waiting for the window's new size.
constexpr long WINDOW_MANAGER_PATIENCE_MS = 3000;

struct ScrollBarLook {
  wxColour picker;
  wxColour background;
  bool alwaysVisible;
};
const ScrollBarLook DISTRACTION_FREE_BAR{wxColour(163, 163, 163), wxColour(60, 60, 60), false};
const ScrollBarLook NORMAL_BAR{wxColour(202, 202, 202), wxColour(237, 237, 237), true};
}  // namespace

void MainFrame::toggleViewMode(bool reset) {
  const ViewModeCycle::Step step = ViewModeCycle::next(curViewMode, reset);
  // Taken before anything moves: the text position of the top line and the pixels into it.
  // The static page width draws the text at another zoom after the change; and GTK
  // scrolls a reparented editor back to the top, so the line is kept by hand either way.
  savedScrollPos = textPanel->getLocialScrollPos(savedScrollOffset);

  const bool wasFullScreen = curViewMode != ViewModeCycle::NORMAL;
  // From here until the window manager has resized the window back, its sizes are the
  // full screen's and not the normal window's, which closing stores.
  if (!wasFullScreen && step.fullScreen) maximisedBeforeFullScreen = IsMaximized();
  fullScreenRequested = step.fullScreen;
  if (wasFullScreen && !step.fullScreen) leavingFullScreen = true;
  ShowFullScreen(step.fullScreen, wxFULLSCREEN_ALL);
  if (mediaDlg) mediaDlg->followFullScreen(step.fullScreen);
  setDistractionFreeMode(step.distractionFree);
  if (step.storesMode) curViewMode = step.mode;

  scrollRestorePending = true;
  awaitingWindowResize = wasFullScreen != step.fullScreen;
  scrollRestoreStartMs = wxGetLocalTimeMillis().GetValue();
  scrollTimer.StartOnce(SCROLL_RESTORE_DELAY_MS);
}

void MainFrame::setDistractionFreeMode(bool on) {
  // Nothing to do when the requested layout is in place.
  if (normalViewPanel->IsShown() != on) return;
  normalViewPanel->Show(!on);
  distractionFreePanel->Show(on);

  wxWindow* parent = on ? static_cast<wxWindow*>(distractionFreePanel) : leftPanel;
  for (wxWindow* moved : {static_cast<wxWindow*>(searchBar), static_cast<wxWindow*>(textScrollBar),
                          static_cast<wxWindow*>(textPanel)}) {
    moved->Reparent(parent);
    // The toolkit hides a window it moves into a shown parent until it is next idle, and
    // the keys typed before then would go to the hidden editor and be lost.
    if (moved->IsShown()) gtk_widget_show(static_cast<GtkWidget*>(moved->GetHandle()));
  }

  const ScrollBarLook& look = on ? DISTRACTION_FREE_BAR : NORMAL_BAR;
  textScrollBar->setPickerClr(look.picker);
  textScrollBar->SetBackgroundColour(look.background);
  textScrollBar->setAllwaysVisible(look.alwaysVisible);

  if (on) {
    leftGridSizer->Detach(editorSizer);
    // 59 of 99 parts of the width, between the two spacers of 20, 70 pixels free above
    // and below.
    distractionFreeSizer->Insert(1, editorSizer, 59, wxEXPAND | wxTOP | wxBOTTOM, 70);
  } else {
    distractionFreeSizer->Detach(editorSizer);
    leftGridSizer->Add(editorSizer, editorCellPos, wxGBSpan(1, 1), wxEXPAND);
  }

  textPanel->setDark(on);
  giveEditorFocusAndCaret();
  // Top down, each panel at its final size, so that the editor gets its new size once:
  // laid out from the editor's parent up, it first got the stale size of the panel that
  // was hidden, and every new width lays a long transcript out anew.
  mainPanel->Layout();
  if (on) {
    distractionFreePanel->Layout();
  } else {
    normalViewPanel->Layout();
    leftPanel->Layout();
  }
  mainPanel->Refresh();
}

void MainFrame::giveEditorFocusAndCaret() {
  // GTK drops the focus of a reparented widget and the caret with it.
  textPanel->SetFocus();
  if (ZtRichTextCaret* caret = textPanel->getZtCaret()) {
    caret->setHiddenByScroll(false);
    textPanel->PositionCaret();
    if (!caret->IsVisible()) caret->Show();
  }
}

void MainFrame::setFullScreen(bool on) {
  if (fullScreenRequested && !on) leavingFullScreen = true;
  fullScreenRequested = on;
  ShowFullScreen(on, wxFULLSCREEN_ALL);
  if (mediaDlg) mediaDlg->followFullScreen(on);
}

void MainFrame::onEditorSize(wxSizeEvent& event) {
  event.Skip();
  // While the window manager is still resizing, each new size postpones the restore, so
  // that it never runs against a layout about to be replaced.
  if (scrollRestorePending) scrollTimer.StartOnce(SCROLL_RESTORE_DELAY_MS);
}

void MainFrame::onTimer(wxTimerEvent&) {
  if (!scrollRestorePending || !textPanel) return;
  const long waited = static_cast<long>(wxGetLocalTimeMillis().GetValue() - scrollRestoreStartMs);
  // The window manager has yet to resize the window, or a large text is not yet laid out
  // in full: its lines are not final, so look again.
  if ((awaitingWindowResize || textPanel->GetFullLayoutRequired()) &&
      waited < WINDOW_MANAGER_PATIENCE_MS) {
    scrollTimer.StartOnce(SCROLL_RESTORE_DELAY_MS);
    return;
  }
  // The idle full layout only marks the text for the next paint: its lines are laid out
  // here if that paint has not come yet.
  if (textPanel->GetBuffer().IsDirty()) textPanel->LayoutContent();
  textPanel->scrollToLogicalPos(savedScrollPos, savedScrollOffset);
  scrollRestorePending = false;
  awaitingWindowResize = false;
}

void MainFrame::setStaticPageWidthMode(bool on) {
  zoomInButton->setEnabled(!on);
  zoomOutButton->setEnabled(!on);
  // Switching off keeps the font: the user may have grown used to it.
  if (on && mainPrefs)
    mainPrefs->ChangePref(TEXTPANEL_BASIC_FONT, fontToText(Fonts::STANDARD_MONO_FONT));
  // The window takes its new minimum first: the editor then fits its zoom to the width it
  // keeps, instead of once before and again after the window has grown (each fitting a
  // walk over the whole text).
  // On a long transcript each step walks the text: the windows paint between them, and
  // keys typed meanwhile wait and go in after the switch, in order.
  std::optional<PaintingSteps> steps;
  if (initialized && textPanel->isLongText()) steps.emplace(textPanel, uiText("STATIC_PAGE_WIDTH"));
  if (on) {
    calcAndSetMinSize();
    if (steps) steps->paintNow();
  }
  textPanel->setStaticWidthMode(on);
  memoCtrl->setStaticWidthMode(on);
  if (!on) calcAndSetMinSize();
}

void MainFrame::calcAndSetMinSize() {
  const bool on = mainPrefs && mainPrefs->GetPrefInt(STATIC_PAGE_WIDTH) == 1;
  const MinimumSize::Result sizes =
      MinimumSize::compute(on, on && textPanel ? textPanel->GetMinSize().x : 0);
  SetMinSize(sizes.window);
  if (mainSplitter) mainSplitter->setLeftMinSize(sizes.splitterLeft, false);
}

void MainFrame::enablePreferencesPane(bool show) {
  if (hidingBar->IsShown() == show) return;
  hidingBar->Show(show);
  leftPanel->Layout();
  leftGridSizer->Layout();
  if (initialized) storeSideBarState();
}

void MainFrame::onShowEvent(wxShowEvent& event) {
  event.Skip();
  if (event.GetId() != hidingBar->GetId()) return;
  const bool shown = hidingBar->IsShown();
  // However the bar was opened or closed (its own close button included), the setting
  // follows at once, so a crash does not bring back a bar the user had closed.
  if (initialized) storeSideBarState();
  showPreferencesButton->setSelected(shown);
  showPreferencesButton->SetToolTip(
      uiText(shown ? "TOOLTIP_HIDE_PREFERENCES" : "TOOLTIP_SHOW_PREFERENCES"));
  // A bar hidden with the focus inside leaves GTK's focus on a hidden widget, and no key
  // reaches the program (hotkeys included) until the user clicks somewhere: the editor
  // the user last typed in takes it.
  wxWindow* focused = wxWindow::FindFocus();
  if (!shown && (!focused || focused == hidingBar || GuiUtils::isChildOf(hidingBar, focused))) {
    wxWindow* editor = getLastFocusedEditor();
    if (!editor) editor = textPanel;
    if (editor) editor->SetFocus();
  }
}
