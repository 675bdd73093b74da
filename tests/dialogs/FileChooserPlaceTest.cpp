// The toolkit's file dialogs open over the window they were asked from, wherever that
// window stands, under each window manager.
#include "dialogs/FileChooser.h"
#include "support/GuiTestHelpers.h"
#include "support/PrivateDisplay.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>

namespace {

using zt::test::waitUntil;

class FileChooserPlace : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // GTK's dialog stores its settings through a session bus the test does not have.
    setenv("GSETTINGS_BACKEND", "memory", 1);
    ASSERT_TRUE(zt::test::startWindowManager());
  }

  void SetUp() override {
    // Away from the corner, and large enough that the dialog fits inside it.
    owner = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(140, 90), wxSize(1100, 880));
    panel = new wxPanel(owner);
    owner->Show();
    ASSERT_FALSE(zt::test::waitPlaced(owner).IsEmpty());
  }
  void TearDown() override { owner->Destroy(); }

  static wxPoint centreOf(const wxRect& r) { return r.GetPosition() + r.GetSize() / 2; }
  // The window's outer rectangle, frame included, as the X server has it now.
  static wxRect frameOf(GtkWidget* window) {
    GdkRectangle frame;
    gdk_window_get_frame_extents(gtk_widget_get_window(window), &frame);
    return wxRect(frame.x, frame.y, frame.width, frame.height);
  }

  // The toolkit's dialog that `ask` opens, a window of GTK's own (not one of the
  // toolkit's top-level windows): waits until its outer rectangle, frame included, stands
  // centred on the owner; gives the last rectangle seen, and cancels the dialog.
  wxRect centredDialog(const std::function<void()>& ask) {
    wxRect seen;
    wxTheApp->CallAfter([&] {
      GtkWidget* dialog = nullptr;
      waitUntil([&] {
        GList* windows = gtk_window_list_toplevels();
        for (GList* w = windows; w; w = w->next)
          if (GTK_IS_DIALOG(w->data) && gtk_widget_get_mapped(GTK_WIDGET(w->data)))
            dialog = GTK_WIDGET(w->data);
        g_list_free(windows);
        return dialog != nullptr;
      });
      if (!dialog) return;
      waitUntil([&] {
        seen = frameOf(dialog);
        ownerSeen = frameOf(owner->GetHandle());
        const wxPoint offset = centreOf(seen) - centreOf(ownerSeen);
        return std::abs(offset.x) <= 30 && std::abs(offset.y) <= 30;
      });
      gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
    });
    ask();
    return seen;
  }

  wxFrame* owner = nullptr;
  wxRect ownerSeen;
  wxPanel* panel = nullptr;
};

TEST_F(FileChooserPlace, TheFileDialogsOpenCentredOnTheirWindow) {
  FileChooser::Request request;
  request.parent = panel;  // a control inside the window, as the program asks
  request.folder = wxGetHomeDir();
  request.wildcard = "Text|*.txt";
  const std::pair<const char*, std::function<void()>> kinds[] = {
      {"save", [&] { FileChooser::get().chooseToSave(request); }},
      {"open", [&] { FileChooser::get().chooseToOpen(request); }},
      {"save again", [&] { FileChooser::get().chooseToSave(request); }},
      {"folder", [&] { FileChooser::get().chooseFolder(request); }},
  };
  for (const auto& [kind, ask] : kinds) {
    SCOPED_TRACE(kind);
    const wxRect dialog = centredDialog(ask);
    ASSERT_FALSE(dialog.IsEmpty()) << "no dialog shown";
    const wxRect& main = ownerSeen;
    const wxPoint offset = centreOf(dialog) - centreOf(main);
    EXPECT_TRUE(std::abs(offset.x) <= 30 && std::abs(offset.y) <= 30)
        << "dialog at " << dialog.x << "," << dialog.y << " " << dialog.width << "x"
        << dialog.height << ", its window at " << main.x << "," << main.y << " " << main.width
        << "x" << main.height;
  }
}

}  // namespace
