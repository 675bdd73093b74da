// Stored hotkey strings, key names, and matching a key press against a stored hotkey.
#include "input/KeyUtils.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using KP = KeyUtils::KeyPress;

// The defaults describe a bare press: no modifiers, and 0 for both characters. A test of the AltGr
// rule has to pass unicode, and a test of characters typed with Shift has to pass typed, or those
// rules have nothing to work on.
KP press(int code, bool ctrl = false, bool shift = false, bool alt = false,
         wxChar32 unicode = 0, wxChar32 typed = 0) {
  KP k;
  k.keyCode = code;
  k.ctrl = ctrl;
  k.shift = shift;
  k.alt = alt;
  k.unicodeKey = unicode;
  k.typedChar = typed;
  return k;
}

// A store in which exactly these strings are bound (compared in any modifier order).
KeyUtils::BindingLookup boundTo(std::set<wxString> bound) {
  // The set is captured by value because callers pass temporaries and kNothingBound lives as long
  // as the program; a reference capture would dangle once boundTo returns.
  return [bound](const wxString& s) {
    // A plain set lookup would compare text. With ALT+SHIFT+325 bound, a question about
    // SHIFT+ALT+325 must also be answered with true, so each entry goes through sameHotkey.
    for (const wxString& b : bound)
      if (KeyUtils::sameHotkey(b, s)) return true;
    return false;
  };
}
// Answers false to every question, so no competing binding can stop a key from standing in for its
// twin.
const KeyUtils::BindingLookup kNothingBound = boundTo({});

}  // namespace

// Each row goes through building, display, parsing and matching, so a change to one of these that
// no longer fits the others fails here. 'S' with Control and Shift becomes CTRL+SHIFT+83, is shown
// as CTRL+SHIFT+S, and parses back to code 83 with the same two flags.
TEST(KeyString, CombinationsToStoredAndReadableFormAndBack) {
  struct Row {
    int code;
    bool ctrl, shift, alt;
    const char* stored;
    // Wide text because arrows are shown as symbols. A key without a name shows only its
    // modifiers: code 322 gives "CTRL+", so the shown form can't be parsed back; the stored form
    // can.
    const wchar_t* shown;
  };
  const Row rows[] = {
      {'S', true, true, false, "CTRL+SHIFT+83", L"CTRL+SHIFT+S"},
      {WXK_F1, false, false, false, "340", L"F1"},
      {WXK_RIGHT, false, false, true, "ALT+316", L"ALT+\u2192"},
      {WXK_RETURN, false, true, false, "SHIFT+13", L"SHIFT+ENTER"},
      {WXK_BACK, false, true, true, "SHIFT+ALT+8", L"SHIFT+ALT+BACKSPACE"},
      {'A', true, true, true, "CTRL+SHIFT+ALT+65", L"CTRL+SHIFT+ALT+A"},
      {WXK_INSERT, true, false, false, "CTRL+322", L"CTRL+"},
      {WXK_NUMPAD_ADD, true, false, false, "CTRL+388", L"CTRL+NUM +"},
      {WXK_F24, false, false, false, "363", L"F24"},
      {WXK_SPACE, true, true, false, "CTRL+SHIFT+32", L"CTRL+SHIFT+SPACE"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.stored);
    EXPECT_EQ(KeyUtils::buildKeyString(r.code, r.ctrl, r.shift, r.alt), r.stored);
    wxString prefix;
    EXPECT_EQ(KeyUtils::keyCodeToString(r.code, r.ctrl, r.shift, r.alt, prefix),
              wxString(r.shown));
    // The display made from the stored text must equal the one made from code and flags above, so
    // both routes have to change together.
    EXPECT_EQ(KeyUtils::hotkeyToDisplay(r.stored), wxString(r.shown));

    const KeyUtils::ParsedHotkey p = KeyUtils::parseHotkey(r.stored);
    EXPECT_EQ(p.keyCode, r.code);
    EXPECT_EQ(p.ctrl, r.ctrl);
    EXPECT_EQ(p.shift, r.shift);
    EXPECT_EQ(p.alt, r.alt);
    EXPECT_TRUE(
        KeyUtils::isKeyCodeEQString(r.stored, press(r.code, r.ctrl, r.shift, r.alt),
                                    kNothingBound));
  }
}

