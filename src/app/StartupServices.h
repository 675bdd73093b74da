// Start-up and shutdown steps ZtApp calls through interfaces: the update check, the
// what's-new notice, the autotext mnemonics and the first-start language choice. The
// program's implementations are wired by default; tests may install their own.
#pragma once

#include <functional>
#include <memory>
#include <wx/string.h>

#include "translations/LanguageChooser.h"

class wxWindow;

class UpdateCheck {
 public:
  virtual ~UpdateCheck() = default;
  // Starts asking the server, so that its answer can arrive while the main window is
  // built; run() then takes that answer. Without this call run() asks itself.
  virtual void startAsking() {}
  // Returns true when a downloaded update is being installed and the program must end.
  virtual bool run(const wxString& preferenceDir, const wxString& execDir,
                   wxWindow* parent) = 0;
};

class VersionNews {
 public:
  virtual ~VersionNews() = default;
  // Shows what is new in this version when the last notice was for an older one.
  virtual void showIfNew(wxWindow* parent) = 0;
};

class AutotextMnemonics {
 public:
  virtual ~AutotextMnemonics() = default;
  // Reads the abbreviations from mainPrefs at start-up; writes them back before it is saved.
  virtual void loadFromPrefs() = 0;
  virtual void saveToPrefs() = 0;
  // The hook is called after every change of an abbreviation; empty: none.
  virtual void onChange(std::function<void()> hook) {}
};

// The process-wide abbreviation store of the editors (Mnemonics).
class ProgramAutotextMnemonics : public AutotextMnemonics {
 public:
  void loadFromPrefs() override;
  void saveToPrefs() override;
  void onChange(std::function<void()> hook) override;
};

// Asks with the first-start language dialog (LanguageDlg); a dialog that ends without a
// choice gives nothing, so the language stays unchosen.
class ProgramLanguageChooser : public LanguageChooser {
 public:
  wxString chooseLanguage() override;
};

// The implementations ZtApp uses; replace a member before start-up to wire another one.
struct StartupServices {
  StartupServices();
  ~StartupServices();

  std::unique_ptr<UpdateCheck> updateCheck;  // ProgramUpdateCheck
  std::unique_ptr<VersionNews> versionNews;  // ProgramVersionNews
  std::unique_ptr<AutotextMnemonics> mnemonics = std::make_unique<ProgramAutotextMnemonics>();
  std::unique_ptr<LanguageChooser> languageChooser = std::make_unique<ProgramLanguageChooser>();

  static StartupServices& get();
};
