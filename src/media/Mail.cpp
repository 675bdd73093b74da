/*
 * Composes a mailto link piece by piece and hands it to the desktop. Subject and body are encoded
 * as they enter a Mail, so createMailToString only has to encode the recipient and join the parts.
 * createSupportMail fills such a Mail from the state of the program and ends in launchMailClient,
 * which uses the client set by installClient or, without one, the built-in xdg client. That
 * installed pointer is shared by all Mail objects.
 */
#include "media/Mail.h"

#include "core/AppGlobals.h"
#include "core/DesktopLauncher.h"
#include "core/EnvironmentInfo.h"
#include "core/OsInfo.h"
#include "core/PercentEncoding.h"
#include "core/PreferenceKeys.h"
#include "core/PreferenceManager.h"
#include "input/FootCtrl.h"
#include "media/MediaDlg.h"

#include <string>

#ifndef ZT_SUPPORT_ADDRESS
#define ZT_SUPPORT_ADDRESS "support@halvengard.com"
#endif

namespace {

void appendUtf8(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // Two bytes carry 5 + 6 bits: U+00E9 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9. The longer
    // forms below split the value the same way, six bits to each following byte.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Never fails: what has no UTF-8 form (a lone surrogate, a value past U+10FFFF) becomes
// the replacement character.
std::string toUtf8(const wxString& text) {
  std::string out;
  for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
    appendUtf8(out, static_cast<char32_t>(static_cast<wxUniChar>(*it).GetValue()));
  return out;
}

class XdgMailClient : public MailClient {
 public:
  bool open(const wxString& mailtoLink) override {
    const std::string link = toUtf8(mailtoLink);
    // xdg-open only when xdg-email is missing; what the first launcher says stands.
    for (const char* launcher : {"xdg-email", "xdg-open"}) {
      bool started = false;
      const bool taken = DesktopLauncher::handOver({launcher, link}, &started);
      if (started) return taken;
    }
    // Reached only when neither launcher could be started.
    return false;
  }
};

XdgMailClient xdgClient;
MailClient* installedClient = nullptr;

wxString translate(const char* key) {
  // Without language preferences the labels are empty, but the mail is still composed.
  return languagePrefs ? languagePrefs->GetPref(key) : wxString();
}

}  // namespace

void Mail::installClient(MailClient* client) { installedClient = client; }

wxString Mail::supportAddress() { return wxString::FromUTF8(ZT_SUPPORT_ADDRESS); }

Mail::Mail(const wxString& subject) : recipient(supportAddress()), subject(encode(subject)) {}

wxString Mail::encode(const wxString& text) {
  // "&", "=", "?", "#" and "%" are not in the kept set, so text cannot end its field or open
  // another one: "a&b" becomes "a%26b". The result is plain ASCII, which FromAscii needs.
  return wxString::FromAscii(percentEncode(toUtf8(text), "-._~!$'()*,/:;@[]").c_str());
}

void Mail::add(const wxString& text) { body += encode(text); }

// Appended already encoded; passed through add it would become "%250A" and show as text.
void Mail::addNewLine() { body += "%0A"; }

void Mail::addLine(const wxString& text) {
  // The break comes before the text, not after it, so a addNewLine between two addLine calls
  // leaves one blank line: "A%0A%0AB".
  if (!body.empty()) addNewLine();
  add(text);
}

wxString Mail::createMailToString() const {
  wxString link = "mailto:" + encode(recipient);
  if (!subject.empty()) link += "?subject=" + subject;
  // "?" opens the list of fields once and "&" separates those that follow, so the body's prefix
  // depends on whether a subject was written.
  if (!body.empty()) link += (subject.empty() ? "?body=" : "&body=") + body;
  return link;
}

bool Mail::launchMailClient() const {
  MailClient& client = installedClient ? *installedClient : xdgClient;
  return client.open(createMailToString());
}

bool Mail::createSupportMail(MediaDlg* mediaDlg, const wxString& transcript,
                             FootCtrl* footCtrl) {
  Mail mail(translate("SUPPORT_MAIL_SUBJECT"));
  mail.addLine(translate("SUPPORT_MAIL_SALUTATION"));
  mail.addNewLine();
  mail.addLine(translate("SUPPORT_MAIL_REQUEST"));
  mail.addNewLine();
  mail.addNewLine();
  mail.addLine(translate("SUPPORT_MAIL_INFORMATION"));
  mail.addNewLine();
  // Uses add because the body already ends in a line break; addLine would put in a blank line.
  mail.add("Zettora " + PROGRAM_VERSION);
  const OsInfo* os = OsInfo::getInstance();
  mail.addLine(wxString::Format("Operating system: %s %i", os->getDistributionReadable(),
                                static_cast<int>(os->getVersion())));
  // -1 stands for no minor version. Otherwise it continues the same line: 22 and 4 read "22.4".
  if (os->getMinorVersion() != -1)
    mail.add(wxString::Format(".%i", static_cast<int>(os->getMinorVersion())));
  if (mediaDlg) {
    mail.addLine("Player: " + mediaDlg->getActualPlayerTypeReadable());
    if (!mediaDlg->getMediaFile().empty())
      mail.addLine("Actual media: " + mediaDlg->getMediaFile());
  }
  if (!transcript.empty()) mail.addLine("Actual transcript: " + transcript);
  EnvironmentInfo* environment = EnvironmentInfo::getInstance();
  mail.addLine("Execution directory: " + environment->getExecDirectory());
  mail.addLine("Preference directory: " +
               environment->getPreferenceDirectory().GetPath(wxPATH_GET_VOLUME));
  if (footCtrl && footCtrl->getHandle())
    mail.addLine(" Foot switch: " + wxString::FromUTF8(footCtrl->getHandle()->model.name));
  return mail.launchMailClient();
}
