#pragma once

namespace Xal {

// Sound lists, playback and streaming. Until sound lands every operation does nothing.
class CSoundManager {
public:
    void Init() {}
    void Update(double) {}
    void PauseAll() {}
    void ResumeAll() {}
    void Shutdown() {}
};

} // namespace Xal
