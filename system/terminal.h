#pragma once
// Whether a person watches standard error: a command-line program draws a
// line that rewrites itself there (tonekit's progress while it plays) only
// then.

namespace tone {

bool standardErrorIsTerminal();

}  // namespace tone
