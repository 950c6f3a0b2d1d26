#pragma once
// Converting one MML file into its SND and MIDI files, from naming the
// outputs to writing the last of them. The desktop programs and the
// command-line tool run this same conversion; only the view differs. The
// source is never replaced by an output, an output is written whole or not at
// all, and nothing is created when the source cannot be converted.

#include <expected>

#include "common/error.h"
#include "output/file_output.h"
#include "output/finished_outputs.h"
#include "report/tune_report.h"
#include "shell/conversion_view.h"
#include "shell/output_paths.h"

namespace tone {

// The source is scanned whole before either output is created; the SND file
// is complete before the MIDI file is begun. An error in the text
// (Kind::Mml) leaves no output of this run. A run-time failure
// (Kind::System) leaves no partial output: a failure before the SND file is
// complete leaves no output of this run, one while the MIDI file is written
// leaves the complete SND file (a finished output stays).
// `report`, if given, receives the run's report, the notes of an error 1
// included.
std::expected<void, Error> convertMmlFile(const ConversionPaths& paths, ConversionView& view,
                                          FileSystem& fileSystem = systemFileSystem(), TuneReport* report = nullptr);

// The same conversion for a batch, up to its last step: both outputs
// complete under temporary names, the SND file first, put in place by the
// caller (FinishedOutputs::place) once it has written the next file's. A
// failure while the MIDI file is written is the result's `failure`, after
// the complete SND file.
std::expected<FinishedOutputs, Error> finishMmlFile(const ConversionPaths& paths, ConversionView& view,
                                                    FileSystem& fileSystem = systemFileSystem(),
                                                    TuneReport* report = nullptr);

}  // namespace tone
