// The paragraph-time computation: stamps as fixed points, the time between two of them
// spread over the words written between them.
#include "timemodel/ParTimeManager.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "speakers/Speaker.h"
#include "timemodel/ClassicRegex.h"
#include "timemodel/TimeArithmetic.h"
#include "timemodel/TimeFormat.h"
#include "timemodel/Timestamp.h"

using namespace zt::timemodel;

const char* const ParTimeManager::PARAGRAPH_SEPARATOR = "\r|\n";
const char* const ParTimeManager::WORD_TOKEN = "\\s*\\S+";
const char* const ParTimeManager::PAUSE_MARK =
    "\\s*(\\S*)\\(((\\.+)|([0-9]+)s)\\)(\\S*)\\s*";

namespace {

struct Stamp {
  long long time;
  std::size_t pos;
};

// "\s" of the classic locale; the word tokens ("\s*\S+") are cut by hand with it.
inline bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

inline int chars(const boost::csub_match& group) {
  return group.matched ? countCodePoints(group.first, group.second) : 0;
}

long long pauseMillis(const boost::cmatch& mark) {
  long long units = 0;
  if (mark[3].matched) {
    units = mark[3].length();
  } else {
    for (const char* p = mark[4].first; p != mark[4].second && units <= INT_MAX; ++p)
      units = units * 10 + (*p - '0');
  }
  const long long ms = units * 1000;
  return ms > INT_MAX ? INT_MAX : ms;
}

std::vector<Stamp> findStamps(const std::string& text, const NarrowRegex& re,
                              const ParTimeSettings& settings) {
  std::vector<Stamp> stamps;
  const char* begin = text.data();
  const char* end = begin + text.size();
  const char* from = begin;
  boost::cmatch what;
  while (from <= end &&
         safeSearch(from, end, what, re,
                    from == begin ? boost::match_default : boost::match_prev_avail)) {
    if (what[0].length() == 0) {
      // An expression that matches nothing at all gives no stamps.
      if (what[0].first == end) break;
      from = what[0].first + 1;
      continue;
    }
    const int ms = Timestamp::stringToMillis(std::string(what[0].first, what[0].second),
                                             settings.stampFormat);
    stamps.push_back({static_cast<long long>(ms) - settings.offsetMs,
                      static_cast<std::size_t>(what[0].first - begin)});
    from = what[0].second;
  }
  return stamps;
}

}  // namespace