TEST(KeyString, ModifierPrefixIsHandedBackInFixedOrder) {
  // Starts with text in it to prove that the call replaces the content and does not append. The
  // second call has no modifiers and must clear the prefix again, or "CTRL+ALT+" would leak into
  // the next key.
  wxString prefix = "stale";
  EXPECT_EQ(KeyUtils::keyCodeToString(65, true, false, true, prefix), "CTRL+ALT+A");
  EXPECT_EQ(prefix, "CTRL+ALT+");
  EXPECT_EQ(KeyUtils::keyCodeToString(65, false, false, false, prefix), "A");
  EXPECT_EQ(prefix, "");
}

TEST(KeyString, KeyNames) {
  // Names are not unique: 43 and 335 both read "+", so a name can't be turned back into a code. An
  // unnamed code, zero or a negative one gives empty text, not an error.
  const std::pair<int, const wchar_t*> names[] = {
      {32, L"SPACE"},     {127, L"DEL"},        {65, L"A"},
      {43, L"+"},         {335, L"+"},          {388, L"NUM +"},
      {27, L""},          {322, L""},           {128, L""},
      {8, L"BACKSPACE"},  {9, L"TAB"},          {13, L"ENTER"},
      {314, L"\u2190"},   {317, L"\u2193"},     {324, L"NUM 0"},
      {333, L"NUM 9"},    {334, L"*"},          {337, L"-"},
      {339, L"/"},        {369, L"NUM TAB"},    {370, L"NUM ENTER"},
      {376, L"NUM \u2190"}, {379, L"NUM \u2193"}, {387, L"NUM *"},
      {390, L"NUM -"},    {391, L""},           {389, L""},
      {392, L"NUM /"},    {313, L""},           {312, L""},
      {0, L""},           {-5, L""},            {'1', L"1"},
  };
  for (const auto& [code, name] : names)
    EXPECT_EQ(KeyUtils::keyCodeToString(code), wxString(name)) << "code " << code;
  // The exact sizes make any added or removed table entry show up here, even one that the names
  // above don't cover.
  EXPECT_EQ(KeyUtils::keyStringTable.size(), 57u);
  EXPECT_EQ(KeyUtils::numToNormalCodeTable.size(), 32u);
  // The twin table must hold both directions: if it maps 49 to 325, it must also map 325 to 49. An
  // entry without its reverse makes at() throw, which fails the test.
  for (const auto& [a, b] : KeyUtils::numToNormalCodeTable)
    EXPECT_EQ(KeyUtils::numToNormalCodeTable.at(b), a) << "twin of " << a;
}

TEST(KeyString, ReadingRules) {
  struct Row {
    const char* stored;
    bool ctrl, shift, alt;
    int code;
  };
  // Digits are read up to the first other character, so "65x" gives 65, and a blank before them is
  // skipped. Text without digits gives 0, and a number too large for int stops at 0x7fffffff. The
  // lower-case "ctrl+" sets no flag, yet the 83 after it still counts.
  const Row rows[] = {
      {"CTRL+65x", true, false, false, 65},
      {"CTRL+A", true, false, false, 0},
      {"ctrl+83", false, false, false, 83},
      {"", false, false, false, 0},
      {"340", false, false, false, 340},
      {"ALT+SHIFT+8", false, true, true, 8},
      {"CTRL+ 49", true, false, false, 49},
      {"CTRL+99999999999999999999", true, false, false, 0x7fffffff},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.stored);
    const KeyUtils::ParsedHotkey p = KeyUtils::parseHotkey(r.stored);
    EXPECT_EQ(p.ctrl, r.ctrl);
    EXPECT_EQ(p.shift, r.shift);
    EXPECT_EQ(p.alt, r.alt);
    EXPECT_EQ(p.keyCode, r.code);
  }
}

