#pragma once

namespace Xal {
class CPlayerManager;
}

namespace game {

// The first profile save of a run that fails opens a message window over the top-most
// scene, saying that progress could not be saved and why; later failures are only logged.
void InstallSaveFailureNotice(Xal::CPlayerManager& players);

} // namespace game
