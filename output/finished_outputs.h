#pragma once
// The outputs of one conversion, each complete under its temporary name
// (OutputFile::finish), waiting to be put in place together. A batch puts a
// file's outputs in place once it has written the next file's: by then the
// file system has what a rename over an earlier file would otherwise wait
// for. Until placed, every target is as it was; dropped unplaced, the
// outputs are abandoned.

#include <expected>
#include <optional>
#include <vector>

#include "common/error.h"
#include "output/file_output.h"

namespace tone {

struct FinishedOutputs {
    // In the order they are placed.
    std::vector<OutputFile> files;
    // A run-time failure after the files above were complete: they are
    // placed all the same (a finished output stays), then it is the result.
    std::optional<Error> failure;

    // Adds a finished file, or takes the failure to finish it as the
    // result's; whether it was added.
    bool add(std::expected<OutputFile, Error> file);
    // Renames each file over its target in turn; the first failure ends it.
    std::expected<void, Error> place();
};

}  // namespace tone
