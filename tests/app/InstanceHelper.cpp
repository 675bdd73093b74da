// Another process of the program for the crash-guard tests. The tests start it with a
// command line of their choice (argv[0]), so that it does or does not count as a running
// instance, and with the lock folder in ZT_LOCK_DIR (kept off the command line).
//   hold:  writes its lock file, prints "ready <pid>", waits for the end of its input,
//          then removes its lock file as a normal exit does.
//   start: runs the start-up recovery step as a start without files, answering yes;
//          prints "asked <text>" for the question, "recovered <lastSave>" for a
//          recovery and "done" at the end.
#include "core/CrashGuard.h"
#include "app/CrashRecovery.h"
#include "core/UserQuestions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/string.h>

namespace {
class YesQuestions : public UserQuestions {
 public:
  int askYesNo(wxWindow*, const wxString& text) override {
    std::printf("asked %s\n", text.utf8_str().data());
    return MESSAGE_ID_YES;
  }
  int notify(wxWindow*, const wxString& text) override {
    std::printf("notice %s\n", text.utf8_str().data());
    return MESSAGE_ID_OK;
  }
};
}  // namespace

int main(int argc, char** argv) {
  const char* dir = std::getenv("ZT_LOCK_DIR");
  if (argc != 2 || !dir) return 2;
  wxInitializer wx;
  wxLog::EnableLogging(false);
  CrashGuard* guard = CrashGuard::getInstance();

  if (std::strcmp(argv[1], "hold") == 0) {
    guard->setLockDirectory(dir);
    if (!guard->write("LAST_SAVE", std::string("/live/work.rtf")) ||
        !guard->write("MEDIA_POS", 5L))
      return 3;
    std::printf("ready %d\n", static_cast<int>(::getpid()));
    std::fflush(stdout);
    char buffer[64];
    while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
    return guard->removeLockFile() ? 0 : 4;
  }
  if (std::strcmp(argv[1], "start") == 0) {
    YesQuestions questions;
    UserQuestions::install(&questions);
    runCrashRecovery(*guard, wxString::FromUTF8(dir), false, nullptr, [](LockfileData data) {
      std::printf("recovered %s\n", data.lastSave.c_str());
      return true;
    });
    std::printf("done\n");
    UserQuestions::install(nullptr);
    return 0;
  }
  return 2;
}
