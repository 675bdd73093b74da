#include "options/HidingBar.h"

#include "controls/GuiUtils.h"
#include "controls/ZtButton.h"
#include "editor/TextPanel.h"
#include "editor/ZtRichTextCtrl.h"
#include "media/MediaDlg.h"
#include "options/AutoTimeStampOptPanel.h"
#include "options/AutosaveOptPanel.h"
#include "options/FootSwitchOptPanel.h"
#include "options/FormatOptPanel.h"
#include "options/HotkeyOptPanel.h"
#include "options/InfoOptPanel.h"
#include "options/LanguageOptPanel.h"
#include "options/MediaOptPanel.h"
#include "options/OptionIcons.h"
#include "options/OptionSeparator.h"
#include "options/SpeakerOptPanel.h"
#include "options/TimeStampOptPanel.h"

const wxColour HidingBar::BAR_COLOUR(98, 98, 98);
const wxColour HidingBar::PAGE_AREA_COLOUR(116, 116, 116);

HidingBar::HidingBar(wxPanel* parent, const wxPoint& pos, const wxSize& size, wxWindow* mediaDlg,
                     wxFrame* mainFrame)
    : ScrollPanel(parent, pos, size, 0), KeyNavable(true), mediaDlg(mediaDlg),
      mainFrame(mainFrame) {
  initialize();
}

HidingBar::~HidingBar() {
  // Stop catching keys before the pages go.
  disableKeyNavigation();
}

void HidingBar::initComponents() {
  // The scroll panel built its view, content panel and bar in its own constructor.
  SetBackgroundColour(BAR_COLOUR);
  closeButton = new ZtButton(this, CLOSE_BUTTON_ID, wxDefaultPosition, wxDefaultSize, wxString());
  const wxBitmap normal = OptionIcons::closeIcon(BAR_COLOUR);
  const wxBitmap lighter = OptionIcons::closeIcon(PAGE_AREA_COLOUR);
  closeButton->setGraphics(normal, lighter, lighter, wxNullBitmap);
  closeButton->setShowFocusBorder(true);
  closeButton->SetBackgroundColour(BAR_COLOUR);
  contentPanel->SetBackgroundColour(PAGE_AREA_COLOUR);
  // The bar starts hidden, and its pages (the hotkey page alone has some fifty key
  // fields) would cost the main window a good part of its start: they are built at the
  // first idle time after it, or at once when the bar shows or a page is asked for.
  // Queued, so a bar destroyed first drops the call.
  CallAfter([this] { buildPages(); });
}

void HidingBar::buildPages() {
  if (pagesBuilt) return;
  pagesBuilt = true;
  if (speakerPageIncluded) addSpeakerPage();
  // Creation order: a page handed to another is built first.
  autosavePanel = new AutosaveOptPanel(contentPanel);
  autoTimeStampPanel = new AutoTimeStampOptPanel(contentPanel, dynamic_cast<MediaDlg*>(mediaDlg));
  footSwitchSeparator = new OptionSeparator(contentPanel);
  footSwitchPanel = new FootSwitchOptPanel(contentPanel, footSwitchSeparator);
  formatPanel = new FormatOptPanel(contentPanel);
  timeStampPanel = new TimeStampOptPanel(contentPanel, autoTimeStampPanel);
  hotkeyPanel = new HotkeyOptPanel(contentPanel, mainFrame, this);
  infoPanel = new InfoOptPanel(contentPanel, hotkeyPanel);
  languagePanel = new LanguageOptPanel(contentPanel);
  mediaPanel = new MediaOptPanel(contentPanel, dynamic_cast<MediaDlg*>(mediaDlg), infoPanel);
  refreshPlayerInfoOptions();
  for (const wxWeakRef<wxWindow>& editor : editors)
    if (editor) handEditorToPages(editor.get());

  // Below the speaker page, when there is one. The foot-switch page brings its own
  // separator, which it shows and hides with itself; the first page's stays hidden.
  wxSizer* content = contentPanel->GetSizer();
  for (OptionPanel* page : pagesInDisplayOrder()) {
    if (page == speakerPanel) continue;
    OptionSeparator* separator =
        page == footSwitchPanel ? footSwitchSeparator : new OptionSeparator(contentPanel);
    if (content->IsEmpty()) separator->Hide();
    content->Add(separator, 0, wxEXPAND);
    content->Add(page, 0, wxEXPAND);
  }

  // The keyboard order follows the display order.
  for (OptionPanel* page : pages) removeKeyNavable(page);
  pages = pagesInDisplayOrder();
  for (OptionPanel* page : pages) addKeyNavable(page);

  contentPanel->Layout();
  contentPanel->Fit();
  refresh();
  if (IsShown()) GuiUtils::ReLayoutParent(contentPanel, 3);
}

std::vector<OptionPanel*> HidingBar::pagesInDisplayOrder() const {
  // Display order: speaker, format, time-stamp, automatic time-stamp, autosave, hotkey,
  // language, foot switch, media, information.
  std::vector<OptionPanel*> order;
  for (OptionPanel* page :
       {static_cast<OptionPanel*>(speakerPanel), static_cast<OptionPanel*>(formatPanel),
        static_cast<OptionPanel*>(timeStampPanel), static_cast<OptionPanel*>(autoTimeStampPanel),
        static_cast<OptionPanel*>(autosavePanel), static_cast<OptionPanel*>(hotkeyPanel),
        static_cast<OptionPanel*>(languagePanel), static_cast<OptionPanel*>(footSwitchPanel),
        static_cast<OptionPanel*>(mediaPanel), static_cast<OptionPanel*>(infoPanel)})
    if (page) order.push_back(page);
  return order;
}

