// Shared by the round-trip fuzz targets of the transcript formats: a load, a save and a
// load again must give the same text, paragraphs, memo and speakers, unless the handler
// refused the save (which is a pass: the format cannot carry it).
#pragma once

#include "core/UserQuestions.h"
#include "documents/SafeFileSave.h"
#include "documents/TranscriptMemo.h"
#include "speakers/Speaker.h"
#include "speakers/SpeakerManager.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>

namespace zt::fuzz {

// Questions a load may ask (the page width of an RTF file) get "no"; notices are dropped.
class SilentQuestions : public UserQuestions {
 public:
  int askYesNo(wxWindow*, const wxString&) override { return MESSAGE_ID_NO; }
  int notify(wxWindow*, const wxString&) override { return MESSAGE_ID_OK; }
};

struct Snapshot {
  wxString text;
  wxString memo;
  size_t paragraphs = 0;
  std::vector<std::string> speakers;

  bool operator==(const Snapshot& other) const {
    return text == other.text && memo == other.memo && paragraphs == other.paragraphs &&
           speakers == other.speakers;
  }
};

inline Snapshot snapshot(const wxRichTextBuffer& buffer, const wxRichTextBuffer& memo) {
  Snapshot taken{buffer.GetText(), memo.GetText(), buffer.GetChildCount(), {}};
  for (Speaker* speaker : SpeakerManager::getInstance()->getKnownSpeakers())
    taken.speakers.push_back(speaker->getName() + "|" + speaker->getColor());
  return taken;
}

inline bool loadInto(wxRichTextFileHandler& handler, wxRichTextBuffer& buffer,
                     wxRichTextBuffer& memo, const void* data, std::size_t size) {
  TranscriptMemo::setBuffer(&memo);
  wxMemoryInputStream in(data, size);
  const bool loaded = handler.LoadFile(&buffer, in);
  TranscriptMemo::setBuffer(nullptr);
  return loaded;
}

// The whole check for one input; aborts on a save that reads back otherwise.
// The toolkit must be initialised (before the handlers are made). The input is loaded
// through `loader` and saved and loaded again through `handler`.
inline void checkRoundTrip(wxRichTextFileHandler& loader, wxRichTextFileHandler& handler,
                           const std::uint8_t* data, std::size_t size) {
  static SilentQuestions questions;
  static const bool quiet = (wxLog::EnableLogging(false), UserQuestions::install(&questions), true);
  (void)quiet;
  SpeakerManager::getInstance()->clearSpeakers();

  // A memo typed before the load stays when the file brings none, and a save must keep it.
  wxRichTextBuffer memo, buffer;
  memo.AddParagraphs("typed before the load");
  if (!loadInto(loader, buffer, memo, data, size)) return;
  const Snapshot loaded = snapshot(buffer, memo);

  wxMemoryOutputStream out;
  SafeFileSave::FailureWatch watch;
  TranscriptMemo::setBuffer(&memo);
  const bool saved = handler.SaveFile(&buffer, out);
  TranscriptMemo::setBuffer(nullptr);
  if (!saved) {
    // A save may fail only by refusing what its format cannot carry.
    if (watch.refusalKey().empty()) std::abort();
    return;
  }
  std::string bytes(out.GetLength(), '\0');
  if (!bytes.empty()) out.CopyTo(bytes.data(), bytes.size());

  wxRichTextBuffer memoAgain, again;
  if (!loadInto(handler, again, memoAgain, bytes.data(), bytes.size())) std::abort();
  if (!(snapshot(again, memoAgain) == loaded)) std::abort();
}

}  // namespace zt::fuzz

namespace zt::fuzz {
inline void checkRoundTrip(wxRichTextFileHandler& handler, const std::uint8_t* data,
                           std::size_t size) {
  checkRoundTrip(handler, handler, data, size);
}
}  // namespace zt::fuzz
