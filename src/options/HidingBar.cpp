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

  // Creation order: a page handed to another is built first. The pages of the other
  // settings join here, at their places, as they are built.
  autosavePanel = new AutosaveOptPanel(contentPanel);
  autoTimeStampPanel = new AutoTimeStampOptPanel(contentPanel, dynamic_cast<MediaDlg*>(mediaDlg));
  footSwitchSeparator = new OptionSeparator(contentPanel);
  footSwitchPanel = new FootSwitchOptPanel(contentPanel, footSwitchSeparator);
  formatPanel = new FormatOptPanel(contentPanel);
  timeStampPanel = new TimeStampOptPanel(contentPanel, autoTimeStampPanel);
  // The other pages follow their controls and the stores only, never act on the editors
  // or catch keys: building them (the hotkey page alone has some fifty key fields) can
  // wait until the main window is up. Queued, so a bar destroyed first drops the call.
  CallAfter([this] { buildQuietPages(); });
}

void HidingBar::buildQuietPages() {
  if (quietPagesBuilt) return;
  quietPagesBuilt = true;
  hotkeyPanel = new HotkeyOptPanel(contentPanel, mainFrame, this);
  infoPanel = new InfoOptPanel(contentPanel, hotkeyPanel);
  refreshPlayerInfoOptions();
  languagePanel = new LanguageOptPanel(contentPanel);
  mediaPanel = new MediaOptPanel(contentPanel, dynamic_cast<MediaDlg*>(mediaDlg), infoPanel);
  wxSizer* content = contentPanel->GetSizer();
  if (content == nullptr) return;  // still in construction: the layout places them

  // Hotkey and language pages go in front of the foot-switch page's separator, media
  // and information at the end; none of them is ever first (the format page is built
  // with the bar), so each brings a visible separator.
  auto placeAt = [&](OptionPanel* page, int index) {
    auto* separator = new OptionSeparator(contentPanel);
    if (index < 0) {
      content->Add(separator, 0, wxEXPAND);
      content->Add(page, 0, wxEXPAND);
    } else {
      content->Insert(index, separator, 0, wxEXPAND);
      content->Insert(index + 1, page, 0, wxEXPAND);
    }
  };
  wxSizerItem* footSwitchItem =
      footSwitchSeparator ? content->GetItem(footSwitchSeparator) : nullptr;
  int index = -1;
  if (footSwitchItem) {
    const wxSizerItemList& items = content->GetChildren();
    index = 0;
    for (auto it = items.begin(); it != items.end() && *it != footSwitchItem; ++it) ++index;
  }
  placeAt(hotkeyPanel, index);
  placeAt(languagePanel, index < 0 ? -1 : index + 2);
  placeAt(mediaPanel, -1);
  placeAt(infoPanel, -1);

  // The keyboard order follows the display order, as if built in one go.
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

  // Display order: speaker, format, time-stamp, automatic time-stamp, autosave, hotkey,
  // language, foot switch, media, information. The foot-switch page brings its own
  // separator, which it shows and hides with itself.
  auto* content = new wxBoxSizer(wxVERTICAL);
  bool first = true;
  auto addPage = [&](OptionPanel* page, OptionSeparator* separator) {
    if (page == nullptr) return;
    if (separator == nullptr) separator = new OptionSeparator(contentPanel);
    content->Add(separator, 0, wxEXPAND);
    if (first) separator->Hide();
    first = false;
    content->Add(page, 0, wxEXPAND);
    pages.push_back(page);
  };
  addPage(speakerPanel, nullptr);
  addPage(formatPanel, nullptr);
  addPage(timeStampPanel, nullptr);
  addPage(autoTimeStampPanel, nullptr);
  addPage(autosavePanel, nullptr);
  addPage(hotkeyPanel, nullptr);
  addPage(languagePanel, nullptr);
  addPage(footSwitchPanel, footSwitchSeparator);
  addPage(mediaPanel, nullptr);
  addPage(infoPanel, nullptr);
  contentPanel->SetSizerAndFit(content, true);
}

void HidingBar::connectComponents() {
  // The scroll bar already drives the content panel (bound by the scroll panel).
  Bind(wxEVT_BUTTON, &HidingBar::onCloseBut, this, CLOSE_BUTTON_ID);
  addWindowToKeyNavigation(closeButton);
  for (OptionPanel* page : pages) addKeyNavable(page);
}

bool HidingBar::Show(bool show) {
  if (show) buildQuietPages();
  ScrollPanel::Show(show);
  refresh();
  GuiUtils::ReLayoutParent(contentPanel, 3);
  return true;
}

void HidingBar::SetFocus() {
  buildQuietPages();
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
  if (speakerPanel) return getSpeakerPanel();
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

SpeakerOptPanel* HidingBar::getSpeakerPanel() const {
  return static_cast<SpeakerOptPanel*>(speakerPanel);
}

void HidingBar::addEditor(wxWindow* editor) {
  if (editor == nullptr) return;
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
  if (footSwitchPanel) footSwitchPanel->onFootSwitchConnect(handle, notSupported);
  refresh();
}

void HidingBar::onCloseBut(wxCommandEvent&) { Show(false); }
