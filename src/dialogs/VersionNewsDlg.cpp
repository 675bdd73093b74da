/*
 * Assembles the news notice row by row on a MessageDlg and runs it. Rows appear in the order they
 * are added, so the sequence of calls in create is the layout from top to bottom. The dialog's
 * colours are set before any link is added, because addLink copies the background. create leaves
 * the dialog to its caller, while show also runs and destroys it.
 */
#include "dialogs/VersionNewsDlg.h"

#include "controls/ZtLabel.h"
#include "core/Fonts.h"
#include "dialogs/MessageDlg.h"

#include <wx/hyperlink.h>
#include <wx/weakref.h>

const char* const VersionNewsDlg::RELEASE_NOTES_URL_DE =
    "https://www.halvengard.com/de/zettora/versionshinweise/";
const char* const VersionNewsDlg::SIBLING_PRODUCT_URL_DE = "https://www.halvengard.com/de/varnelle/";
const char* const VersionNewsDlg::SIBLING_PRODUCT_URL_EN = "https://www.halvengard.com/varnelle/";
const char* const VersionNewsDlg::PROGRAM_TITLE = "Zettora";

namespace {

const wxColour kTextColour(98, 98, 98);

void addLink(MessageDlg* dialog, const wxString& text, const wxString& url) {
  auto* link = new wxHyperlinkCtrl(dialog, wxID_ANY, text, url, wxDefaultPosition,
                                   wxDefaultSize,
                                   wxHL_CONTEXTMENU | wxHL_ALIGN_LEFT | wxBORDER_NONE);
  // The shared font may not be set up yet; the toolkit's normal font then stands in.
  link->SetFont(Fonts::DIALOG_TEXT_FONT.IsOk() ? Fonts::DIALOG_TEXT_FONT : *wxNORMAL_FONT);
  link->SetBackgroundColour(dialog->GetBackgroundColour());
  dialog->addControl(link, dialog->getLayoutMargin());
}

}  // namespace

MessageDlg* VersionNewsDlg::create(wxWindow* parent, const wxString& language) {
  MessageDlg* dialog = MessageDlg::createNotificationDlg(parent, wxString());
  dialog->SetMinSize(wxSize(350, -1));
  dialog->SetBackgroundColour(*wxWHITE);
  const int margin = dialog->getLayoutMargin();
  wxFont large(14, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false);
  wxFont medium(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false);

  dialog->addLabel(MessageDlg::translate("NEWS_HINT_HEADLINE"), large, margin, false)
      ->SetForegroundColour(kTextColour);
  for (int i = 1; i <= 12; ++i) {
    // Texts come in pairs, an odd number in the medium font and the even one after it in the
    // dialog's own: NEWS_HINT_70_3 heads NEWS_HINT_70_4. Twelve texts make six news items.
    const wxString text = MessageDlg::translate(wxString::Format("NEWS_HINT_70_%d", i));
    ZtLabel* label = i % 2 == 1 ? dialog->addLabel(text, medium, margin, false)
                                : dialog->addLabel(text, 0, false);
    label->SetForegroundColour(kTextColour);
  }
  // An exact, case-sensitive match: "de" gets the German links, while "DE" or "de_DE" is treated
  // like any other language.
  const bool german = language == "de";
  if (german)
    addLink(dialog, MessageDlg::translate("NEWS_HINT_FULL_RELEASE_NOTES"), RELEASE_NOTES_URL_DE);
  dialog->addLabel(MessageDlg::translate("NEWS_HINT_70_13"), large, margin, false)
      ->SetForegroundColour(kTextColour);
  dialog->addLabel(MessageDlg::translate("NEWS_HINT_70_14"), 0, false)
      ->SetForegroundColour(kTextColour);
  const wxString page = german ? SIBLING_PRODUCT_URL_DE : SIBLING_PRODUCT_URL_EN;
  addLink(dialog, page, page);
  // Every text row was appended to the title; a window list should show the program.
  dialog->SetTitle(PROGRAM_TITLE);

  dialog->centreOn(nullptr);
  dialog->reLayout();
  return dialog;
}

void VersionNewsDlg::show(wxWindow* parent, const wxString& language) {
  MessageDlg* dialog = create(parent, language);
  // The dialog may be destroyed while its modal loop runs. The weak reference turns null then,
  // which prevents a Destroy on a dead pointer.
  wxWeakRef<MessageDlg> alive(dialog);
  dialog->showModal();
  if (alive) dialog->Destroy();
}
