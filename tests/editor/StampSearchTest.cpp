// The stamps of a format found in paragraphs' texts, alone and a batch at a time on
// helper threads: every stamp from the start on, in order, with its time, and a batch
// answering for each text as a search of that text alone does.
#include "editor/StampSearch.h"
#include "timemodel/TimestampUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

const wxString FORMAT = "#HH:MM:SS-m#";

wxString stamp(long ms) { return timeToString(ms, FORMAT); }

}  // namespace

TEST(StampSearch, FindsEveryStampFromTheStartInOrder) {
  const wxString opening = stamp(61000);
  const wxString closing = stamp(3723400);
  const wxString text = opening + " Anna: yes. " + closing;
  const long closingAt = static_cast<long>(text.length() - closing.length());
  struct Case {
    const char* what;
    wxString text;
    long start;
    std::vector<long> positions, times;
  };
  const Case cases[] = {
      {"both", text, 0, {0, closingAt}, {61000, 3723400}},
      {"a start before the text", text, -5, {0, closingAt}, {61000, 3723400}},
      {"a start inside the first", text, 1, {closingAt}, {3723400}},
      {"a start at the last", text, closingAt, {closingAt}, {3723400}},
      {"a start past the text", text, static_cast<long>(text.length()), {}, {}},
      {"no stamp", "plain words", 0, {}, {}},
      {"stamps back to back", stamp(1000) + stamp(2000), 0,
       {0, static_cast<long>(stamp(1000).length())}, {1000, 2000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<StampSearch::Found> found = StampSearch::inText(c.text, c.start, FORMAT);
    ASSERT_EQ(found.size(), c.positions.size());
    for (size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].position, c.positions[i]);
      EXPECT_EQ(found[i].ms, c.times[i]);
      EXPECT_EQ(found[i].text, c.text.Mid(static_cast<size_t>(c.positions[i]), found[i].text.length()));
    }
  }
}

TEST(StampSearch, ABatchAnswersForEachTextAsItsOwnSearch) {
  // More texts than the helpers take at a time, each unlike its neighbours: with stamps,
  // without, empty, searched from before, inside and after their stamps.
  std::vector<std::wstring> texts;
  std::vector<long> starts;
  for (long i = 0; i < 1000; ++i) {
    wxString text;
    if (i % 7 != 0) text += stamp(i * 4000);
    if (i % 5 != 0) text += " words of paragraph " + wxString::Format("%ld ", i);
    if (i % 3 != 0) text += stamp(i * 4000 + 2500);
    texts.push_back(text.ToStdWstring());
    starts.push_back(i % 4 == 0 ? -i : i % 11);
  }
  std::vector<std::vector<StampSearch::Found>> alone;
  for (size_t i = 0; i < texts.size(); ++i)
    alone.push_back(StampSearch::inText(wxString(texts[i]), starts[i], FORMAT));

  const std::thread::id caller = std::this_thread::get_id();
  bool betweenElsewhere = false;
  StampSearch::Batch batch(texts, starts, FORMAT);
  const auto found = batch.take([&] {
    betweenElsewhere = betweenElsewhere || std::this_thread::get_id() != caller;
  });
  ASSERT_EQ(found.size(), texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(found[i].size(), alone[i].size());
    for (size_t k = 0; k < found[i].size(); ++k) {
      EXPECT_EQ(found[i][k].position, alone[i][k].position);
      EXPECT_EQ(found[i][k].text, alone[i][k].text);
      EXPECT_EQ(found[i][k].ms, alone[i][k].ms);
    }
  }
  EXPECT_FALSE(betweenElsewhere) << "the windows may only be painted from the calling thread";
}

TEST(StampSearch, ABatchLeftUntakenEndsItsHelpers) {
  std::vector<std::wstring> texts(5000, (stamp(1000) + " text " + stamp(2000)).ToStdWstring());
  { StampSearch::Batch batch(texts, std::vector<long>(texts.size(), 0), FORMAT); }
  SUCCEED() << "the batch's end joined its helpers";
}
