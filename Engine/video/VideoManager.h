#pragma once

namespace Xal {

// Video clips decoded on one worker thread. Until video lands nothing is decoded.
class CVideoManager {
public:
    void Init(int /*workerThreads*/) {}
    void Update(float) {}
};

} // namespace Xal
