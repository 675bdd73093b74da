// The time-stamp functions every other part of the program uses: rendering a time in a
// time-stamp format, applying the user's time offset, checking a format, and finding,
// testing for and removing stamps in text. See TimeFormat.h for the format's tokens.
//
// Text positions are counted in characters (Unicode code points), as the editors count
// them. Apart from addCurOffsetToTime, which reads mainPrefs and so belongs to the
// user-interface thread, the functions keep no state and may run on any thread. None of
// them throws; a format whose expression the engine cannot use finds nothing.
#pragma once

#include <string>

#include <wx/string.h>

// The time rendered in the format; a negative time renders as 0, hours are not wrapped.
wxString timeToString(long ms, const wxString& format);

// The time shifted by the user's time offset ("OFFSET" 1 switches it on, "OFFSET_TIME"
// milliseconds, subtracted when "OFFSET_NEG" is 1, added otherwise); unchanged while the
// offset is off or no settings store exists. The result may be negative.
long addCurOffsetToTime(long ms);
// The rule behind addCurOffsetToTime, for callers holding the three settings themselves.
long applyTimeOffset(long ms, bool enabled, bool negative, long offsetMs);

// True when the format holds at least one token letter (H, M, S or m).
bool isGoodTimestampFormat(const wxString& format);

// The UTF-8 text with a backslash before each of . ^ $ | ( ) [ ] { } * + ? and \.
std::string escapeRegex(const std::string& text);

// The character position of the first stamp of the format at or after start (counted
// from the beginning of the text), or -1. On success found is the stamp's text and ms its
// time (no offset taken out); on -1 both are left untouched. A start at or beyond the end
// finds nothing; a start below 0 counts as 0. "H" matches one or more digits, "M" and "S"
// one or two, the other tokens exactly as many digits as they have letters (but see
// formatPattern in TimeFormat.h for single-letter fields written side by side).
// A format that has no UTF-8 form (a code point beyond U+10FFFF or a lone surrogate, which
// lenient decoding can let into a string) is unusable: it finds nothing here, removes
// nothing and gives the estimator no expression.
int findTimeStamp(const wxString& text, int start, const wxString& format, wxString& found,
                  long& ms);

// Whether findTimeStamp finds a stamp at or after start.
bool isTimeStampExisting(const wxString& text, int start, const wxString& format);

// The text without the stamps findTimeStamp finds from the start onward; with blank set,
// each stamp is overwritten by as many spaces as it has characters instead (the text
// keeps its length). Empty matches and matches of spaces alone (formats without tokens)
// are left as they are, so the function ends for every format.
wxString removeTimeStamps(const wxString& text, const wxString& format, bool blank);

// A UTF-8 regular expression that matches stamps of the format, for the paragraph-time
// estimator: "HH" "[0-9]{2}", "H"/"M"/"S"/"m" "[0-9]+", "MM"/"SS" "[0-5][0-9]", "mmm"
// "[0-9]{3}", "mm" "[0-9]{2}"; every other character escaped. Empty for an unusable format.
std::string timeFormatToRegexStr(const wxString& format);

// The format as UTF-8; false, leaving utf8 empty, when a character of it has no UTF-8 form.
bool timestampFormatToUtf8(const wxString& format, std::string& utf8);
