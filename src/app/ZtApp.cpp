#include "app/ZtApp.h"

#include <wx/frame.h>

wxIMPLEMENT_APP_NO_MAIN(ZtApp);

bool ZtApp::OnInit() {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Zettora");
  frame->Show();
  SetTopWindow(frame);
  return true;
}
