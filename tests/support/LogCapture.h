// Collects the toolkit log's messages while it lives, for tests that check what was logged.
#pragma once

#include <string>
#include <vector>
#include <wx/log.h>

namespace zt::test {

class LogCapture : public wxLog {
 public:
  LogCapture() : previous(wxLog::SetActiveTarget(this)) {}
  ~LogCapture() override { wxLog::SetActiveTarget(previous); }

  std::vector<std::string> lines;

 protected:
  void DoLogRecord(wxLogLevel, const wxString& msg, const wxLogRecordInfo&) override {
    lines.push_back(msg.utf8_string());
  }

 private:
  wxLog* previous;
};

}  // namespace zt::test
