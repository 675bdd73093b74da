// The preference store in memory: typed reads and writes, defaults and resets, labels, and
// the observer rules (which operations notify, in which order, and nesting).
#include "core/PreferenceManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

using Type = PreferenceObserver::PreferenceEventType;

// Records every event as "name:key:type" and can run an action inside its callback.
struct Recorder : PreferenceObserver {
  // The log belongs to the test and is held by reference. Several recorders can write into the
  // same one, which is how the tests see the order of calls between observers; it has to outlive
  // them all.
  Recorder(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
  // The event type is logged as its number. In the expectations below, 0 comes from Remove, 1 from
  // adding, changing or resetting a value, and 2 from ChangeLabel.
  void onPreferenceEvent(wxString key, Type type) override {
    // Logged before the action runs, so events caused by the action stand after the event that
    // caused them.
    log.push_back(name + ":" + std::string(key.utf8_str()) + ":" + std::to_string(type));
    // An empty std::function throws when called, so recorders without an action skip this.
    if (action) action(key);
  }
  std::vector<std::string>& log;
  std::string name;
  std::function<void(const wxString&)> action;
};

// Returns a store on the heap for a test that needs to choose the moment of its destruction. The
// caller owns it and must delete it.
PreferenceManager* memoryStore() { return new PreferenceManager(wxFileName()); }

}  // namespace

// A read skips leading white space, takes one optional sign and then ASCII digits up to the first
// other character; without digits the result is 0. The flag is true exactly when that number is 1,
// so "1.9" reads as 1 and is true, while "2" and "true" are false. In "- 5" the sign is not
// followed by a digit, which gives 0.
TEST(PreferenceStore, TypedReadsFollowTheLeadingIntegerRule) {
  struct Case {
    const wchar_t* value;  // nullptr: key missing
    int asInt;
    bool asBool;
  };
  // Values outside the int range stop at its ends: "2147483648" gives INT_MAX and "-2147483649"
  // gives INT_MIN. The long row of zeros before a 1 shows that the value decides this and not the
  // number of digits.
  const Case cases[] = {
      {L"1", 1, true},          {L"01", 1, true},         {L"  1", 1, true},
      {L"+1", 1, true},         {L"1abc", 1, true},       {L"\t\n1", 1, true},
      {L"true", 0, false},      {L"yes", 0, false},       {L"2", 2, false},
      {L"0", 0, false},         {L"", 0, false},          {nullptr, 0, false},
      {L"42abc", 42, false},    {L"-7", -7, false},       {L"  12", 12, false},
      {L"abc", 0, false},       {L"- 5", 0, false},       {L"1.9", 1, true},
      {L"2147483647", INT_MAX, false},                    {L"2147483648", INT_MAX, false},
      {L"-2147483648", INT_MIN, false},                   {L"-2147483649", INT_MIN, false},
      {L"99999999999999999999999999", INT_MAX, false},    {L"-0000000000000000000001", -1, false},
      {L"\x0661", 0, false},  // a non-ASCII digit is no digit
  };
  PreferenceManager prefs{wxFileName()};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? wxString(c.value).utf8_str().data() : "(missing)");
    // All rows share one key, so the previous row's value has to go first; otherwise the row for a
    // missing key would read a leftover.
    prefs.Remove("K");
    if (c.value) prefs.ChangePref("K", c.value);
    EXPECT_EQ(prefs.GetPrefInt("K"), c.asInt);
    // Reading as long has the same limits as reading as int, even where long is wider:
    // "2147483648" is expected back as 2147483647 here too.
    EXPECT_EQ(prefs.GetPrefLong("K"), static_cast<long>(c.asInt));
    EXPECT_EQ(prefs.GetPrefBool("K"), c.asBool);
  }
}

