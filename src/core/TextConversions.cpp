#include "core/TextConversions.h"

#include <climits>


namespace {

// Reads numbers off a text the way a "%d" conversion does (white space, optional sign,
// digits), without the undefined behaviour of scanf on out-of-range numbers.
class NumberScanner {
 public:
  explicit NumberScanner(const wxString& text) : it(text.begin()), end(text.end()) {}

  // Saturates at the ends of the int range.
  bool readInt(int& value) {
    long long magnitude = 0;
    bool negative = false;
    if (!readDigits([&](int digit) {
          if (magnitude <= INT_MAX) magnitude = magnitude * 10 + digit;
        }, negative))
      return false;
    if (negative)
      value = magnitude > -static_cast<long long>(INT_MIN) ? INT_MIN : static_cast<int>(-magnitude);
    else
      value = magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
    return true;
  }

  // The low eight bits of the number as written, however long it is (300 gives 44, -1 255).
  bool readLowByte(int& value) {
    unsigned low = 0;
    bool negative = false;
    if (!readDigits([&](int digit) { low = (low * 10 + digit) & 0xFF; }, negative)) return false;
    value = static_cast<int>(negative ? (256 - low) & 0xFF : low);
    return true;
  }

  // A literal separator, matched exactly.
  bool expect(wxUniChar c) {
    if (it == end || *it != c) return false;
    ++it;
    return true;
  }

 private:
  template <typename OnDigit>
  bool readDigits(OnDigit onDigit, bool& negative) {
    while (it != end && (*it == ' ' || *it == '\t' || *it == '\n' || *it == '\v' ||
                         *it == '\f' || *it == '\r'))
      ++it;
    negative = false;
    if (it != end && (*it == '+' || *it == '-')) {
      negative = *it == '-';
      ++it;
    }
    bool any = false;
    for (; it != end && *it >= '0' && *it <= '9'; ++it) {
      onDigit(static_cast<int>(static_cast<wxUniChar>(*it).GetValue() - '0'));
      any = true;
    }
    return any;
  }

  wxString::const_iterator it;
  wxString::const_iterator end;
};

const int kDefaultFontSize = 12;
// Beyond this the toolkit's font size arithmetic overflows; such a size is no font anyone
// stored on purpose.
const int kLargestFontSize = 10000;

}  // namespace

wxString fontToText(wxFont font) {
  if (!font.IsOk()) return "!";
  return wxString::Format("%s:%d:%d:%d:%d", font.GetFaceName(), font.GetPointSize(),
                          font.GetWeight() == wxFONTWEIGHT_BOLD ? 1 : 0,
                          font.GetUnderlined() ? 1 : 0,
                          font.GetStyle() == wxFONTSTYLE_ITALIC ? 1 : 0);
}

wxFont textToFont(const wxString& text) {
  if (text.StartsWith("!")) return wxNullFont;

  const size_t colon = text.find(':');
  const wxString face = colon == wxString::npos ? text : text.substr(0, colon);
  const wxString numbers = colon == wxString::npos ? wxString() : text.substr(colon + 1);

  int size = kDefaultFontSize, bold = 0, underlined = 0, italic = 0;
  NumberScanner scan(numbers);
  scan.readInt(size) && scan.expect(':') && scan.readInt(bold) && scan.expect(':') &&
      scan.readInt(underlined) && scan.expect(':') && scan.readInt(italic);
  if (size < 1 || size > kLargestFontSize) size = kDefaultFontSize;

  // A non-bold font comes back at the normal weight: with the toolkit's numeric weights the
  // light weight renders visibly thinner than the fonts users stored.
  return wxFont(size, wxFONTFAMILY_DEFAULT, italic == 1 ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL,
                bold == 1 ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, underlined == 1, face,
                wxFONTENCODING_DEFAULT);
}

wxString colourToText(wxColour colour) {
  if (!colour.IsOk()) return wxString();
  return wxString::Format("%d,%d,%d", colour.Red(), colour.Green(), colour.Blue());
}

wxColour textToColour(const wxString& text) {
  int red = 0, green = 0, blue = 0;
  NumberScanner scan(text);
  scan.readLowByte(red) && scan.expect(',') && scan.readLowByte(green) && scan.expect(',') &&
      scan.readLowByte(blue);
  return wxColour(static_cast<unsigned char>(red), static_cast<unsigned char>(green),
                  static_cast<unsigned char>(blue), wxALPHA_OPAQUE);
}

int textToInt(const wxString& text) {
  int value = 0;
  NumberScanner(text).readInt(value);
  return value;
}

std::vector<std::string> splitNonEmptyLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    if (end > start) lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

wxString numberedLabel(const wxString& text, int number) {
  wxString out;
  bool numbered = false;
  for (size_t i = 0; i < text.length(); ++i) {
    if (text[i] == '%' && i + 1 < text.length()) {
      if (text[i + 1] == '%') {
        out += '%';
        ++i;
        continue;
      }
      if (text[i + 1] == 'd' && !numbered) {
        out << number;
        numbered = true;
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}
