#pragma once
// Standard input and output as bytes, for a program that speaks a protocol
// over them (tonekit lsp): no translation of line ends on either.

namespace tone {

void useBinaryStandardStreams();

}  // namespace tone
