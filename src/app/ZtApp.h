// The one application object: start-up, shutdown and the global input filter.
#pragma once
#include <wx/app.h>

class ZtApp : public wxApp {
 public:
  bool OnInit() override;
};

wxDECLARE_APP(ZtApp);
