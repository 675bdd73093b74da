#include "controls/FramelessWindow.h"

#include <wx/toplevel.h>

namespace FramelessWindow {
namespace {

// The toolkit keeps the deferred first show in a protected member; a derived type may
// name it, and the member pointer applies to any top-level window.
struct DeferredShow : wxTopLevelWindow {
    static constexpr bool wxTopLevelWindowGTK::*flag = &DeferredShow::m_deferShow;
};

}  // namespace

void keepWholeSizeAsClientArea(wxTopLevelWindow* window)
{
    window->*DeferredShow::flag = false;
    window->m_decorSize = wxTopLevelWindow::DecorSize();
}

}  // namespace FramelessWindow