TEST(KeyString, ModifierOrderDoesNotMatter) {
  EXPECT_TRUE(KeyUtils::sameHotkey("ALT+SHIFT+8", "SHIFT+ALT+8"));
  EXPECT_TRUE(KeyUtils::sameHotkey("SHIFT+CTRL+83", "CTRL+SHIFT+83"));
  EXPECT_FALSE(KeyUtils::sameHotkey("CTRL+83", "CTRL+SHIFT+83"));
  EXPECT_FALSE(KeyUtils::sameHotkey("CTRL+83", "CTRL+84"));
  // The canonical order is CTRL, SHIFT, ALT, whatever order was stored. Empty text stays empty, so
  // an unbound entry does not turn into a binding.
  EXPECT_EQ(KeyUtils::canonicalHotkey("ALT+SHIFT+CTRL+8"), "CTRL+SHIFT+ALT+8");
  EXPECT_EQ(KeyUtils::canonicalHotkey(""), "");

  // Both spellings must accept exactly Control+Shift+S. The three refusals drop Shift, drop
  // Control and add Alt, so neither a missing nor an extra modifier gets through.
  for (const char* stored : {"CTRL+SHIFT+83", "SHIFT+CTRL+83"}) {
    SCOPED_TRACE(stored);
    EXPECT_TRUE(KeyUtils::isKeyCodeEQString(stored, press('S', true, true), kNothingBound));
    EXPECT_FALSE(KeyUtils::isKeyCodeEQString(stored, press('S', true), kNothingBound));
    EXPECT_FALSE(KeyUtils::isKeyCodeEQString(stored, press('S', false, true), kNothingBound));
    EXPECT_FALSE(
        KeyUtils::isKeyCodeEQString(stored, press('S', true, true, true), kNothingBound));
  }
  // The twin rule asks the store about the pressed key in any stored order.
  EXPECT_FALSE(KeyUtils::isKeyCodeEQString("SHIFT+ALT+49", press(WXK_NUMPAD1, false, true, true),
                                           boundTo({"ALT+SHIFT+325"})));
}

// "ctrl+83" parses to code 83 without modifiers, so it is triggered by S alone and not by
// Control+S.
TEST(KeyString, LowerCaseWordsAreNoModifiers) {
  EXPECT_TRUE(KeyUtils::isKeyCodeEQString("ctrl+83", press('S'), kNothingBound));
  EXPECT_FALSE(KeyUtils::isKeyCodeEQString("ctrl+83", press('S', true), kNothingBound));
}

TEST(KeyString, EmptyAndCodeZeroHotkeysMatchNothing) {
  // GTK reports AltGr and every non-Latin letter with key code 0.
  const KP presses[] = {press(0), press(0, false, true), press(0, true, false, true),
                        press(0, false, false, false, 0x0416 /* Cyrillic Zhe */),
                        press('A'), press(WXK_F1)};
  // None of these strings yields a positive key code; "CTRL+A", for one, reads as 0. If equal
  // codes were enough, an unbound action would fire on each press that is reported with code 0, so
  // zero has to be refused before any comparison.
  for (const wxString& stored : {wxString(""), wxString("CTRL+A"), wxString("0"),
                                 wxString("SHIFT+0"), wxString("-5"), wxString("ALT+")}) {
    for (const KP& k : presses)
      EXPECT_FALSE(KeyUtils::isKeyCodeEQString(stored, k, kNothingBound))
          << "stored '" << stored << "' code " << k.keyCode;
  }
}

