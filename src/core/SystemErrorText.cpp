#include "core/SystemErrorText.h"

#include <cctype>
#include <clocale>
#include <cstring>
#include <locale.h>

namespace {
// The messages locale of the interface's language; 0 while the process's locale speaks.
locale_t messages = static_cast<locale_t>(0);

// Where the country of the language's main locale is not its own code in capitals.
std::string mainCountry(const std::string& code) {
  if (code == "en") return "US";
  if (code == "fa") return "IR";
  if (code == "bo") return "CN";
  if (code == "pt") return "PT";
  std::string country = code;
  for (char& c : country) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return country;
}
}  // namespace

wxString systemErrorText(int error) {
  if (messages) return wxString::FromUTF8(strerror_l(error, messages));
  return wxString(std::strerror(error), wxConvLibc);
}

void setSystemErrorLanguage(const std::string& code) {
  if (messages) freelocale(messages);
  messages = static_cast<locale_t>(0);
  if (code.size() < 2 || code.size() > 3) return;
  const std::string base = code + "_" + mainCountry(code);
  for (const std::string& name : {base + ".UTF-8", base + ".utf8"}) {
    // Messages in UTF-8 whatever the process's own character set.
    messages = newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, name.c_str(), static_cast<locale_t>(0));
    if (messages) return;
  }
}
