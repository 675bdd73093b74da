/*
 * Draws a small entry dialog and turns Enter in its field into a move of the media window. The
 * constructor builds field and help button and hooks up keys, resizing and GTK's map signal; after
 * that, Show focuses the field and onMapped raises the window once it is really on screen. Enter
 * runs from onKey through onOk to goTo, which hands the text and the user's offset settings to
 * parseJumpTime and picks the MediaDlg call from the kind of request that comes back.
 */
#include "media/JumpDlg.h"

#include "controls/GuiUtils.h"
#include "controls/ZtButton.h"
#include "controls/ZtTextCtrl.h"
#include "core/AppGlobals.h"
#include "core/Fonts.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "media/JumpTime.h"
#include "media/MediaDlg.h"

#include <algorithm>
#include <cmath>
#include <gtk/gtk.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/valtext.h>

const wxColour JumpDlg::BACKGROUND_CLR(116, 116, 116);

namespace {
// A 14 x 14 disc with a question mark; the corners fade into the dialog's background.
wxBitmap helpIcon(bool highlight) {
  static const char* const mark[] = {
      "..........",  // rows 2..11 of the icon, columns 2..11
      "...####...",
      "..##..##..",
      "......##..",
      ".....##...",
      "....##....",
      "....##....",
      "..........",
      "....##....",
      "..........",
  };
  const wxColour page = JumpDlg::BACKGROUND_CLR;
  const wxColour disc = highlight ? wxColour(255, 255, 255) : wxColour(162, 162, 162);
  const wxColour sign = highlight ? wxColour(120, 120, 120) : page;
  wxImage image(14, 14);
  for (int y = 0; y < 14; ++y) {
    for (int x = 0; x < 14; ++x) {
      const double d = std::hypot(x + 0.5 - 7.0, y + 0.5 - 7.0);
      // Share of the disc colour in this pixel: 1 up to 5.8 from the centre, 0 from 6.8 on,
      // falling evenly between, which smooths the rim. Pixel (0, 6) lies 6.52 away, so cover is
      // 0.28 and a normal grey becomes 116 + 46 * 0.28 = 129.
      const double cover = std::max(0.0, std::min(1.0, 6.8 - d));
      auto mix = [cover](int a, int b) {
        return static_cast<unsigned char>(std::lround(a + (b - a) * cover));
      };
      wxColour c(mix(page.Red(), disc.Red()), mix(page.Green(), disc.Green()),
                 mix(page.Blue(), disc.Blue()));
      // The mark replaces the blend without smoothing. The range test keeps both indexes of the 10
      // x 10 table within 0..9. In the normal icon the sign has the page colour, so the mark looks
      // cut out of the disc.
      if (x >= 2 && x < 12 && y >= 2 && y < 12 && mark[y - 2][x - 2] == '#') c = sign;
      image.SetRGB(x, y, c.Red(), c.Green(), c.Blue());
    }
  }
  // No drawn pixel has the mask colour; the mask only keeps the bitmaps alike to the
  // program's other icons.
  image.SetMaskColour(COLOUR_57.Red(), COLOUR_57.Green(), COLOUR_57.Blue());
  return wxBitmap(image);
}

wxString text(const wxString& key) { return languagePrefs ? languagePrefs->GetPref(key) : wxString(); }

// What the time field takes (JumpTime.h).
const wxChar* const JUMP_FIELD_CHARACTERS = wxT("0123456789+-:");
}  // namespace

// Window managers need not give a new tool window the keyboard focus (openbox does not),
// and asking before the window is mapped has no effect; the user types into the dialog at
// once, so it asks each time it is on screen.
int JumpDlg::onMapped(GtkWidget*, GdkEvent*, void* data) {
  auto* dialog = static_cast<JumpDlg*>(data);
  // The event may arrive after the dialog was hidden again; it is not raised then.
  if (dialog->IsShown()) dialog->Raise();
  // FALSE lets the signal's other handlers run as well.
  return FALSE;
}

