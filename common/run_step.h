#pragma once
// The steps of a run that can fail on the file system. A run-time error
// names the step that failed: its message box in CP932, as every box of the
// programs is, and its diagnostic line in English, as build logs are read.

#include <string_view>

namespace tone {

enum class RunStep {
    OpenSource,
    ReadSource,
    EmptySource,  // the source has 0 bytes
    CreateOutput,
    WriteOutput,
    RenameOutput,              // the finished temporary cannot take the output's name
    OutputIsSource,            // an output's name is the source itself
    SourceNotFile,             // the source is a folder, a device or a FIFO
    RenderedIsConversionFile,  // the playback's WAV file would replace a file of the conversion
    OutputOfEarlierSource,     // a batch would write one output twice
    SourceChanged,             // a file changed while it was read, or before its rewrite: it is left as it is
};

struct RunStepTexts {
    std::string_view box;   // CP932, from common/texts.h
    std::string_view line;  // English
};

RunStepTexts runStepTexts(RunStep step);

}  // namespace tone
