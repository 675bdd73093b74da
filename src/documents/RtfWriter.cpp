// The writing side of wxRichTextRTFHandler: the program's RTF dialect, built in memory
// because the head's font and colour tables are only known once the body is done.
#include "documents/RichTextRTFHandler.h"

#include "core/AppGlobals.h"
#include "core/PreferenceManager.h"
#include "documents/LoadProgress.h"
#include "documents/RichTextObjectCast.h"
#include "documents/RtfText.h"
#include "documents/SafeFileSave.h"
#include "documents/SpeakerListing.h"
#include "speakers/SpeakerManager.h"
#include "documents/TranscriptMemo.h"
#include "timemodel/TimestampUtils.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {
// Defines the single list, id 1, that the "\ls1" of each numbered paragraph in bufferToRTF reaches
// through the override table; the number there and the ids here must stay equal.
const char* const LIST_TABLE =
    "{\\*\\listtable{\\list\\listtemplateid1\n"
    "{\\listlevel\\levelnfcn0\\leveljcn0\\levelstartat1\\levelfollow1\\levelspace0"
    "\\levelindent0{\\leveltext \\'01\\'00;}{\\levelnumbers\\'01;}\\fi-360\\li720}}"
    "\\listid1}\n"
    "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}\n";

// The buffer holds the longest 64-bit value, 20 characters with its sign, and the final zero.
// Nothing is added after the digits, so the caller must end the number before text that could
// begin with a digit.
void appendInt(std::string& out, long value) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%ld", value);
  out += buffer;
}

bool isBold(const wxRichTextAttr& attr) { return attr.GetFontWeight() >= wxFONTWEIGHT_BOLD; }

bool isItalic(const wxRichTextAttr& attr) {
  return attr.GetFontStyle() == wxFONTSTYLE_ITALIC || attr.GetFontStyle() == wxFONTSTYLE_SLANT;
}

bool hasFontProperty(const wxRichTextAttr& attr) {
  return attr.HasFontFaceName() || attr.HasFontSize() || attr.HasFontWeight() ||
         attr.HasFontItalic() || attr.HasFontUnderlined();
}

wxColour textColourOf(const wxRichTextAttr& attr) {
  return attr.HasTextColour() ? attr.GetTextColour() : wxColour();
}

// These three answer with an empty text, false or 0 while mainPrefs is null; a save then runs
// without numbering or page size.
wxString pref(const char* key) { return mainPrefs ? mainPrefs->GetPref(key) : wxString(); }
bool prefBool(const char* key) { return mainPrefs && mainPrefs->GetPrefBool(key); }
int prefInt(const char* key) { return mainPrefs ? mainPrefs->GetPrefInt(key) : 0; }

// The share of a save's progress that writing the body to the stream takes, in
// thousandths; building it takes the rest.
constexpr size_t WRITING_PERMILLE = 150;

bool writeAll(wxOutputStream& stream, const std::string& bytes) {
  if (bytes.empty()) return stream.IsOk();
  stream.Write(bytes.data(), bytes.size());
  return stream.LastWrite() == bytes.size() && stream.IsOk();
}
}  // namespace

bool wxRichTextRTFHandler::DoSaveFile(wxRichTextBuffer* buffer, wxOutputStream& stream) {
  if (!buffer || !stream.IsOk()) return false;
  // The tables and the refused character belong to one save; left over from the one before, they
  // would add unused entries or refuse a good text.
  fonts.clear();
  colours.clear();
  refusedCharacter = 0;

  std::string memo;
  if (TranscriptMemo::hasText()) {
    memo += "###comment_start###";
    const int zoom = fontSizeOffset;
    fontSizeOffset = 0;  // the memo is never zoomed
    memo += bufferToRTF(TranscriptMemo::buffer(), false);
    fontSizeOffset = zoom;
    memo += "###comment_end###";
    memo += "{\\sa430\\par  {\\*\\ignpara}}";
  }
  // Megabytes for a long transcript: written as built, never copied.
  std::string body = bufferToRTF(buffer, true);
  body += '\n';
  if (refusedCharacter != 0) {
    // Written, the text would read back without it: nothing is written.
    SafeFileSave::FailureWatch::noteRefusal("ERROR_SAVE_CHARACTER", refusedCharacter);
    return false;
  }

  std::string head;
  writeHead(head);

  // The head opens the outer RTF group and the last brace closes it. The chain stops at the first
  // failed write, so the result is true only when all four parts went out. Building the body took
  // the progress up to 850 of 1000, the figure passed on here.
  return writeAll(stream, head) && writeAll(stream, memo) &&
         LoadProgress::writeReported(stream, body, static_cast<int>(1000 - WRITING_PERMILLE)) &&
         writeAll(stream, "}");
}

