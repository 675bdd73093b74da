/*
 * The constructor does all the building: the logo is drawn in the initialiser list, then init lays
 * out the columns and initLanguages adds the buttons. Each button's id is entered in idToCode, and
 * a press leaves that id in selectedId and hides the window. getSelection joins the two
 * afterwards, so it can be asked once the dialog is hidden but not yet destroyed.
 */
#include "options/LanguageDlg.h"

#include <wx/dcmemory.h>
#include <wx/sizer.h>

#include "controls/TabOrder.h"
#include "controls/ZtButton.h"
#include "controls/ZtLabel.h"
#include "core/ImageDB.h"
#include "options/LanguageList.h"

const wxColour LanguageDlg::FOCUS_BORDER_CLR(247, 107, 50);
const wxColour LanguageDlg::PROMPT_CLR(29, 29, 29);

namespace {
struct ButtonId {
  const wchar_t* code;
  int id;
};
// A code without a row here gets the id -1. That is also the value of selectedId before a press,
// so getSelection would return that code although nothing was pressed. Give a new built-in
// language its own row and an unused id.
const ButtonId BUTTON_IDS[] = {{L"de", 214}, {L"en", 215}, {L"fa", 216}, {L"fr", 217},
                               {L"es", 218}, {L"pl", 219}, {L"pt", 220}, {L"bo", 221},
                               {L"nl", 222}, {L"it", 223}, {L"ru", 224}};
const int BUTTON_HEIGHT = 24;
}  // namespace

LanguageDlg::LanguageDlg()
    : ZtDialog(nullptr, wxDefaultPosition, wxSize(WIDTH, HEIGHT), false, 0), logo(createLogo()) {
  disableAutoCloseOnMouseclick();
  disableAutoCloseOnMousemove();
  setBorder(false);
  // Painted only through the buffered paint handler: erasing first would flicker.
  Bind(wxEVT_ERASE_BACKGROUND, &LanguageDlg::onErase, this);
  init();
  Hide();
}

LanguageDlg::~LanguageDlg() = default;

void LanguageDlg::init() {
  selectedId = -1;
  auto* outer = new wxBoxSizer(wxHORIZONTAL);
  buttonSizer = new wxBoxSizer(wxVERTICAL);

  // No translation exists yet: the prompt is the same for everybody.
  prompt = new ZtLabel(this, wxString::FromUTF8("Please choose your language:\n"
                                                "Bitte w\xC3\xA4hlen Sie ihre Sprache:"),
                       wxDefaultSize, false, 0);
  prompt->SetForegroundColour(PROMPT_CLR);

  buttonSizer->Add(verticalMargin, verticalMargin);
  buttonSizer->Add(prompt, 0, wxEXPAND);
  // With the gap above the first button the prompt stands verticalMargin above it.
  buttonSizer->Add(verticalMargin - buttonGap, verticalMargin - buttonGap);
  initLanguages();
  buttonSizer->Add(verticalMargin, verticalMargin);

  // The left column is kept free for the mark that drawBG paints.
  outer->Add(2 * horizontalMargin + LOGO_SIZE, 2 * horizontalMargin + LOGO_SIZE);
  // Proportion 1 gives this column the width the two spacers leave: 440 - 146 - 23 = 271 pixels,
  // which wxEXPAND passes on to the prompt and the buttons.
  outer->Add(buttonSizer, 1, wxEXPAND);
  outer->Add(horizontalMargin, horizontalMargin);
  SetSizer(outer);
  Layout();
  centreOn(nullptr);
}

void LanguageDlg::initLanguages() {
  ZtButton* first = nullptr;
  for (const LanguageEntry& language : builtInLanguages()) {
    ZtButton* button = addLanguage(buttonIdOf(language.first), language.first, language.second);
    if (first == nullptr) first = button;
  }
  // An empty language list leaves first null, and no button is focused.
  if (first) first->SetFocus();
}

ZtButton* LanguageDlg::addLanguage(int id, const wxString& code, const wxString& label) {
  // emplace keeps the first code entered for an id, so two languages sharing an id would both be
  // reported as the first one.
  idToCode.emplace(id, code);
  auto* button = new ZtButton(this, id, wxDefaultPosition, wxSize(-1, BUTTON_HEIGHT), wxString());
  button->setLabel(label);
  button->setBorderWidth(2);
  button->setBorderClrFocused(FOCUS_BORDER_CLR);
  // The gap goes above the button, so the first one has it too: 13 pixels from init plus 10 here
  // make the margin of 23.
  buttonSizer->Add(buttonGap, buttonGap);
  buttonSizer->Add(button, 0, wxEXPAND);
  getTabOrder()->addWindow(button);
  Bind(wxEVT_BUTTON, &LanguageDlg::onLanguageButton, this, id);
  return button;
}

int LanguageDlg::buttonIdOf(const wxString& code) {
  for (const ButtonId& entry : BUTTON_IDS)
    if (code == entry.code) return entry.id;
  return -1;
}

wxString LanguageDlg::getSelection() const {
  auto found = idToCode.find(selectedId);
  return found == idToCode.end() ? wxString() : found->second;
}

void LanguageDlg::onCancel() {}

// Handling the event without Skip ends it here, so the default erasing does not run.
void LanguageDlg::onErase(wxEraseEvent&) {}

void LanguageDlg::onLanguageButton(wxCommandEvent& event) {
  // Stored before hiding, so the selection is already in place when the window disappears.
  selectedId = event.GetId();
  Hide();
}

void LanguageDlg::drawBG(wxDC& dc) {
  ZtDialog::drawBG(dc);
  // Painted after the base class so that its background does not cover the mark. With a 100 pixel
  // logo, x is (140 - 100) / 2 = 20, the same as the top distance; the last argument makes the
  // masked corners transparent.
  dc.DrawBitmap(logo, (140 - logo.GetWidth()) / 2, 20, true);
}

wxBitmap LanguageDlg::createLogo() {
  const wxColour mask(ImageDB::MASK_RED, ImageDB::MASK_GREEN, ImageDB::MASK_BLUE);
  const wxColour disc(247, 107, 50);
  wxBitmap bitmap(LOGO_SIZE, LOGO_SIZE, 24);
  {
    // The inner block ends the life of this device context, which releases the bitmap before the
    // mask is made from it below.
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(mask));
    dc.Clear();
    // Drawn without smoothing, so no pixel mixes the disc with the mask colour.
    dc.SetPen(wxPen(disc));
    dc.SetBrush(wxBrush(disc));
    // Centre 50 and radius 48 keep the disc about 2 pixels clear of the bitmap's edges.
    dc.DrawCircle(LOGO_SIZE / 2, LOGO_SIZE / 2, LOGO_SIZE / 2 - 2);
    // A waveform of white bars across the disc.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    const int heights[] = {12, 26, 44, 30, 56, 36, 20, 40, 16};
    const int bar = 6, gap = 3;
    const int count = sizeof(heights) / sizeof(heights[0]);
    // Nine bars of 6 and eight gaps of 3 are 78 pixels wide, so the first bar starts at (100 - 78)
    // / 2 = 11 and the last ends at 89.
    int x = (LOGO_SIZE - (count * bar + (count - 1) * gap)) / 2;
    for (int h : heights) {
      dc.DrawRectangle(x, (LOGO_SIZE - h) / 2, bar, h);
      x += bar + gap;
    }
  }
  // The bitmap takes ownership of the mask, so it is not deleted here.
  bitmap.SetMask(new wxMask(bitmap, mask));
  return bitmap;
}
