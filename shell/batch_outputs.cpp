/*
 * Remembers the identities of the files written so far and refuses a source that would replace
 * one; end finds new ones by comparing each output with what begin noted.
 */
#include "shell/batch_outputs.h"

#include <algorithm>


namespace tone {

std::expected<void, Error> BatchOutputs::begin(std::vector<std::string> outputs) {
    before_.clear();
    for (const std::string& output : outputs) {
        const auto identity = identityOf(output);
        if (identity && std::ranges::find(written_, *identity) != written_.end())
            return std::unexpected(Error::system(RunStep::OutputOfEarlierSource, 0, output));
        // Kept even when empty, so that before_ and outputs_ match by index in end.
        before_.push_back(identity);
    }
    outputs_ = std::move(outputs);
    return {};
}

void BatchOutputs::end() {
    // An output is replaced by renaming a new file over it: a new identity.
    for (std::size_t i = 0; i < outputs_.size(); ++i) {
        const auto identity = identityOf(outputs_[i]);
        if (identity && identity != before_[i]) written_.push_back(*identity);
    }
    outputs_.clear();
    before_.clear();
}

}  // namespace tone