void wxRichTextRTFHandler::writeHead(std::string& out) {
  out += "{\\rtf1\\ansi";
  // The listing enters the speakers' faces and colours, so it comes before the tables.
  const std::string listing =
      SpeakerListing::build(*SpeakerManager::getInstance(), fonts, colours, !autosave);

  out += "{\\fonttbl";
  // An entry's position is its number, the one that writeStyle and getStyleDiff put after "\f", so
  // the order must not change here.
  const int fontCount = static_cast<int>(fonts.size());
  for (int n = 0; n < fontCount; ++n) {
    out += "{\\f";
    appendInt(out, n);
    out += "\\fnil ";
    out += RtfText::escapeHeadText(fonts[n]);
    out += ";}";
  }
  out += "}\n";

  out += "{\\colortbl";
  for (const wxColour& colour : colours) {
    const bool set = colour.IsOk();
    out += "\\red";
    appendInt(out, set ? colour.Red() : 0);
    out += "\\green";
    appendInt(out, set ? colour.Green() : 0);
    out += "\\blue";
    appendInt(out, set ? colour.Blue() : 0);
    out += ';';
  }
  out += "}\n";

  if (prefInt("SAVE_WITH_PARAGRAPH_NUMBERING") != 0) out += LIST_TABLE;

  out += "{\\*\\generator Zettora 7.0}{\\info";
  out += "{\\doccomm ";
  if (withTimeStamps) {
    out += "TS:";
    // Escaped so that a brace or backslash in the format cannot break the group.
    out += RtfText::escapeHeadText(pref("TIMESTAMP_FORMAT"));
    out += ' ';
  }
  out += listing;
  out += "}";
  out += "{\\comment Zettora}{\\vern7}}";

  const bool fixedWidth = prefBool("STATIC_PAGE_WIDTH");
  const wxString pageFormat = pref("PAGE_FORMAT");
  if (pageFormat == "A4") {
    out += fixedWidth ? "\\paperw11906\\paperh16838\\margl1417\\margr1445\n"
                      : "\\paperw11906\\paperh16838\\margl1417\\margr1417\\margt1417\\margb1134\n";
  } else if (pageFormat == "USLetter") {
    out += fixedWidth ? "\\paperw12240\\paperh15840\\margl1417\\margr1842"
                      : "\\paperw12240\\paperh15840\\margl1440\\margr1440\\margt1440\\margb1440\n";
  }
  out += "\\jexpand\n";
}

// Writes each paragraph as a group that holds its style, an inner group for each written run, and
// "\par". joinEqualRuns is set for the transcript and clear for the memo; it also turns on the
// progress reports, so converting the memo reports none.
std::string wxRichTextRTFHandler::bufferToRTF(wxRichTextBuffer* buffer, bool joinEqualRuns) {
  std::string out;
  if (!buffer) return out;
  const wxString format = pref("TIMESTAMP_FORMAT");
  const bool blank = prefBool("STATIC_PAGE_WIDTH");
  const bool numbering = prefInt("SAVE_WITH_PARAGRAPH_NUMBERING") != 0;
  long counter = 0;
  wxRichTextDrawingContext context(buffer);
  const size_t paragraphs = buffer->GetChildCount();
  size_t written = 0;

  for (wxRichTextObjectList::compatibility_iterator node = buffer->GetChildren().GetFirst();
       node; node = node->GetNext()) {
    // Building fills the first 850 thousandths: with 200 paragraphs the 101st reports 850 * 100 /
    // 200 = 425. Children that are no paragraphs count too, as they do in GetChildCount.
    if (joinEqualRuns)
      LoadProgress::report((1000 - WRITING_PERMILLE) * written++ / std::max<size_t>(1, paragraphs),
                           1000);
    auto* paragraph = richTextObjectAs<wxRichTextParagraph>(node->GetData());
    if (!paragraph) continue;
    out += '{';
    writeStyle(paragraph->GetCombinedAttributes(), out);
    bool numbered = false;
    // Runs that the toolkit's defragmenting would join are written as one, as it joins
    // them: the run so far takes in each following run it can merge with. A copy of the
    // document to defragment would cost a long transcript seconds, and the editor's own
    // runs stay as they are.
    std::unique_ptr<wxRichTextPlainText> joined;
    const auto writeRun = [&](const wxRichTextPlainText* run) {
      if (!run || run->GetText().IsEmpty()) return;
      wxString text = run->GetText();
      if (!withTimeStamps) text = removeTimeStamps(text, format, blank);
      // Checked again because removing the time stamps can leave nothing; such a run must not use
      // up a paragraph number.
      if (text.IsEmpty()) return;
      const wxRichTextAttr attr = paragraph->GetCombinedAttributes(run->GetAttributes());
      // writeStyle has no word for this effect, so the letters of the copied text are changed and
      // the file itself holds capitals.
      if (attr.HasTextEffects() && (attr.GetTextEffects() & wxTEXT_ATTR_EFFECT_CAPITALS))
        text.MakeUpper();
      // The number goes before the first run with text. Paragraphs without one leave the count
      // alone: "A", an empty paragraph and "B" get 1, none and 2.
      if (numbering && !numbered) {
        out += "{\\listtext ";
        appendInt(out, ++counter);
        out += ".\\tab}\\ls1";
        numbered = true;
      }
      out += '{';
      writeStyle(attr, out);
      const wxUint32 refused = RtfText::appendEscapedRunText(out, text);
      // Only the first refusal is kept for the notice; the loop carries on, and DoSaveFile then
      // drops the whole result.
      if (refused != 0 && refusedCharacter == 0) refusedCharacter = refused;
      out += '}';
    };
    for (wxRichTextObjectList::compatibility_iterator child =
             paragraph->GetChildren().GetFirst();
         child; child = child->GetNext()) {
      auto* run = richTextObjectAs<wxRichTextPlainText>(child->GetData());
      if (!joinEqualRuns) {
        writeRun(run);
        continue;
      }
      // With runs A and B alike and C different, the copy of A takes in B, C cannot merge, so "AB"
      // is written and a copy of C waits for the next run or the call after the loop. A child that
      // is no text makes run null, which writes out the waiting run and keeps the texts on either
      // side apart.
      if (joined && run && joined->CanMerge(run, context) && joined->Merge(run, context))
        continue;
      writeRun(joined.get());
      joined.reset(run ? new wxRichTextPlainText(*run) : nullptr);
    }
    writeRun(joined.get());
    out += "\\par}\n";
  }
  return out;
}