// Every typed form ends up as text, so the results are read back with GetPref to see exactly what
// was stored. The first half goes through Add, the second through ChangePref on keys that already
// exist.
TEST(PreferenceStore, TypedWritesStoreDecimalTextAndFlags) {
  PreferenceManager prefs{wxFileName()};
  // The variable gives the null pointer a character type, which a bare nullptr lacks, so the call
  // picks the wide text form.
  const wchar_t* nullText = nullptr;
  prefs.Add("int", -42);
  // Too large for a 32-bit int, so a write that narrowed the number on its way to text would show.
  prefs.Add("long", 5000000000L);
  prefs.Add("true", true);
  prefs.Add("false", false);
  prefs.Add("wide", L"w\u00e9");
  // A null text is stored as empty text and the key is created, hence the separate keyExists check
  // below.
  prefs.Add("null", nullText);
  // Narrow text is taken as UTF-8: the two bytes C3 A9 must come back as the single character
  // U+00E9.
  prefs.Add("narrow", "n\xC3\xA9");
  EXPECT_EQ(prefs.GetPref("int"), "-42");
  EXPECT_EQ(prefs.GetPref("long"), "5000000000");
  EXPECT_EQ(prefs.GetPref("true"), "1");
  EXPECT_EQ(prefs.GetPref("false"), "0");
  EXPECT_EQ(prefs.GetPref("wide"), wxString(L"w\u00e9"));
  EXPECT_TRUE(prefs.keyExists("null"));
  EXPECT_EQ(prefs.GetPref("null"), "");
  EXPECT_EQ(prefs.GetPref("narrow"), wxString(L"n\u00e9"));

  prefs.ChangePref("int", 2000);
  prefs.ChangePref("long", -3L);
  prefs.ChangePref("true", false);
  prefs.ChangePref("wide", nullText);
  EXPECT_EQ(prefs.GetPref("int"), "2000");
  EXPECT_EQ(prefs.GetPref("long"), "-3");
  EXPECT_EQ(prefs.GetPref("true"), "0");
  EXPECT_EQ(prefs.GetPref("wide"), "");
}

// The index follows the base with no separator and no padding. The zero in FS_FUNCTION01 comes
// from the base; a negative index keeps its sign, and an empty base leaves just the number.
TEST(PreferenceStore, CreateKeyAppendsTheIndexInDecimal) {
  const struct {
    const char* base;
    int index;
    const char* key;
  } cases[] = {{"LAST_MEDIA_", 1, "LAST_MEDIA_1"},
               {"FS_FUNCTION0", 1, "FS_FUNCTION01"},
               {"AUTOTEXT_", 10, "AUTOTEXT_10"},
               {"X", -3, "X-3"},
               {"", 0, "0"}};
  for (const auto& c : cases) EXPECT_EQ(PreferenceManager::createKey(c.base, c.index), c.key);
}

TEST(PreferenceStore, ReadsNeverCreateKeysAndLookupsAreExact) {
  PreferenceManager prefs{wxFileName()};
  // The reads come before the exists checks on purpose: GetPref and GetLabel return empty text for
  // an unknown key, and neither may leave an entry behind.
  EXPECT_EQ(prefs.GetPref("never"), "");
  EXPECT_EQ(prefs.GetLabel("never"), "");
  EXPECT_FALSE(prefs.keyExists("never"));
  EXPECT_FALSE(prefs.labelExists("never"));

  prefs.ChangePref("never", "");  // creates it with empty text
  EXPECT_TRUE(prefs.keyExists("never"));
  prefs.ChangePref("Key", "v");
  EXPECT_FALSE(prefs.keyExists("key"));
  EXPECT_FALSE(prefs.keyExists("Key "));

  prefs.ChangePref("a", "same");
  prefs.ChangePref("b", "same");
  // Two keys hold this value, and which of them is returned is not fixed, so either one passes.
  const wxString found = prefs.findByVal("same");
  EXPECT_TRUE(found == "a" || found == "b");
  EXPECT_EQ(prefs.findByVal("nothing"), "");

  prefs.AddLabel("a", "Label A");
  EXPECT_EQ(prefs.findByLabel("Label A"), "a");
  // The whole label has to match; the beginning of "Label A" finds nothing.
  EXPECT_EQ(prefs.findByLabel("Label"), "");

  // SetPreferences merges the table into the store. Listed keys are overwritten or created, "b" is
  // not listed and keeps its value, and the label of "a" survives although its value is replaced.
  preferenceMap table;
  table["a"] = "overwritten";
  table["c"] = "new";
  prefs.SetPreferences(table);
  EXPECT_EQ(prefs.GetPref("a"), "overwritten");
  EXPECT_EQ(prefs.GetPref("b"), "same");
  EXPECT_EQ(prefs.GetPref("c"), "new");
  EXPECT_EQ(prefs.GetLabel("a"), "Label A");

  // Values only, by exact prefix: a label alone names no key.
  prefs.AddLabel("cLabelOnly", "x");
  // Differs from "c" only in case, so a prefix search that ignored case would return both.
  prefs.ChangePref("C", "upper");
  std::vector<wxString> keys = prefs.keysStartingWith("c");
  EXPECT_EQ(keys, std::vector<wxString>{"c"});
  // An empty prefix matches every key that has a value. The result is sorted before comparing
  // because its order is not promised; capitals sort ahead of small letters.
  keys = prefs.keysStartingWith("");
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<wxString>{"C", "Key", "a", "b", "c", "never"}));
}

