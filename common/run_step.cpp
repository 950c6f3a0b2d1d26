/*
 * Maps each step that can fail to its two wordings, the CP932 box text from common/texts.h and an
 * English line written here. displayErrorText takes the box half for System errors, so a change to
 * a box text also shows in reportText.
 */
#include "common/run_step.h"

#include "common/texts.h"

namespace tone {

RunStepTexts runStepTexts(RunStep step) {
    // Without a default case, a compiler that checks switches over enums can point out a RunStep
    // added without its texts.
    switch (step) {
        case RunStep::OpenSource: return {texts::kStepOpenSource, "cannot open the source"};
        case RunStep::ReadSource: return {texts::kStepReadSource, "cannot read the source"};
        case RunStep::EmptySource: return {texts::kStepEmptySource, "the source is empty (0 bytes)"};
        case RunStep::CreateOutput: return {texts::kStepCreateOutput, "cannot create the output"};
        case RunStep::WriteOutput: return {texts::kStepWriteOutput, "cannot write the output"};
        case RunStep::RenameOutput: return {texts::kStepRenameOutput, "cannot save the output"};
        case RunStep::OutputIsSource: return {texts::kStepOutputIsSource, "the output would replace the source"};
        case RunStep::SourceNotFile: return {texts::kStepSourceNotFile, "the source is not a regular file"};
        case RunStep::RenderedIsConversionFile:
            return {texts::kStepRenderedIsConversionFile,
                    "the WAV file of the playback (TONE_AUDIO_FILE) would replace this file"};
        case RunStep::OutputOfEarlierSource:
            return {texts::kStepOutputOfEarlierSource,
                    "the output was already written for an earlier file of this call"};
        case RunStep::SourceChanged:
            return {texts::kStepSourceChanged,
                    "the file changed while it was being read or rewritten; it was left as it is"};
    }
    // Reached only by a value that is none of the enumerators; both views are then empty.
    return {};
}

}  // namespace tone