void wxRichTextRTFHandler::writeStyle(const wxRichTextAttr& attr, std::string& out) {
  if (hasFontProperty(attr)) {
    out += "\\f";
    appendInt(out, RtfTables::fontNumberFor(fonts, attr.GetFontFaceName()));
    out += " \\fs";
    // "\fs" counts half points, and the editor's zoom is taken out first: 14 points with an offset
    // of 2 gives 2 * (14 - 2) = 24.
    appendInt(out, 2L * (attr.GetFontSize() - fontSizeOffset));
    // Off states are written as well as on states, so a run does not inherit underline, bold or
    // italic from its paragraph's group.
    out += attr.GetFontUnderlined() ? " \\ul " : " \\ul0 ";
    out += isBold(attr) ? "\\b " : "\\b0 ";
    out += isItalic(attr) ? "\\i " : "\\i0 ";
  }
  out += "\\cf";
  appendInt(out, RtfTables::colourIndexFor(colours, textColourOf(attr)));
  // The blank ends the control word; without it the text "2024" after "\cf1" would read as colour
  // 12024.
  out += ' ';
}

// Gives SpeakerListing::build the style words for what differs from base, so equal styles give an
// empty text. With the same face and colour, 14 points bold against 12 points regular gives
// "\b\fs28". No blanks are needed, since the next backslash ends each word. The numbers refer to
// the caller's tables. Unlike writeStyle, it takes no zoom out of the size.
wxString wxRichTextRTFHandler::getStyleDiff(const wxRichTextAttr& attr,
                                            const wxRichTextAttr& base, fontMap& fonts,
                                            std::vector<wxColour>& colours) {
  wxString diff;
  if (attr.GetFontFaceName() != base.GetFontFaceName())
    diff << "\\f" << RtfTables::fontNumberFor(fonts, attr.GetFontFaceName());
  if (!RtfTables::sameColour(textColourOf(attr), textColourOf(base)))
    diff << "\\cf" << RtfTables::colourIndexFor(colours, textColourOf(attr));
  if (attr.GetFontUnderlined() != base.GetFontUnderlined())
    diff << (attr.GetFontUnderlined() ? "\\ul" : "\\ul0");
  if (attr.GetFontWeight() != base.GetFontWeight()) diff << (isBold(attr) ? "\\b" : "\\b0");
  if (attr.GetFontStyle() != base.GetFontStyle()) diff << (isItalic(attr) ? "\\i" : "\\i0");
  if (attr.GetFontSize() != base.GetFontSize()) diff << "\\fs" << 2 * attr.GetFontSize();
  return diff;
}
