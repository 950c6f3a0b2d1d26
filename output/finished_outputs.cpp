#include "output/finished_outputs.h"

namespace tone {

std::expected<void, Error> FinishedOutputs::place() {
    for (OutputFile& file : files)
        if (auto placed = file.place(); !placed) return placed;
    files.clear();
    if (failure) return std::unexpected(*failure);
    return {};
}

}  // namespace tone
