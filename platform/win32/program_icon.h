#pragma once
// The resource number of the programs' icon (program.rc.in).
#define TONE_PROGRAM_ICON 1
