/*
 * Hands FontDlg a set of captureless callbacks, each working only on the pointer passed to it.
 */
#include "editor/TextCtrlsHooks.h"

#include "dialogs/FontDlg.h"
#include "editor/TextCtrls.h"

#include <wx/sizer.h>

void installFormattingBarHooks() {
  FontDlg::BarHooks hooks;
  hooks.create = [](wxWindow* parent) { return TextCtrls::createCtrls2(parent); };
  // Needs a non-null bar, as does unsetHandler; release accepts null.
  hooks.getSizer = [](TextCtrls* bar) -> wxSizer* { return bar->getSizer(); };
  hooks.unsetHandler = [](TextCtrls* bar) { bar->unsetHandler(); };
  hooks.release = [](TextCtrls* bar) { delete bar; };
  FontDlg::setBarHooks(std::move(hooks));
}