TEST(KeyString, AltGrTextIsNeverAHotkey) {
  // "@" on a German layout: AltGr+Q, reported as Control+Alt with key code 'Q'.
  EXPECT_TRUE(KeyUtils::isAltGrText(press('Q', true, false, true, '@')));
  // Modifiers and code equal the stored hotkey here; only the character '@' marks the press as
  // text. The same press with 'q' matches further down.
  EXPECT_FALSE(
      KeyUtils::isKeyCodeEQString("CTRL+ALT+81", press('Q', true, false, true, '@'),
                                  kNothingBound));
  // "{" through AltGr+7.
  EXPECT_FALSE(KeyUtils::isKeyCodeEQString("CTRL+ALT+55", press('7', true, false, true, '{'),
                                           kNothingBound));
  // A real Control+Alt chord types the key's own letter (either case) or nothing printable.
  EXPECT_FALSE(KeyUtils::isAltGrText(press('Q', true, false, true, 'q')));
  EXPECT_FALSE(KeyUtils::isAltGrText(press('Q', true, false, true, 'Q')));
  EXPECT_FALSE(KeyUtils::isAltGrText(press(WXK_F5, true, false, true, WXK_NONE)));
  // Alt without Control is not how AltGr is reported, so the '@' alone does not make this press
  // text.
  EXPECT_FALSE(KeyUtils::isAltGrText(press('Q', false, false, true, '@')));
  EXPECT_TRUE(KeyUtils::isKeyCodeEQString("CTRL+ALT+81", press('Q', true, false, true, 'q'),
                                          kNothingBound));
  EXPECT_TRUE(KeyUtils::isKeyCodeEQString("CTRL+ALT+345",
                                          press(WXK_F6, true, false, true, WXK_NONE),
                                          kNothingBound));
}

TEST(KeyString, NumpadTwins) {
  // Control+numpad 1 triggers CTRL+49 while nothing holds CTRL+325.
  EXPECT_TRUE(KeyUtils::isKeyCodeEQString("CTRL+49", press(WXK_NUMPAD1, true), kNothingBound));
  // Once something holds CTRL+325, the numpad key stands for itself; Control+1 still matches.
  const auto numpadBound = boundTo({"CTRL+325", "CTRL+49"});
  // The press is CTRL+325, whose twin is CTRL+49. As the store holds CTRL+325 itself, the twin
  // match is refused, and one press can't trigger two actions.
  EXPECT_FALSE(KeyUtils::isKeyCodeEQString("CTRL+49", press(WXK_NUMPAD1, true), numpadBound));
  EXPECT_TRUE(KeyUtils::isKeyCodeEQString("CTRL+49", press('1', true), numpadBound));
  EXPECT_TRUE(KeyUtils::isKeyCodeEQString("CTRL+325", press(WXK_NUMPAD1, true), numpadBound));

  // The other direction: ALT+325 stored, Alt+1 matches unless ALT+49 is bound.
  EXPECT_TRUE(KeyUtils::isKeyCodeEQString("ALT+325", press('1', false, false, true),
                                          boundTo({"ALT+325"})));
  EXPECT_FALSE(KeyUtils::isKeyCodeEQString("ALT+325", press('1', false, false, true),
                                           boundTo({"ALT+325", "ALT+49"})));

  // Comma and numpad decimal, Enter and numpad Enter, plus and numpad plus.
  EXPECT_TRUE(KeyUtils::isKeyCodeEQString("44", press(WXK_NUMPAD_DECIMAL), kNothingBound));
  EXPECT_TRUE(KeyUtils::isKeyCodeEQString("13", press(WXK_NUMPAD_ENTER), kNothingBound));
  EXPECT_TRUE(KeyUtils::isKeyCodeEQString("CTRL+43", press(WXK_NUMPAD_ADD, true),
                                          kNothingBound));
  // Twins keep the modifiers strict.
  EXPECT_FALSE(KeyUtils::isKeyCodeEQString("CTRL+43", press(WXK_NUMPAD_ADD), kNothingBound));
  // Keys without a twin never match another code.
  EXPECT_FALSE(KeyUtils::isKeyCodeEQString("335", press(WXK_NUMPAD_ADD), kNothingBound));
  // WXK_ADD is 335 and also reads "+", but the twin of 43 is 388. Twins go by the table, not by
  // equal names.
  EXPECT_FALSE(KeyUtils::isKeyCodeEQString("43", press(WXK_ADD), kNothingBound));
}

