#include "documents/RtfText.h"

#include <cstdio>
#include <wx/richtext/richtextbuffer.h>

namespace RtfText {

namespace {
// The common start of the memo block's markers ("###comment_start###",
// "###comment_end###"), which readers look for as raw bytes.
const char* const MARKER_PREFIX = "###comment_";
const size_t MARKER_PREFIX_LENGTH = 11;

void appendUnicodeEscape(std::string& out, unsigned long code) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "\\u%lu\\'3f", code);
  out += buffer;
}

void appendHexEscape(std::string& out, unsigned long code) {
  static const char digits[] = "0123456789abcdef";
  out += "\\'";
  out += digits[(code >> 4) & 0xF];
  out += digits[code & 0xF];
}
}  // namespace

bool canCarry(wxUint32 code) {
  // NUL, CR and LF are never text of a run to the reader, and a code without a Unicode
  // scalar value has no "\u" form it takes back.
  return code != 0 && code != '\r' && code != '\n' && code <= 0x10FFFF &&
         (code < 0xD800 || code > 0xDFFF);
}

wxUint32 appendEscapedRunText(std::string& out, const wxString& text) {
  size_t position = 0;
  for (wxString::const_iterator it = text.begin(); it != text.end(); ++it, ++position) {
    const wxUint32 code = (*it).GetValue();
    if (code == '#' && text.compare(position, MARKER_PREFIX_LENGTH, MARKER_PREFIX) == 0) {
      // Text that spells a memo marker must not read back as one.
      appendHexEscape(out, code);
    } else if (code == '\t') {
      out += "\\tab ";
    } else if (code == static_cast<wxUint32>(wxRichTextLineBreakChar)) {
      out += "\\line \n";
    } else if (!canCarry(code)) {
      return code;
    } else if (code == '\\' || code == '{' || code == '}') {
      out += '\\';
      out += static_cast<char>(code);
    } else if (code >= 32 && code < 127) {
      out += static_cast<char>(code);
    } else if (code >= 0xA0 && code <= 0xFF) {
      // Where code page 1252, which "\'hh" means in these files, agrees with Latin-1.
      appendHexEscape(out, code);
    } else {
      // Control characters (a form feed, a bell) and 128-159, whose bytes mean other
      // characters in code page 1252, are written by their code like anything above 255.
      appendUnicodeEscape(out, code);
    }
  }
  return 0;
}

std::string escapeHeadText(const wxString& text) {
  std::string out;
  for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
    const unsigned long code = static_cast<unsigned long>((*it).GetValue());
    if (code == '\\' || code == '{' || code == '}') {
      out += '\\';
      out += static_cast<char>(code);
    } else if (code >= 32 && code <= 255 && code != ';' && code != 127) {
      out += static_cast<char>(static_cast<unsigned char>(code));
    } else {
      appendUnicodeEscape(out, code);
    }
  }
  return out;
}

wxString unescapeHeadText(const wxString& text) {
  wxString out;
  const size_t length = text.length();
  for (size_t i = 0; i < length; ++i) {
    wxUniChar c = text[i];
    if (c != '\\' || i + 1 >= length) {
      out += c;
      continue;
    }
    wxUniChar nextChar = text[i + 1];
    if (nextChar == '\\' || nextChar == '{' || nextChar == '}') {
      out += nextChar;
      ++i;
      continue;
    }
    if (nextChar == 'u' && i + 2 < length && wxIsdigit(text[i + 2])) {
      size_t end = i + 2;
      unsigned long code = 0;
      while (end < length && wxIsdigit(text[end]) && code <= 0x10FFFF) {
        code = code * 10 + static_cast<unsigned long>(text[end].GetValue() - '0');
        ++end;
      }
      if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        out += c;
        continue;
      }
      out += wxUniChar(static_cast<wxUint32>(code));
      // One fallback follows: the writer's "\'3f", or a single character.
      if (text.compare(end, 4, "\\'3f") == 0)
        end += 4;
      else if (end < length)
        end += 1;
      i = end - 1;
      continue;
    }
    out += c;
  }
  return out;
}

}  // namespace RtfText
