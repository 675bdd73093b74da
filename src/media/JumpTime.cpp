#include "media/JumpTime.h"

#include "timemodel/TimestampUtils.h"

#include <vector>
#include <wx/tokenzr.h>

namespace {
long saturatedAdd(long a, long b) { return a > MAX_JUMP_MS - b ? MAX_JUMP_MS : a + b; }

long saturatedTimes(long value, long factor) {
  return value > MAX_JUMP_MS / factor ? MAX_JUMP_MS : value * factor;
}

// The value of the field's leading ASCII digits; 0 without any.
long leadingNumber(const wxString& field) {
  long value = 0;
  for (wxUniChar c : field) {
    if (c < '0' || c > '9') break;
    value = saturatedAdd(saturatedTimes(value, 10), static_cast<long>(c - '0'));
  }
  return value;
}
}  // namespace

JumpRequest parseJumpTime(const wxString& typed, const JumpTimeOffset& offset) {
  wxString text = typed;
  text.Trim(true).Trim(false);

  JumpRequest request;
  if (text.StartsWith("+"))
    request.kind = JumpRequest::FORWARD;
  else if (text.StartsWith("-"))
    request.kind = JumpRequest::REWIND;
  text.Replace("+", "");
  text.Replace("-", "");

  long ms = 0;
  if (text.Find(':') == wxNOT_FOUND) {
    ms = saturatedTimes(leadingNumber(text), 60000);
  } else {
    static const long factors[] = {1000, 60000, 3600000};
    // Empty fields count, except the one after a trailing ":".
    std::vector<wxString> fields;
    wxStringTokenizer tokens(text, ":", wxTOKEN_RET_EMPTY);
    while (tokens.HasMoreTokens()) fields.push_back(tokens.GetNextToken());
    const size_t count = fields.size();
    for (size_t i = 0; i < 3 && i < count; ++i)
      ms = saturatedAdd(ms, saturatedTimes(leadingNumber(fields[count - 1 - i]), factors[i]));
  }

  if (request.kind == JumpRequest::ABSOLUTE) {
    // Transcript time back to media time: the opposite of the offset the stamps show.
    ms = applyTimeOffset(ms, offset.enabled, !offset.negative, offset.ms);
  }
  request.ms = ms;
  return request;
}
