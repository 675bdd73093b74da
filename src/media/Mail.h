// A mailto link whose subject and body are percent-encoded (UTF-8) as they are added, and
// the support mail: the program's version, the distribution, the player, the open media
// file and transcript, the program and preference folders and the foot switch, handed to
// the desktop's mail client. The main window calls createSupportMail for the support
// button (242) and shows "MAIL_CLIENT_NOT_FOUND" when it returns false.
#pragma once

#include <wx/string.h>

class FootCtrl;
class MediaDlg;

// The seam to the desktop's mail client; the program's one runs xdg-email (xdg-open when
// that is missing) with the link as one argument, never through a shell.
class MailClient {
 public:
  virtual ~MailClient() = default;
  // True when a handler took the link.
  virtual bool open(const wxString& mailtoLink) = 0;
};

class Mail {
 public:
  // To the support address of this installation (CMake cache variable
  // ZT_SUPPORT_ADDRESS).
  explicit Mail(const wxString& subject);
  virtual ~Mail() = default;

  static wxString supportAddress();
  // Percent-encoding of the text's UTF-8 bytes: letters, digits and "-._~" and the
  // printable characters !$'()*,/:;@[] stay; everything else becomes %XX (upper case).
  // A character without a UTF-8 form becomes U+FFFD.
  static wxString encode(const wxString& text);

  void add(const wxString& text);
  void addNewLine();
  // A line break first when the body is not empty.
  void addLine(const wxString& text);
  wxString createMailToString() const;
  bool launchMailClient() const;

  // Composes the support mail and hands it to the mail client; false when no client took
  // it. mediaDlg is never null; transcript may be empty; footCtrl may be null.
  static bool createSupportMail(MediaDlg* mediaDlg, const wxString& transcript,
                                FootCtrl* footCtrl);

  // Installs a client (not owned; it must outlive its use); null restores xdg-email.
  static void installClient(MailClient* client);

 private:
  wxString recipient;
  wxString subject;
  wxString body;
};
