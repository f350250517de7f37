#pragma once

#include "Engine/video/TheoraReader.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Xal {

class TheoraDataSource;
class CVideoClip;

// One decoded picture: R, G, B rows of the clip's width, and the clip time it is due at.
struct SVideoFrame {
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
    double time = 0.0;
};

// What the decoding workers and the clips share. It lives as long as the last of them, so
// a clip may outlive the manager that made it (the scene tree is torn down after it).
struct SVideoShared {
    // Frame pixels of all clips at once: a clip costs about 25 bytes a pixel (decoder
    // frames, the queue, the texture), and 20 clips claiming 4096 x 4096 took 8.5 GB.
    // Ten 1024 x 768 clips fit.
    static constexpr int64_t kMaxPixels = 8388608;

    std::mutex lock;
    std::condition_variable wake;  // work for the workers: a free slot, a restart, a new clip
    std::condition_variable idle;  // a worker finished a frame
    std::vector<CVideoClip*> clips;
    int64_t pixelsInUse = 0; // by the clips that were admitted and still live
    bool stopping = false;
    int workers = 0;  // running worker threads; without one nothing is waited for
    size_t nextClip = 0;
};

// A Theora clip decoded ahead on the manager's worker into a small queue of frames. The
// clip's time runs while it plays (the manager advances it every frame); a frame becomes
// the next frame once its time has come, and frames whose successor is also due are
// dropped, so a slow machine skips pictures instead of falling behind.
//
// Threads: every method is for the main thread. The worker touches only the reader and the
// one queue slot it is filling; the rest is guarded by the shared lock.
class CVideoClip {
public:
    // Frames decoded ahead. Four hide a slow frame or two without holding much memory
    // (a 1024 x 768 frame is 2.3 MB).
    static constexpr int kQueueFrames = 4;

    CVideoClip(std::shared_ptr<SVideoShared> shared, std::unique_ptr<TheoraDataSource> source);
    // Waits for a worker busy with this clip, then leaves the workers' list.
    ~CVideoClip();
    CVideoClip(const CVideoClip&) = delete;
    CVideoClip& operator=(const CVideoClip&) = delete;

    // False when the data is no Theora video the reader accepts, or the clip would pass the
    // budget of all clips.
    bool IsValid() const { return valid; }
    // Why a clip within the size limits was refused: its frames would pass the budget of all
    // clips (empty otherwise).
    const std::string& Refusal() const { return refusal; }

    void setAutoRestart(bool on) { autoRestart = on; }
    bool getAutoRestart() const { return autoRestart; }
    // Seconds of one pass, from the stream's last granule position (0 when unknown).
    float getDuration() const { return float(duration); }
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    double getFps() const { return fps; }
    // The frame due now, left in the queue; null when none is due yet. Valid until popFrame
    // or stop.
    const SVideoFrame* getNextFrame();
    void popFrame();
    void play();
    void pause();
    // Paused, back at the start; the queue refills from the first frame.
    void stop();
    bool isPaused() const;
    // The last frame of a clip without auto-restart has been shown for its whole time.
    bool isDone() const;
    // Blocks until the queue holds ratio of its frames (or the clip's data ended), at most
    // maxSeconds.
    void waitForCache(float ratio, float maxSeconds);
    // Seconds into the current pass.
    float getTimePosition() const;
    int getReadyFrames() const;

private:
    friend class CVideoManager;
    friend void VideoWorkerLoop(const std::shared_ptr<SVideoShared>& shared);

    // Decodes the first frame on the calling thread, before any worker sees the clip.
    void DecodeFirstFrame();
    // Gives the clip's pixels back to the budget of all clips.
    void ReleasePixels();
    // Under the shared lock.
    bool WantsWork() const { return !busy && (restartRequested || (!ended && readyCount < kQueueFrames)); }
    bool FrameDueWaiting() const;
    void Advance(double seconds);
    // Worker side: fill slot (outside the lock), then publish it (under the lock).
    struct SDecodeResult {
        bool got = false;
    };
    SDecodeResult DecodeInto(SVideoFrame& slot, bool restart);
    void Publish(uint64_t generation, const SDecodeResult& result);

    std::shared_ptr<SVideoShared> shared;
    std::unique_ptr<TheoraDataSource> source;
    CTheoraReader reader;
    bool valid = false;
    int64_t pixels = 0; // counted in the shared pixelsInUse
    std::string refusal;
    int width = 0;
    int height = 0;
    double fps = 25.0;
    double duration = 0.0;
    std::atomic<bool> autoRestart{false};

    // Guarded by shared->lock.
    std::vector<SVideoFrame> slots;
    int head = 0;
    int readyCount = 0;
    double timer = 0.0;
    bool paused = false;
    bool ended = false;
    double endTime = 0.0;
    bool busy = false;
    bool restartRequested = false;
    uint64_t generation = 0;

    // Worker side, only touched while busy (or before the clip is listed).
    int framesInPass = 0;
    double passStart = 0.0;
};

} // namespace Xal
