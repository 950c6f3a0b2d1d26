/*
 * Gathers finished files and places them in order; a failed place returns at once, before the list
 * is cleared or the stored failure is looked at.
 */
#include "output/finished_outputs.h"

namespace tone {

bool FinishedOutputs::add(std::expected<OutputFile, Error> file) {
    if (!file) {
        failure = file.error();
        return false;
    }
    files.push_back(std::move(*file));
    return true;
}

std::expected<void, Error> FinishedOutputs::place() {
    for (OutputFile& file : files)
        if (auto placed = file.place(); !placed) return placed;
    files.clear();
    if (failure) return std::unexpected(*failure);
    return {};
}

}  // namespace tone
