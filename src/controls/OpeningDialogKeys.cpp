/*
 * Keeps weak references to dialogs that are about to open and redirects keys to the newest one
 * shown. A dialog enters the list through expect and leaves it in onActivate, while handOver
 * re-sends the GTK event now being handled to the dialog found by opening.
 */
#include "controls/OpeningDialogKeys.h"

#include <algorithm>
#include <gtk/gtk.h>
#include <vector>
#include <wx/toplevel.h>
#include <wx/weakref.h>

namespace {

// Newest last. A dialog leaves the list when it is first active; a hidden or destroyed one
// is passed over.
std::vector<wxWeakRef<wxTopLevelWindow>> expected;
// A count rather than a flag, so with two StartUp objects alive the end of one leaves 1 and the
// start-up still holds.
int startUps = 0;

void onActivate(wxActivateEvent& event);

// Entries of destroyed dialogs are dropped on the way. Unbinding a handler that was not bound does
// no harm, so expect can call this for a new dialog.
void forget(wxTopLevelWindow* dialog) {
  expected.erase(std::remove_if(expected.begin(), expected.end(),
                                [dialog](const wxWeakRef<wxTopLevelWindow>& entry) {
                                  return !entry || entry.get() == dialog;
                                }),
                 expected.end());
  dialog->Unbind(wxEVT_ACTIVATE, &onActivate);
}

void onActivate(wxActivateEvent& event) {
  event.Skip();
  auto* dialog = wxDynamicCast(event.GetEventObject(), wxTopLevelWindow);
  if (event.GetActive() && dialog) forget(dialog);
}

bool isUserInput(GdkEventType type) {
  switch (type) {
    case GDK_KEY_PRESS:
    case GDK_KEY_RELEASE:
    case GDK_BUTTON_PRESS:
    case GDK_2BUTTON_PRESS:
    case GDK_3BUTTON_PRESS:
    case GDK_BUTTON_RELEASE:
    case GDK_DELETE:
      return true;
    default:
      return false;
  }
}

}  // namespace

namespace OpeningDialogKeys {

bool askedForByUser() {
  if (startUps > 0) return true;
  GdkEvent* current = gtk_get_current_event();
  if (!current) return false;
  const bool byUser = isUserInput(current->type);
  gdk_event_free(current);
  return byUser;
}

void expect(wxTopLevelWindow* dialog) {
  if (!dialog || dialog->IsActive()) return;
  // Removing an older entry first keeps one entry and one handler per dialog, and makes this
  // dialog the newest.
  forget(dialog);
  expected.emplace_back(dialog);
  dialog->Bind(wxEVT_ACTIVATE, &onActivate);
}

wxTopLevelWindow* opening() {
  for (auto entry = expected.rbegin(); entry != expected.rend(); ++entry)
    if (*entry && (*entry)->IsShown()) return entry->get();
  return nullptr;
}

bool handOver(const wxKeyEvent& key) {
  wxTopLevelWindow* dialog = opening();
  if (!dialog) return false;
  const wxEventType type = key.GetEventType();
  if (type != wxEVT_CHAR_HOOK && type != wxEVT_KEY_UP) return false;
  auto* window = wxDynamicCast(key.GetEventObject(), wxWindow);
  // Keys already aimed at the dialog take their normal path, which also stops a re-sent key from
  // being handed over again.
  if (window && wxGetTopLevelParent(window) == dialog) return false;

  auto* widget = static_cast<GtkWidget*>(dialog->GetHandle());
  GdkWindow* native = widget ? gtk_widget_get_window(widget) : nullptr;
  GdkEvent* current = gtk_get_current_event();
  if (!current) return false;
  const GdkEventType wanted = type == wxEVT_CHAR_HOOK ? GDK_KEY_PRESS : GDK_KEY_RELEASE;
  const bool handed = native && current->type == wanted;
  if (handed) {
    // The dialog's window passes the key to its focused control, as for a key typed there.
    if (current->key.window) g_object_unref(current->key.window);
    // The event owns a reference to its window and gdk_event_free releases it, so the old one is
    // dropped and the new one counted.
    current->key.window = GDK_WINDOW(g_object_ref(native));
    gtk_widget_event(widget, current);
  }
  gdk_event_free(current);
  return handed;
}

StartUp::StartUp() { ++startUps; }

StartUp::~StartUp() { --startUps; }

}  // namespace OpeningDialogKeys
