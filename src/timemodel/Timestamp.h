// A time-stamp value: a time in milliseconds with its rendering in a time-stamp format,
// and the parser that reads the text of a stamp back to milliseconds. The parser is what
// findTimeStamp and the paragraph-time computation use; it keeps no state and may run on
// any thread. Owned by whoever makes one; no component keeps one for long.
#pragma once

#include <string>

#include <wx/string.h>

class Timestamp {
 public:
  struct Size {
    int width = 0;
    int height = 0;
  };

  // A value without a time (millis -1) and without a rendering.
  Timestamp();
  // Rendered at once in the default format "#HH:MM:SS-m#".
  explicit Timestamp(int ms);

  void setFormat(const wxString& format);

  int getMillis() const { return millis; }
  Size getSize() const { return size; }
  wxString getRenderString() const { return renderString; }
  // "HH:MM:SS,mmm".
  std::wstring getIsoString() const;
  // For logs: the milliseconds and the object's address.
  std::wstring toString() const;

  // The rendering of timeToString, where in addition every "f" is the frame within the
  // second at 25 frames per second. A negative time renders as 0, like timeToString.
  static wxString millisToString(long ms, const wxString& format);

  // The time named by a stamp's text in a format (both UTF-8). Each field (hours,
  // minutes, seconds, fraction) is read on its own: the whole text must match the format
  // with that field's first token captured; a field that does not match gives 0, so text
  // that fits no field gives 0. Minutes and seconds must lie in 0-59. The fraction counts
  // by its digits: one digit tenths, two hundredths, three milliseconds. Never throws;
  // sums beyond the 32-bit range give the largest 32-bit value.
  static int stringToMillis(const std::string& text, const std::string& format);

 private:
  int millis;
  Size size;
  wxString renderString;
};