void HidingBar::layoutComponents() {
  // The scroll panel's first layout holds the view panel and the bar: let go of them
  // (without destroying anything) before this layout takes them.
  if (wxSizer* old = GetSizer()) old->Clear(false);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(5, 5);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(0, 0, 1);
  top->Add(closeButton, 0, wxEXPAND);
  sizer->Add(top, 0, wxEXPAND);
  sizer->Add(5, 5);
  auto* view = new wxBoxSizer(wxHORIZONTAL);
  view->Add(viewPanel, 1, wxEXPAND);
  view->Add(&scrollBar, 0, wxEXPAND | wxFIXED_MINSIZE);
  sizer->Add(view, 1, wxEXPAND);
  // The margin panel is not part of this layout.
  SetSizerAndFit(sizer, true);

  // The pages join when they are built.
  auto* content = new wxBoxSizer(wxVERTICAL);
  contentPanel->SetSizerAndFit(content, true);
}

void HidingBar::connectComponents() {
  // The scroll bar already drives the content panel (bound by the scroll panel).
  Bind(wxEVT_BUTTON, &HidingBar::onCloseBut, this, CLOSE_BUTTON_ID);
  addWindowToKeyNavigation(closeButton);
}

bool HidingBar::Show(bool show) {
  if (show) buildPages();
  ScrollPanel::Show(show);
  refresh();
  GuiUtils::ReLayoutParent(contentPanel, 3);
  return true;
}

void HidingBar::SetFocus() {
  buildPages();
  if (speakerPanel) {
    speakerPanel->SetFocus();
    return;
  }
  for (OptionPanel* page : pages) {
    if (!page->IsShown()) continue;
    TabOrder* order = page->getTabOrder();
    if (order == nullptr || order->isEmpty()) continue;
    page->SetFocus();
    return;
  }
}

SpeakerOptPanel* HidingBar::addSpeakerPage() {
  if (speakerPanel) return static_cast<SpeakerOptPanel*>(speakerPanel);
  auto* page = new SpeakerOptPanel(contentPanel, wxID_ANY);
  speakerPanel = page;
  wxSizer* content = contentPanel->GetSizer();
  if (content == nullptr) return page;
  // The page that was first gets its separator back (the foot-switch separator shows
  // and hides with its own page).
  if (!content->IsEmpty()) {
    auto* separator = dynamic_cast<OptionSeparator*>(content->GetItem(size_t(0))->GetWindow());
    if (separator && separator != footSwitchSeparator) separator->Show();
    if (separator && separator == footSwitchSeparator && footSwitchPanel)
      separator->Show(footSwitchPanel->IsShown());
  }
  auto* separator = new OptionSeparator(contentPanel);
  separator->Hide();
  content->Insert(0, separator, 0, wxEXPAND);
  content->Insert(1, page, 0, wxEXPAND);
  pages.insert(pages.begin(), page);

  // Right after the close button: before the first window of the bar's order that
  // follows it.
  const std::vector<wxWindow*> order = getTabOrder()->getWindows();
  wxWindow* before = nullptr;
  for (wxWindow* window : order) {
    if (window != closeButton) {
      before = window;
      break;
    }
  }
  if (before)
    addKeyNavable(page, before);
  else
    addKeyNavable(page);

  contentPanel->Layout();
  contentPanel->Fit();
  refresh();
  GuiUtils::ReLayoutParent(contentPanel, 3);
  return page;
}

SpeakerOptPanel* HidingBar::getSpeakerPanel() {
  return static_cast<SpeakerOptPanel*>(built(speakerPanel));
}

void HidingBar::addEditor(wxWindow* editor) {
  if (editor == nullptr) return;
  editors.emplace_back(editor);
  handEditorToPages(editor);
}

void HidingBar::handEditorToPages(wxWindow* editor) {
  // The pages that follow the editors (format, time stamps) hook in here.
  if (auto* transcript = dynamic_cast<TextPanel*>(editor); transcript && autoTimeStampPanel)
    autoTimeStampPanel->setEditor(transcript);
  if (formatPanel) formatPanel->addEditor(dynamic_cast<ZtRichTextCtrl*>(editor));
  if (timeStampPanel) timeStampPanel->addEditor(dynamic_cast<ZtRichTextCtrl*>(editor));
}

void HidingBar::refreshPlayerInfoOptions() {
  auto* media = dynamic_cast<MediaDlg*>(mediaDlg);
  if (infoPanel && media) infoPanel->refreshPlayerInfoOptions(media->getActualPlayerTypeReadable());
}

void HidingBar::onFootSwitchConnect(FootCtrl::FootswitchHandle* handle, bool notSupported) {
  buildPages();
  if (footSwitchPanel) footSwitchPanel->onFootSwitchConnect(handle, notSupported);
  refresh();
}

void HidingBar::onCloseBut(wxCommandEvent&) { Show(false); }