// One row per operation: what it leaves in the store and which events it sends.
TEST(PreferenceStore, EachOperationNotifiesByItsRule) {
  // setUp runs before the hook and the observer are attached, so the events list holds only what
  // act causes. In it "h" stands for the change hook and "o:K:1" for the observer.
  struct Case {
    const char* what;
    std::function<void(PreferenceManager&)> setUp;
    std::function<void(PreferenceManager&)> act;
    std::vector<std::string> events;
    const char* valueAfter;  // nullptr: key absent afterwards
  };
  auto none = [](PreferenceManager&) {};
  // The third argument of Add puts the key on the list ResetAll works through; the default is
  // remembered either way, so ResetPref can restore keys off that list. A key listed twice sends
  // one event, because after the first reset the value already equals its default. The hook and
  // the observers are separate: ChangeLabel reaches only the observer, SetPreferences only the
  // hook.
  const Case cases[] = {
      {"Add notifies although nothing changed", [](auto& p) { p.Add("K", "v"); },
       [](auto& p) { p.Add("K", "v"); }, {"h", "o:K:1"}, "v"},
      {"Add overwrites a loaded value", [](auto& p) { p.ChangePref("K", "file"); },
       [](auto& p) { p.Add("K", "def", true); }, {"h", "o:K:1"}, "def"},
      {"ChangePref to the same value is silent", [](auto& p) { p.ChangePref("K", 5); },
       [](auto& p) { p.ChangePref("K", wxString("5")); }, {}, "5"},
      {"ChangePref int form to the same value is silent", [](auto& p) { p.ChangePref("K", "5"); },
       [](auto& p) { p.ChangePref("K", 5); }, {}, "5"},
      {"ChangePref bool form to the same value is silent", [](auto& p) { p.ChangePref("K", "1"); },
       [](auto& p) { p.ChangePref("K", true); }, {}, "1"},
      {"ChangePref of a missing key to empty text is silent", none,
       [](auto& p) { p.ChangePref("K", ""); }, {}, ""},
      {"ChangePref to a new value notifies once", none, [](auto& p) { p.ChangePref("K", "x"); },
       {"h", "o:K:1"}, "x"},
      {"AddLabel is silent", none, [](auto& p) { p.AddLabel("K", "L"); }, {}, nullptr},
      {"ChangeLabel notifies even when equal", [](auto& p) { p.AddLabel("K", "L"); },
       [](auto& p) { p.ChangeLabel("K", "L"); }, {"o:K:2"}, nullptr},
      {"Remove notifies for a missing key too", none, [](auto& p) { p.Remove("K"); },
       {"h", "o:K:0"}, nullptr},
      {"Remove erases value and label", [](auto& p) { p.Add("K", "v"); p.AddLabel("K", "L"); },
       [](auto& p) {
         p.Remove("K");
         // Checked inside the action because the common checks after the loop body's act look at
         // values only, not at labels.
         EXPECT_FALSE(p.labelExists("K"));
       },
       {"h", "o:K:0"}, nullptr},
      {"ResetPref of the empty key does nothing", [](auto& p) { p.ChangePref("", "x"); },
       [](auto& p) { p.ResetPref(""); }, {}, nullptr},
      {"ResetPref without default empties the value", [](auto& p) { p.ChangePref("K", "x"); },
       [](auto& p) { p.ResetPref("K"); }, {"h", "o:K:1"}, ""},
      {"ResetPref of a key already at its default is silent", [](auto& p) { p.Add("K", "d"); },
       [](auto& p) { p.ResetPref("K"); }, {}, "d"},
      {"ResetPref works for keys off the reset list",
       [](auto& p) { p.Add("K", "d", false); p.ChangePref("K", "x"); },
       [](auto& p) { p.ResetPref("K"); }, {"h", "o:K:1"}, "d"},
      {"ResetAll brings back a removed resettable key",
       [](auto& p) { p.Add("K", "d", true); p.Remove("K"); },
       [](auto& p) { p.ResetAll(); }, {"h", "o:K:1"}, "d"},
      {"ResetAll leaves keys off the list", [](auto& p) { p.Add("K", "d"); p.ChangePref("K", "x"); },
       [](auto& p) { p.ResetAll(); }, {}, "x"},
      {"ResetAll with a key listed twice resets once",
       [](auto& p) { p.Add("K", "d", true); p.Add("K", "d", true); p.ChangePref("K", "x"); },
       [](auto& p) { p.ResetAll(); }, {"h", "o:K:1"}, "d"},
      {"SetPreferences is silent to observers", none,
       [](auto& p) {
         preferenceMap m;
         m["K"] = "m";
         p.SetPreferences(m);
       },
       {"h"}, "m"},
      {"Load-free Add of another key does not reach this key's observers", none,
       [](auto& p) { p.Add("K2", "v"); }, {"h"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row gets its own log, observer and store. The store is declared last and so destroyed
    // first, while the log its hook refers to still exists.
    std::vector<std::string> log;
    Recorder observer(log, "o");
    PreferenceManager prefs{wxFileName()};
    c.setUp(prefs);
    // The store-wide change hook ("h") hears every change of a value, before the observers.
    prefs.setChangeHook([&log] { log.push_back("h"); });
    prefs.registerObserver(&observer, "K");
    // The empty key is an ordinary key and no wildcard: a change of "K" is logged once, not twice.
    // The registration is needed for the row on ResetPref(""), whose event would otherwise go
    // unheard.
    prefs.registerObserver(&observer, "");
    c.act(prefs);
    // Comparing the whole list checks the number and the order of events along with their content.
    EXPECT_EQ(log, c.events);
    if (c.valueAfter) {
      EXPECT_TRUE(prefs.keyExists("K"));
      EXPECT_EQ(prefs.GetPref("K"), c.valueAfter);
    } else {
      EXPECT_FALSE(prefs.keyExists("K"));
    }
    prefs.deregisterObserver(&observer);
  }
}

// The keys are added in an order that is not alphabetical, so a walk in sorted order would give B
// before C and fail. A is skipped because it is back at its default, and D because it is not on
// the reset list.
TEST(PreferenceStore, ResetAllWalksTheListInRegistrationOrder) {
  std::vector<std::string> log;
  Recorder observer(log, "o");
  PreferenceManager prefs{wxFileName()};
  for (const char* key : {"C", "A", "B", "D"}) {
    // Wrapped in std::string because comparing a char pointer with a literal would compare
    // addresses, not text.
    prefs.Add(key, "d", std::string(key) != "D");
    prefs.ChangePref(key, "x");
    prefs.registerObserver(&observer, key);
  }
  prefs.ChangePref("A", "d");  // already at its default: no event
  // Setting A back from "x" to "d" was itself a change and sent an event, which must not count
  // towards ResetAll.
  log.clear();
  prefs.ResetAll();
  EXPECT_EQ(log, (std::vector<std::string>{"o:C:1", "o:B:1"}));
  EXPECT_EQ(prefs.GetPref("D"), "x");
  prefs.deregisterObserver(&observer);
}

// A normal registration goes to the end of the key's list and a "first" one to its front. The list
// grows from a to a, b, then c, a, b, and finally d, c, a, b. The registration of a under another
// key adds no call for "K".
TEST(PreferenceStore, ObserversAreCalledInFirstThenRegistrationOrder) {
  std::vector<std::string> log;
  Recorder a(log, "a"), b(log, "b"), c(log, "c"), d(log, "d");
  PreferenceManager prefs{wxFileName()};
  prefs.registerObserver(&a, "K");
  prefs.registerObserver(&b, "K");
  prefs.registerObserver(&c, "K", true);
  prefs.registerObserver(&d, "K", true);  // the latest "first" goes ahead of all
  prefs.registerObserver(&a, "OTHER");
  prefs.ChangePref("K", "1");
  EXPECT_EQ(log, (std::vector<std::string>{"d:K:1", "c:K:1", "a:K:1", "b:K:1"}));
  for (Recorder* r : {&a, &b, &c, &d}) prefs.deregisterObserver(r);
}

// The same observer may be registered more than once under a key and is then called once for each
// registration, at each place in the list. Remove serves as the trigger because it notifies even
// when the key does not exist.
TEST(PreferenceStore, DuplicateRegistrationsAndTheTwoDeregistrations) {
  std::vector<std::string> log;
  Recorder a(log, "a"), b(log, "b");
  PreferenceManager prefs{wxFileName()};
  prefs.registerObserver(&a, "K");
  prefs.registerObserver(&b, "K");
  prefs.registerObserver(&a, "K");
  prefs.registerObserver(&a, "L");
  prefs.Remove("K");
  EXPECT_EQ(log, (std::vector<std::string>{"a:K:0", "b:K:0", "a:K:0"}));

  log.clear();
  // Takes out a single registration, the earliest, so a, b, a becomes b, a.
  prefs.deregisterObserver(&a, "K");  // the first of a's two registrations
  prefs.Remove("K");
  EXPECT_EQ(log, (std::vector<std::string>{"b:K:0", "a:K:0"}));

  log.clear();
  prefs.deregisterObserver(&a);  // every remaining registration, under every key
  prefs.Remove("K");
  // Would log "a:L:0" if the call without a key had cleared only the list of "K".
  prefs.Remove("L");
  EXPECT_EQ(log, (std::vector<std::string>{"b:K:0"}));
  prefs.deregisterObserver(&b);
}

// Notification happens after the value is stored, and directly within the call that changed it. A
// callback can therefore read the new value and change the store again, and the events of that
// second change come before the remaining calls of the first.
TEST(PreferenceStore, CallbacksSeeTheNewStateAndMayChangeTheStoreAgain) {
  std::vector<std::string> log;
  Recorder outer(log, "outer"), inner(log, "inner"), late(log, "late");
  PreferenceManager prefs{wxFileName()};
  std::vector<wxString> seen;
  outer.action = [&](const wxString& key) {
    seen.push_back(prefs.GetPref(key));
    prefs.ChangePref("DERIVED", prefs.GetPref(key) + "!");  // a nested walk
  };
  prefs.registerObserver(&outer, "K");
  prefs.registerObserver(&late, "K");
  prefs.registerObserver(&inner, "DERIVED");
  prefs.ChangePref("K", "v");
  EXPECT_EQ(seen, std::vector<wxString>{"v"});
  EXPECT_EQ(prefs.GetPref("DERIVED"), "v!");
  // The nested walk runs inside the first; the first then goes on in order.
  EXPECT_EQ(log, (std::vector<std::string>{"outer:K:1", "inner:DERIVED:1", "late:K:1"}));

  // A callback changing its own key again: the nested change notifies everybody again.
  log.clear();
  // The comparison ends the recursion: in the nested call the value is already "second", so
  // nothing more is changed. The nested walk calls outer and late, then the first walk goes on to
  // late, which gives two entries for each. By then late finds "second" in the store both times.
  outer.action = [&](const wxString& key) {
    if (prefs.GetPref(key) == "first") prefs.ChangePref(key, "second");
  };
  prefs.ChangePref("K", "first");
  EXPECT_EQ(prefs.GetPref("K"), "second");
  EXPECT_EQ(log, (std::vector<std::string>{"outer:K:1", "outer:K:1", "late:K:1", "late:K:1"}));
  for (Recorder* r : {&outer, &inner, &late}) prefs.deregisterObserver(r);
}

// Each change below writes a value not used before, from "1" to "4", because ChangePref with an
// equal value sends no event and the test would see nothing.
TEST(PreferenceStore, AnObserverRemovedDuringANotificationIsNotCalledAfterwards) {
  std::vector<std::string> log;
  PreferenceManager prefs{wxFileName()};
  Recorder first(log, "first"), second(log, "second"), third(log, "third");
  // The second observer dies in the first one's callback, as a window closed by a
  // setting would; calling it afterwards would call a destroyed object.
  auto* doomed = new Recorder(log, "doomed");
  first.action = [&](const wxString&) {
    if (!doomed) return;
    // Deregistering has to come before the delete, so that the store holds no pointer to the
    // destroyed object when the walk continues.
    prefs.deregisterObserver(doomed);
    delete doomed;
    doomed = nullptr;
  };
  prefs.registerObserver(&first, "K");
  prefs.registerObserver(doomed, "K");
  prefs.registerObserver(&second, "K");
  prefs.ChangePref("K", "1");
  EXPECT_EQ(log, (std::vector<std::string>{"first:K:1", "second:K:1"}));

  // Removing one of two registrations of the same observer spares the other.
  log.clear();
  // At the change to "2" the list is first, second, third, third. The callback removes the earlier
  // entry of third while the walk is still at the front, and the later one is called as usual.
  first.action = [&](const wxString&) { prefs.deregisterObserver(&third, "K"); };
  prefs.registerObserver(&third, "K");
  prefs.registerObserver(&third, "K");
  prefs.ChangePref("K", "2");
  EXPECT_EQ(log, (std::vector<std::string>{"first:K:1", "second:K:1", "third:K:1"}));

  // An observer may take itself out, and a nested walk sees the same rules.
  log.clear();
  // Replaces the previous action, so third keeps its remaining registration. The walk must still
  // reach second and third after first has removed its own entry, and the change to "4" no longer
  // calls first.
  first.action = [&](const wxString&) { prefs.deregisterObserver(&first); };
  prefs.ChangePref("K", "3");
  prefs.ChangePref("K", "4");
  EXPECT_EQ(log, (std::vector<std::string>{"first:K:1", "second:K:1", "third:K:1",
                                           "second:K:1", "third:K:1"}));
  prefs.deregisterObserver(&second);
  prefs.deregisterObserver(&third);
}

TEST(PreferenceStore, AnObserverRegisteredDuringANotificationHearsFromTheNextOne) {
  std::vector<std::string> log;
  PreferenceManager prefs{wxFileName()};
  Recorder a(log, "a"), b(log, "b"), c(log, "c");
  // Registers at both ends of the list while the walk stands at a. The entry for b lies ahead of
  // the walk, so one that simply ran to the current end would call it at once; the entry for c at
  // the front must not make the walk call a twice.
  a.action = [&](const wxString&) {
    prefs.registerObserver(&b, "K");        // behind everybody
    prefs.registerObserver(&c, "K", true);  // ahead of everybody
    a.action = nullptr;
  };
  prefs.registerObserver(&a, "K");
  prefs.ChangePref("K", "1");
  EXPECT_EQ(log, std::vector<std::string>{"a:K:1"});
  log.clear();
  prefs.ChangePref("K", "2");
  // The second change uses the completed list, with c in front of a and b behind it.
  EXPECT_EQ(log, (std::vector<std::string>{"c:K:1", "a:K:1", "b:K:1"}));
  for (Recorder* r : {&a, &b, &c}) prefs.deregisterObserver(r);
}

TEST(PreferenceStore, DeletingAStoreNotifiesNobody) {
  std::vector<std::string> log;
  Recorder a(log, "a");
  PreferenceManager* prefs = memoryStore();
  // Added before the observer is registered, so the log is still empty and an entry in it could
  // only come from the destruction. The key exists at that point, so there is a value to be
  // dropped.
  prefs->Add("K", "v");
  prefs->registerObserver(&a, "K");
  // The observer is still registered here and outlives the store, which shows that a store may be
  // destroyed without deregistering its observers first.
  delete prefs;
  EXPECT_TRUE(log.empty());
}
