// The players of this backend: MCI's sequencer, which only sounds.

#include "platform/playback_port.h"
#include "platform/win32/console_player.h"

namespace tone {

std::unique_ptr<Player> makePlayer() { return std::make_unique<win32::ConsolePlayer>(); }

std::unique_ptr<Player> makeWavRenderer(const std::string&) { return nullptr; }

}  // namespace tone
