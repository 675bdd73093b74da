// The standard benchmark inputs (transcripts of 3 or more hours, a word processor's long
// RTF, a long recording), generated at run time into a temporary folder by the scripts in
// bench/inputs/, once per process.
#pragma once
#include <string>

namespace zt::bench {

// Path of the generated 3-hour transcript text (UTF-8); empty when it cannot be made.
const std::string& threeHourTranscript();

// Path of a generated transcript of `hours` hours (UTF-8 text); empty when it cannot be made.
std::string transcriptOfHours(int hours);

// Path of a generated text-only RTF of about `megabytes` MB as a word processor writes it.
std::string wordProcessorRtf(int megabytes);

// Path of a generated speech recording of the given length and extension (mp3, wav, mp4).
std::string recording(const std::string& extension, int minutes);

// A temporary folder for this benchmark process, removed at exit.
const std::string& benchTempDir();

}  // namespace zt::bench
