// A shown frame filled by one transcript panel at zoom step 0 with an empty text: what the
// panel tests start from; with the window's own scroll bar beside it where asked. The test
// destroys the frame.
#pragma once

#include "controls/ScrollBar.h"
#include "editor/TextPanel.h"
#include "support/GuiTestHelpers.h"

#include <wx/frame.h>
#include <wx/sizer.h>

namespace zt::test {

inline TextPanel* showFreshTextPanel(wxFrame*& frame, const char* title, const wxSize& size,
                                     bool withScrollBar = false) {
  frame = new wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, size);
  ScrollBar* scrollBar = nullptr;
  if (withScrollBar) {
    scrollBar = new ScrollBar(frame, wxID_ANY);
    scrollBar->setWidth(16, 16);
  }
  auto* panel = new TextPanel(frame, nullptr, scrollBar);
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(panel, 1, wxEXPAND);
  if (scrollBar) {
    scrollBar->setScrollObject(panel, true);
    sizer->Add(scrollBar, 0, wxEXPAND);
  }
  frame->SetSizer(sizer);
  showAndWait(frame);
  panel->setZoomLevel(0);
  panel->newText();
  return panel;
}

}  // namespace zt::test