std::optional<std::vector<ParTimeManager::ParTime>> ParTimeManager::computeParTimes(
    const std::string& text, long mediaLength, const ParTimeSettings& settings,
    const std::function<bool()>& cancelled) {
  using Words = ParTime::Words;

  std::shared_ptr<const NarrowRegex> stampRe;
  std::shared_ptr<const NarrowRegex> tokenStampRe;
  if (!settings.stampRegex.empty()) {
    stampRe = cachedNarrow(settings.stampRegex);
    tokenStampRe = cachedNarrow("\\s*(?:" + settings.stampRegex + ")\\s*");
  }
  const std::shared_ptr<const NarrowRegex> pauseRe = cachedNarrow(PAUSE_MARK);
  // Every token of a format stands for at least one digit, so the expression made from a
  // format with tokens never matches a word without one: most words skip the engine.
  const std::shared_ptr<const CompiledFormat> format = compiledFormat(settings.stampFormat);
  const bool stampNeedsDigit =
      format->hasTokens && format->estimatorPattern == settings.stampRegex;

  const std::vector<Stamp> stamps =
      stampRe ? findStamps(text, *stampRe, settings) : std::vector<Stamp>();

  const char* const base = text.data();
  std::vector<ParTime> result;
  long long lastMs = 0;
  std::size_t lastPos = 0;
  std::size_t parNo = 0;
  bool newParagraph = true;
  int column = 0;
  std::size_t nextStamp = 0;
  bool lastStretch = false;

  while (!lastStretch) {
    if (cancelled && cancelled()) return std::nullopt;

    // The boundary: the last stamp of a run that does not rise in time after its first.
    long long boundaryMs = mediaLength;
    std::size_t boundaryPos = text.size();
    if (nextStamp >= stamps.size()) {
      lastStretch = true;
    } else {
      long long prevMs = lastMs;
      std::size_t prevPos = lastPos;
      while (nextStamp < stamps.size()) {
        const Stamp& candidate = stamps[nextStamp];
        if (prevMs != lastMs && !(lastMs < candidate.time && candidate.time <= prevMs)) break;
        prevMs = candidate.time;
        prevPos = candidate.pos;
        ++nextStamp;
      }
      boundaryMs = prevMs;
      boundaryPos = prevPos;
    }

    // Words and pause marks of the stretch, piece by piece (a piece per CR or LF).
    std::vector<std::vector<Words>> pieces;
    long long wordCount = 0;
    long long pauseTotal = 0;
    const char* pieceBegin = base + lastPos;
    const char* const stretchEnd = base + boundaryPos;
    for (std::size_t i = 0;; ++i) {
      const char* pieceEnd = pieceBegin;
      while (pieceEnd < stretchEnd && *pieceEnd != '\r' && *pieceEnd != '\n') ++pieceEnd;
      const char* const nextPiece = pieceEnd + 1;

      if (i == 0 && (newParagraph || pieceBegin == pieceEnd) && parNo < result.size()) ++parNo;
      if (pieceBegin == pieceEnd) {
        newParagraph = true;
      } else {
        int nameChars = 0;
        if (!settings.speakerNames.empty()) {
          const std::string piece(pieceBegin, pieceEnd);
          for (const std::string& name : settings.speakerNames) {
            int length = 0;
            if (Speaker::textStartsWithName(name, piece, length) && length > 0 &&
                static_cast<std::size_t>(length) <= piece.size()) {
              nameChars = countCodePoints(pieceBegin, pieceBegin + length);
              pieceBegin += length;
              break;
            }
          }
        }
        if (i != 0 || newParagraph) column = nameChars;
        const int pieceColumn = column;

        std::vector<Words> groups;
        Words run;
        auto closeRun = [&] {
          if (run.positions.empty()) return;
          wordCount += static_cast<long long>(run.positions.size());
          // Kept for as long as the transcript is open: a word's place costs 8 bytes, not
          // up to twice that.
          run.positions.shrink_to_fit();
          groups.push_back(std::move(run));
          run = Words();
        };
        const char* p = pieceBegin;
        while (p < pieceEnd) {
          const char* const token = p;
          while (p < pieceEnd && isSpace(*p)) ++p;
          if (p == pieceEnd) break;  // white space at the end of the piece is no token
          while (p < pieceEnd && !isSpace(*p)) ++p;
          const std::size_t tokenBytes = static_cast<std::size_t>(p - token);
          const int tokenChars = countCodePoints(token, p);
          boost::cmatch mark;
          if (pauseRe && std::memchr(token, '(', tokenBytes) &&
              safeMatch(token, p, mark, *pauseRe)) {
            const int before = chars(mark[1]);
            const int markChars = chars(mark[2]);
            if (before > 0) run.positions.emplace_back(column, before);
            closeRun();
            const long long pauseMs = pauseMillis(mark);
            Words pause;
            pause.positions.emplace_back(column + before, markChars);
            pause.msPerWord = static_cast<double>(pauseMs);
            groups.push_back(std::move(pause));
            pauseTotal += pauseMs;
            wordCount += 1;
            const int after = chars(mark[5]);
            if (after > 0) run.positions.emplace_back(column + before + 1 + markChars, after);
          } else if (tokenStampRe &&
                     (!stampNeedsDigit ||
                      std::find_if(token, p, [](char c) { return c >= '0' && c <= '9'; }) != p) &&
                     safeMatch(token, p, *tokenStampRe)) {
            // A time stamp: a fixed point, not a word.
          } else {
            run.positions.emplace_back(column, tokenChars);
          }
          column += tokenChars;
        }
        closeRun();
        // The column goes on behind trailing white space too, so that a paragraph that
        // continues after a stamp keeps counting from the right place.
        column = pieceColumn + countCodePoints(pieceBegin, pieceEnd);
        pieces.push_back(std::move(groups));
        newParagraph = false;
      }
      if (pieceEnd >= stretchEnd) break;
      pieceBegin = nextPiece;
    }

    double rate = DEFAULT_MS_PER_WORD;
    if (boundaryMs >= 0) {
      const long long span = boundaryMs - lastMs - pauseTotal;
      rate = span > 0 && wordCount > 0
                 ? static_cast<double>(span) / static_cast<double>(wordCount)
                 : 0.0;
    }

    long running = truncateMs(static_cast<double>(lastMs));
    for (std::size_t k = 0; k < pieces.size(); ++k) {
      if (parNo >= result.size())
        result.emplace_back(static_cast<int>(parNo + 1), running);
      for (Words& group : pieces[k]) {
        if (!(group.msPerWord > 0)) group.msPerWord = rate;
        if (group.positions.empty()) continue;
        running = truncateMs(running +
                             group.msPerWord * static_cast<double>(group.positions.size()));
        result[parNo].words.push_back(std::move(group));
      }
      if (k + 1 < pieces.size()) ++parNo;
    }

    lastMs = boundaryMs;
    lastPos = boundaryPos;
  }
  return result;
}