// Presses as GTK reports them: the key code is the key's face without Shift, the typed
// character has Shift applied (US layout unless said otherwise).
TEST(KeyString, ShiftTypedCharactersAndTheEqualsKeyStandForPlus) {
  // The key code is '=' (61) and the typed character '+' (43). Shift was spent on typing the plus,
  // so the press can match CTRL+43, which names no Shift.
  const KP ctrlShiftEquals = press('=', true, true, false, '=', '+');
  const KP altShiftEquals = press('=', false, true, true, '=', '+');
  const KP ctrlEquals = press('=', true, false, false, '=', '=');
  // Here the typed character equals the key's face, so Shift is not spent on it and stays a
  // modifier. Otherwise Ctrl+Shift+S would also trigger Ctrl+S.
  const KP ctrlShiftS = press('S', true, true, false, 'S', 'S');
  const KP altShiftOne = press('1', false, true, true, '1', '!');
  struct Row {
    const char* what;
    const char* stored;
    KP key;
    // The hotkeys the store reports as held. They matter when a press could stand for another:
    // with CTRL+43 and CTRL+61 both bound, Ctrl+= triggers only CTRL+61; without CTRL+61 it
    // triggers CTRL+43.
    std::set<wxString> bound;
    bool matches;
  };
  const Row rows[] = {
      {"Ctrl+plus typed with Shift", "CTRL+43", ctrlShiftEquals, {"CTRL+43"}, true},
      {"Alt+plus typed with Shift", "ALT+43", altShiftEquals, {"ALT+43"}, true},
      {"Ctrl+= stands for Ctrl+plus", "CTRL+43", ctrlEquals, {"CTRL+43"}, true},
      {"Alt+= stands for Alt+plus", "ALT+43", press('=', false, false, true, '=', '='),
       {"ALT+43"}, true},
      {"a bound Ctrl+= stands for itself", "CTRL+43", ctrlEquals, {"CTRL+43", "CTRL+61"}, false},
      {"... and triggers its own binding", "CTRL+61", ctrlEquals, {"CTRL+43", "CTRL+61"}, true},
      {"a bound Ctrl+Shift+= stands for itself", "CTRL+43", ctrlShiftEquals,
       {"CTRL+43", "SHIFT+CTRL+61"}, false},
      {"... and triggers its own binding", "CTRL+SHIFT+61", ctrlShiftEquals,
       {"CTRL+43", "CTRL+SHIFT+61"}, true},
      {"Ctrl+Shift+= is no Ctrl+=", "CTRL+61", ctrlShiftEquals, {"CTRL+61"}, false},
      {"the other modifiers stay strict", "CTRL+43", press('=', false, true, false, '=', '+'),
       {}, false},
      {"... also Alt", "CTRL+43", press('=', true, true, true, '=', '+'), {}, false},
      {"a Shift binding wants Shift", "CTRL+SHIFT+83", press('S', true, false, false, 'S', 's'),
       {}, false},
      {"Ctrl+Shift+S keeps its binding", "CTRL+SHIFT+83", ctrlShiftS, {"CTRL+SHIFT+83"}, true},
      {"Ctrl+Shift+S is no Ctrl+S", "CTRL+83", ctrlShiftS, {"CTRL+83"}, false},
      {"... with Caps Lock either", "CTRL+83", press('S', true, true, false, 'S', 's'),
       {"CTRL+83"}, false},
      {"Alt+Shift+1 types an exclamation mark", "ALT+33", altShiftOne, {"ALT+33"}, true},
      {"Alt+Shift+1 is no Alt+1", "ALT+49", altShiftOne, {"ALT+49"}, false},
      {"a press without a typed character", "CTRL+43", press('=', true, true), {}, false},
      {"Shift+Tab types no character", "9", press(WXK_TAB, false, true, false, 9, 9), {},
       false},
      // German layout: plus has a key of its own, and Shift on it types an asterisk.
      {"plus on its own key", "CTRL+43", press('+', true, false, false, '+', '+'), {"CTRL+43"},
       true},
      {"Shift on the plus key types no plus", "CTRL+43",
       press('+', true, true, false, '+', '*'), {"CTRL+43"}, false},
      {"... but an asterisk", "CTRL+42", press('+', true, true, false, '+', '*'), {}, true},
  };
  for (const Row& r : rows) {
    // Several descriptions repeat or continue the row before, so the stored hotkey is added to
    // tell which row failed.
    SCOPED_TRACE(std::string(r.what) + ": " + r.stored);
    EXPECT_EQ(KeyUtils::isKeyCodeEQString(r.stored, r.key, boundTo(r.bound)), r.matches);
  }
}

