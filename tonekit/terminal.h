#pragma once
// Whether a person watches standard error: the player's progress line is
// drawn there only then.

namespace tone::kit {

bool standardErrorIsTerminal();

}  // namespace tone::kit
