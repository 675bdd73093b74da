// Which paragraphs of the transcript belong to which speaker, decided from the text: a
// paragraph that begins with a speaker's name followed by a separator (the rule of
// Speaker::textStartsWithName) starts that speaker's turn. Prefixes are compared byte by
// byte; no regular expression is built. Pure functions on copies of the names, so they
// need no speaker record; any thread.
#pragma once

#include "editor/ParagraphNumbering.h"

#include <list>
#include <string>
#include <utility>
#include <vector>

// (paragraph number, index into names) for every paragraph that begins with a name; of
// several names that match, the longest in bytes, and of equally long ones the first.
std::vector<std::pair<int, int>> matchSpeakerNames(const std::string& utf8Text,
                                                   const std::vector<NumberedParagraph>& paragraphs,
                                                   const std::vector<std::string>& names);

// The paragraphs whose number is in `numbers` and whose text begins, byte by byte, with
// `prefix` (an empty prefix: all of them), in text order.
std::vector<NumberedParagraph> paragraphsBeginningWith(
    const std::string& utf8Text, const std::vector<NumberedParagraph>& paragraphs,
    std::list<int> numbers, const std::string& prefix);