TEST(KeyString, KeySymbolsAsCharacters) {
  // Unicode symbols are the code point plus 0x1000000: 0x10020ac gives 0x20ac, while 0x1ffffff
  // would give 0xffffff, above the last code point 0x10ffff, and so yields 0. Keypad and function
  // keys also yield 0, so they count as typing no character.
  const struct {
    unsigned long keySymbol;
    wxChar32 character;
  } cases[] = {
      {0x2b, '+'},            // plus
      {0x21, '!'},            // exclam
      {0xe4, 0xe4},           // adiaeresis: Latin-1 symbols are their own character
      {0x10020ac, 0x20ac},    // the euro sign as a Unicode symbol
      {0x20, ' '},
      {0xffab, 0},            // KP_Add
      {0xffbe, 0},            // F1
      {0xff09, 0},            // Tab
      {0x6c1, 0},             // Cyrillic_a, an older script symbol
      {0x1ffffff, 0},         // beyond Unicode
      {0, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(KeyUtils::keySymbolCharacter(c.keySymbol), c.character) << std::hex << c.keySymbol;
}

TEST(KeyString, FromEventReadsFlagsAndIgnoresMeta) {
  wxKeyEvent event(wxEVT_KEY_DOWN);
  event.m_keyCode = 'S';
  event.m_controlDown = true;
  event.m_metaDown = true;
  event.m_uniChar = 'S';
  event.m_rawCode = 's';  // Caps Lock on
  const KP k = KeyUtils::fromEvent(event);
  EXPECT_EQ(k.keyCode, 'S');
  // The typed character comes from the raw code, not from m_uniChar, which holds 'S' here. Its
  // lower case must not keep the press from matching CTRL+83 below.
  EXPECT_EQ(k.typedChar, static_cast<wxChar32>('s'));
  EXPECT_TRUE(k.ctrl);
  EXPECT_FALSE(k.shift);
  EXPECT_FALSE(k.alt);
  EXPECT_TRUE(KeyUtils::isKeyCodeEQString("CTRL+83", k, kNothingBound));
}

// This is the global buildKeyString, which turns a stored hotkey into display text, not the
// KeyUtils function that builds the stored form. It keeps the modifiers in stored order, so
// ALT+SHIFT+8 is not rearranged.
TEST(KeyStrings, StoredHotkeysShowKeyNames) {
  const struct {
    const char* hotkey;
    wxString display;
  } cases[] = {
      {"CTRL+SHIFT+347", "CTRL+SHIFT+" + KeyUtils::keyCodeToString(347)},
      {"CTRL+66", "CTRL+B"},
      {"347", "F8"},
      {"ALT+SHIFT+8", "ALT+SHIFT+" + KeyUtils::keyCodeToString(8)},
      {"13", KeyUtils::keyCodeToString(13)},
      {"CTRL+abc", "CTRL+"},       // no number: code 0, which has no name
      {"", ""},
      {"CTRL+", "CTRL+"},
      {"CTRL++", "CTRL++"},        // the text before the last "+" is kept as it stands
  };
  for (const auto& c : cases) EXPECT_EQ(buildKeyString(c.hotkey), c.display) << c.hotkey;
  // Rows that take their expected text from keyCodeToString would still pass if that name were
  // wrong, so one name is checked literally.
  EXPECT_EQ(KeyUtils::keyCodeToString(347), "F8");
}
