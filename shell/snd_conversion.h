#pragma once
// Converting one SND file into its MML and MIDI files, from naming the
// outputs to writing the last of them. The desktop programs and the
// command-line tool run this same conversion; only the view differs. The
// source is never replaced by an output, an output is written whole or not at
// all, and nothing is created when the source cannot be converted, except the
// partial MML text of a faulty SND file.

#include <expected>

#include "common/error.h"
#include "output/file_output.h"
#include "output/finished_outputs.h"
#include "report/tune_report.h"
#include "shell/conversion_view.h"
#include "shell/output_paths.h"

namespace tone {

// The MML file is created once the SND file is loaded and written while its
// records are walked. After an error in the records (Kind::Snd) the MML file
// keeps the lines written before it and no MIDI file is written. A run-time
// failure leaves no partial output: one during the walk drops the MML file,
// one while the MIDI file is written leaves the complete MML file.
// `report`, if given, receives the run's report. With Replace::Never the MML
// file takes its name only if nothing has it when it is complete: an
// author's text saved there meanwhile stays (RunStep::RenameOutput, EEXIST).
std::expected<void, Error> convertSndFile(const ConversionPaths& paths, ConversionView& view,
                                          FileSystem& fileSystem = systemFileSystem(), TuneReport* report = nullptr,
                                          Replace mmlReplace = Replace::Allowed);

// The same conversion for a batch, up to its last step: the outputs
// complete under temporary names, the MML file first, put in place by the
// caller (FinishedOutputs::place) once it has written the next file's. An
// error in the records, or a failure while the MIDI file is written, is the
// result's `failure`, after the MML file.
std::expected<FinishedOutputs, Error> finishSndFile(const ConversionPaths& paths, ConversionView& view,
                                                    FileSystem& fileSystem = systemFileSystem(),
                                                    TuneReport* report = nullptr,
                                                    Replace mmlReplace = Replace::Allowed);

}  // namespace tone
