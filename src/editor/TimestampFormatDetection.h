// Guesses the time-stamp format of a transcript that does not name one, from the stamps
// written in its text: every run of two or three numbers joined by punctuation (with an
// optional fraction) becomes a format such as "#HH:MM:SS-m#", the most frequent one is
// chosen (equal counts: the one first by bytes) and accepted when it has three fields,
// or minutes and seconds only at 10 hits or more. The text goes through fixed
// expressions only; no expression is ever built from the transcript's text. Pure; any
// thread.
#pragma once

#include <map>
#include <string>

struct TimestampFormatGuess {
  enum Outcome {
    NO_CANDIDATES,  // nothing that looks like a stamp: say nothing
    NOT_A_FORMAT,   // the most frequent candidate is no usable format
    RECOGNIZED      // `format` can be offered
  };
  Outcome outcome = NO_CANDIDATES;
  std::string format;               // the chosen candidate's format (UTF-8)
  int hits = 0;                     // how often it was found
  std::map<std::string, int> counts;  // every candidate format with its count
};

TimestampFormatGuess detectTimestampFormat(const std::string& utf8Text);

// The format of one candidate stamp, e.g. "(01:02:03.450)" -> "(HH:MM:SS.mmm)"; empty
// when the text is no candidate.
std::string formatOfCandidate(const std::string& candidate);
