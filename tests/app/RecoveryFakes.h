// Fakes for the crash-recovery tests: a user who answers questions as told, and a list of
// running instances that says what the test wants.
#pragma once
#include "core/ProcessList.h"
#include "core/UserQuestions.h"

#include <string>
#include <vector>
#include <wx/string.h>

class FakeQuestions : public UserQuestions {
 public:
  FakeQuestions() { UserQuestions::install(this); }
  ~FakeQuestions() override { UserQuestions::install(nullptr); }

  int askYesNo(wxWindow* parent, const wxString& text) override {
    questions.push_back(text.utf8_string());
    parents.push_back(parent);
    return answer;
  }
  int notify(wxWindow* parent, const wxString& text) override {
    notices.push_back(text.utf8_string());
    parents.push_back(parent);
    return MESSAGE_ID_OK;
  }

  int answer = MESSAGE_ID_NO;
  std::vector<std::string> questions;
  std::vector<std::string> notices;
  std::vector<wxWindow*> parents;
};

class FakeProcessList : public ProcessList {
 public:
  explicit FakeProcessList(std::vector<int> pids) : pids(std::move(pids)) {
    ProcessList::install(this);
  }
  ~FakeProcessList() override { ProcessList::install(nullptr); }
  std::vector<int> runningInstances() const override { return pids; }
  std::vector<int> pids;
};
