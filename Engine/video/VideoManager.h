#pragma once

#include "Engine/video/VideoClip.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Xal {

class TheoraDataSource;

// Makes video clips and decodes them ahead on worker threads; the main thread advances
// the clips' time every frame and only takes finished frames.
class CVideoManager {
public:
    // The decoding threads' name (as /proc and debuggers show it).
    static constexpr const char* kWorkerName = "xal-video";

    CVideoManager();
    // Stops the workers. Clips still alive keep their frames but decode no more.
    ~CVideoManager();
    CVideoManager(const CVideoManager&) = delete;
    CVideoManager& operator=(const CVideoManager&) = delete;

    // Starts the worker threads (at least one).
    void Init(int workerThreads);
    // Asks the workers to stop and joins them; Init may start them again.
    void Shutdown();
    bool IsRunning() const { return !workers.empty(); }

    // Advances the time of every playing clip.
    void Update(float seconds);

    // A clip reading source, with frames in RGB rows; its first frame is decoded before this
    // returns. Null when the data is not a Theora video the reader accepts, or when its
    // frames would pass the budget of all clips (refusal then says so).
    std::unique_ptr<CVideoClip> createVideoClip(std::unique_ptr<TheoraDataSource> source,
                                                std::string* refusal = nullptr);
    void destroyVideoClip(std::unique_ptr<CVideoClip>& clip) { clip.reset(); }

    // On: Update waits until the workers have decoded every frame that became due, so a
    // run on a fixed frame step shows the same pictures every time (autoplay, tests).
    void SetFrameSync(bool on) { frameSync = on; }
    size_t ClipCount() const;

private:
    std::shared_ptr<SVideoShared> shared;
    std::vector<std::thread> workers;
    bool frameSync = false;
};

} // namespace Xal
