// A shown frame filled by one transcript panel at zoom step 0 with an empty text: what the
// panel tests start from. The test destroys the frame.
#pragma once

#include "editor/TextPanel.h"
#include "support/GuiTestHelpers.h"

#include <wx/frame.h>
#include <wx/sizer.h>

namespace zt::test {

inline TextPanel* showFreshTextPanel(wxFrame*& frame, const char* title, const wxSize& size) {
  frame = new wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, size);
  auto* panel = new TextPanel(frame, nullptr, nullptr);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(panel, 1, wxEXPAND);
  frame->SetSizer(sizer);
  showAndWait(frame);
  panel->setZoomLevel(0);
  panel->newText();
  return panel;
}

}  // namespace zt::test