JumpDlg::JumpDlg(wxWindow* parent, MediaDlg* mediaDlg)
    : ZtDialog(parent, wxDefaultPosition, wxSize(-1, 81), false, 0), mediaDlg(mediaDlg) {
  SetBackgroundColour(BACKGROUND_CLR);
  centreOnShow = true;
  disableAutoCloseOnMousemove();

  timeField = new ZtTextCtrl(this, wxID_ANY, wxString(), wxSize(125, 30), *wxWHITE);
  timeField->setFont(Fonts::LARGE_FONT);
  // Filters characters, not the form: "1:+:2" can still be typed, and parseJumpTime has to cope
  // with it.
  wxTextValidator validator(wxFILTER_INCLUDE_CHAR_LIST);
  validator.SetCharIncludes(JUMP_FIELD_CHARACTERS);
  // The validator goes on the inner text control, which receives the typing. SetValidator stores a
  // clone, so the local one may go out of scope.
  timeField->getTextField()->SetValidator(validator);

  helpButton = new ZtButton(this, HELP_BUTTON_ID, wxDefaultPosition, wxSize(14, 14), wxString());
  const wxBitmap normal = helpIcon(false);
  const wxBitmap hovered = helpIcon(true);
  helpButton->setGraphics(normal, hovered, hovered, wxNullBitmap);
  helpButton->SetBackgroundColour(BACKGROUND_CLR);
  helpButton->SetToolTip(text("JUMP") + "\n" + text("JUMP_INFO"));

  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(timeField, 1, 0, 0);
  row->Add(helpButton, 0, wxLEFT, 5);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(10, 10);
  sizer->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  sizer->Add(10, 10);
  SetSizer(sizer);
  Fit();

  // Key events do not climb from a child to its parent in wxWidgets, so a handler on the dialog
  // alone would miss what is typed in the field. The children must exist by now.
  GuiUtils::connectRecursive(this, this, wxID_ANY, wxEVT_KEY_DOWN,
                             wxKeyEventHandler(JumpDlg::onKey));
  addWindowToKeyNavigation(timeField);
  Bind(wxEVT_SIZE, &JumpDlg::onSize, this);
  if (GtkWidget* widget = static_cast<GtkWidget*>(GetHandle()))
    mapHandler = g_signal_connect(widget, "map-event", G_CALLBACK(onMapped), this);
}

JumpDlg::~JumpDlg() {
  // The handler holds a bare pointer to this dialog, so it must go while the widget still exists,
  // before the base destructors run. An id of 0 means that nothing was connected.
  if (mapHandler) g_signal_handler_disconnect(GetHandle(), mapHandler);
}

bool JumpDlg::Show(bool show) {
  const bool changed = ZtDialog::Show(show);
  // Only a real change from hidden to shown moves the focus; Show(true) on a visible dialog leaves
  // the caret where the user put it.
  if (changed && show) timeField->SetFocus();
  return changed;
}

void JumpDlg::onSize(wxSizeEvent& event) {
  Layout();
  event.Skip();
}

void JumpDlg::onKey(wxKeyEvent& event) {
  // Skipped before the tests so that each early return below still lets the key travel on.
  event.Skip();
  const int code = event.GetKeyCode();
  if (code != WXK_RETURN && code != WXK_NUMPAD_ENTER) return;
  if (event.ControlDown() || event.RawControlDown() || event.AltDown() || event.ShiftDown() ||
      event.MetaDown())
    return;
  // Enter pressed while another control, such as the help button, has the focus must not jump.
  if (wxWindow::FindFocus() != timeField->getTextField()) return;
  onOk();
}

void JumpDlg::onOk() {
  ZtDialog::onOk();
  goTo();
}

void JumpDlg::goTo() {
  if (!mediaDlg) return;
  // Without mainPrefs the offset keeps its defaults and stays disabled, so an absolute time is
  // used as typed.
  JumpTimeOffset offset;
  if (mainPrefs) {
    offset.enabled = mainPrefs->GetPrefInt(OFFSET) == 1;
    offset.negative = mainPrefs->GetPrefInt(OFFSET_NEG) == 1;
    offset.ms = mainPrefs->GetPrefLong(OFFSET_TIME);
  }
  // "1:30" gives ABSOLUTE with 90000 ms before the offset is taken out; "+2" gives FORWARD with
  // 120000 ms, a bare number being minutes.
  const JumpRequest request = parseJumpTime(timeField->GetValue(), offset);
  switch (request.kind) {
    case JumpRequest::FORWARD:
      mediaDlg->Forward(request.ms);
      break;
    case JumpRequest::REWIND:
      // The distance is positive here too, the direction being in the kind: "-0:05" calls
      // Rewind(5000).
      mediaDlg->Rewind(request.ms);
      break;
    case JumpRequest::ABSOLUTE:
      mediaDlg->setCurTime(request.ms);
      break;
  }
}
