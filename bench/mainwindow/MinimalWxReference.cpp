// The reference the start-up benchmark measures the program against: the smallest wx 3.2
// program that shows a frame holding one rich-text control.
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/richtext/richtextctrl.h>

class ReferenceApp : public wxApp {
 public:
  bool OnInit() override {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "reference", wxDefaultPosition, wxSize(1024, 720));
    new wxRichTextCtrl(frame, wxID_ANY);
    frame->Show();
    return true;
  }
};

wxIMPLEMENT_APP(ReferenceApp);
