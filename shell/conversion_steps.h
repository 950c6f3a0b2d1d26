#pragma once
// Converting one file, from naming its outputs to writing the last of them.
// The desktop programs and the command-line tool run these same steps; only
// the view differs. Every step that touches the disk is here, so the rules
// hold for both: the source is never replaced by an output, an output is
// written whole or not at all, and nothing is created when the source cannot
// be converted (except the partial MML text of an SND file, below).

#include <expected>

#include "common/error.h"
#include "output/file_output.h"
#include "report/tune_report.h"
#include "shell/conversion_view.h"
#include "shell/output_paths.h"

namespace tone {

// MML to SND and MIDI. The source is scanned whole before either output is
// created; the SND file is complete before the MIDI file is begun. An error
// in the text (Kind::Mml) leaves no output of this run. A run-time failure
// (Kind::System) leaves no partial output: a failure before the SND file is
// complete leaves no output of this run, one while the MIDI file is written
// leaves the complete SND file (a finished output stays).
// `report`, if given, receives the run's report, the notes of an error 1
// included.
std::expected<void, Error> convertMmlFile(const ConversionPaths& paths, ConversionView& view,
                                          FileSystem& fileSystem = systemFileSystem(), TuneReport* report = nullptr);

// SND to MML and MIDI. The MML file is created once the SND file is loaded
// and written while its records are walked. After an error in the records
// (Kind::Snd) the MML file keeps the lines written before it and no MIDI
// file is written. A run-time failure leaves no partial output: one during
// the walk drops the MML file, one while the MIDI file is written leaves the
// complete MML file.
std::expected<void, Error> convertSndFile(const ConversionPaths& paths, ConversionView& view,
                                          FileSystem& fileSystem = systemFileSystem(), TuneReport* report = nullptr);

}  // namespace tone
