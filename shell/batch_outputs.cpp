/*
 * Keeps one call's sources from overwriting each other's outputs, by comparing file identities
 * rather than names. claim records what each output was before the conversion, and settle
 * afterwards adds those that changed to written_, which later claims are checked against.
 */
#include "shell/batch_outputs.h"

#include <algorithm>

namespace tone {

std::expected<BatchOutputs::Claim, Error> BatchOutputs::claim(std::vector<std::string> outputs) const {
    Claim claim;
    for (const std::string& output : outputs) {
        const auto identity = identityOf(output);
        if (identity && std::ranges::find(written_, *identity) != written_.end())
            return std::unexpected(Error::system(RunStep::OutputOfEarlierSource, 0, output));
        // An absent output is recorded as empty, which keeps before in step with outputs, index by
        // index.
        claim.before.push_back(identity);
    }
    claim.outputs = std::move(outputs);
    return claim;
}

void BatchOutputs::settle(const Claim& claim) {
    // An output is replaced by renaming a new file over it: a new identity.
    for (std::size_t i = 0; i < claim.outputs.size(); ++i) {
        const auto identity = identityOf(claim.outputs[i]);
        if (identity && identity != claim.before[i]) written_.push_back(*identity);
    }
}

bool BatchOutputs::mayShare(const Claim& next, const Claim& earlier) {
    // Two empty identities compare equal, so two absent outputs count as possibly shared.
    return std::ranges::any_of(next.before, [&](const std::optional<FileIdentity>& mine) {
        return std::ranges::find(earlier.before, mine) != earlier.before.end();
    });
}

std::expected<void, Error> BatchOutputs::begin(std::vector<std::string> outputs) {
    // Cleared first, so that after a refusal end() settles nothing.
    current_.reset();
    auto claimed = claim(std::move(outputs));
    if (!claimed) return std::unexpected(claimed.error());
    current_ = std::move(*claimed);
    return {};
}

void BatchOutputs::end() {
    if (current_) settle(*current_);
    current_.reset();
}

}  // namespace tone
