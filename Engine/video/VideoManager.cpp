/*
 * Runs the worker threads that decode for all listed clips, and moves the clips' time on from the
 * main thread. Workers hold the shared lock while they choose a clip and publish its frame, and
 * let go of it only to decode or sleep. Update advances the timers under that lock and, with frame
 * sync on, waits on idle until the workers have caught up.
 */
#include "Engine/video/VideoManager.h"

#include "Engine/video/DataSource.h"

#include <chrono>
#include <pthread.h>

namespace Xal {

namespace {

// How long frame sync waits for a worker before it gives up on a frame.
constexpr std::chrono::seconds kFrameSyncLimit{2};

} // namespace

// One worker: takes the clips that want a frame in turn, decodes one frame outside the lock
// and publishes it under the lock.
void VideoWorkerLoop(const std::shared_ptr<SVideoShared>& shared)
{
    std::unique_lock<std::mutex> hold(shared->lock);
    while (!shared->stopping) {
        CVideoClip* clip = nullptr;
        const size_t count = shared->clips.size();
        for (size_t i = 0; i < count && !clip; ++i) {
            // The search starts after the clip served last, so one clip cannot starve the rest:
            // with three clips, serving clip 1 makes the next search 2, 0, 1. The modulo also
            // brings nextClip back in range after clips have left the list.
            CVideoClip* candidate = shared->clips[(shared->nextClip + i) % count];
            if (candidate->WantsWork()) {
                clip = candidate;
                shared->nextClip = (shared->nextClip + i + 1) % count;
            }
        }
        if (!clip) {
            // The search and the start of the wait happen under one lock, so no wake-up falls
            // between them. After waking, everything is tested again.
            shared->wake.wait(hold);
            continue;
        }
        // Set before the lock is released: it keeps other workers off this clip's reader and holds
        // its destructor back.
        clip->busy = true;
        const bool restart = clip->restartRequested;
        clip->restartRequested = false;
        // Remembered so that Publish can tell whether stop() ran during the decode.
        const uint64_t generation = clip->generation;
        SVideoFrame& slot = clip->slots[size_t((clip->head + clip->readyCount) % CVideoClip::kQueueFrames)];
        hold.unlock();
        const CVideoClip::SDecodeResult result = clip->DecodeInto(slot, restart);
        hold.lock();
        clip->Publish(generation, result);
        shared->idle.notify_all();
    }
}

CVideoManager::CVideoManager() : shared(std::make_shared<SVideoShared>()) {}

CVideoManager::~CVideoManager() { Shutdown(); }

void CVideoManager::Init(int workerThreads)
{
    // Joins the threads of an earlier Init first, so that calls do not add up workers.
    Shutdown();
    {
        std::lock_guard<std::mutex> hold(shared->lock);
        shared->stopping = false;
        shared->workers = workerThreads < 1 ? 1 : workerThreads;
    }
    for (int i = 0; i < shared->workers; ++i) {
        workers.emplace_back(VideoWorkerLoop, shared);
        // Named so that profilers and the cut-scene measurement can tell the decoder apart.
        pthread_setname_np(workers.back().native_handle(), kWorkerName);
    }
}

void CVideoManager::Shutdown()
{
    {
        std::lock_guard<std::mutex> hold(shared->lock);
        // Set under the lock, so a worker cannot test the flag, miss the notification and then
        // sleep on.
        shared->stopping = true;
        shared->workers = 0;
        shared->wake.notify_all();
        shared->idle.notify_all();
    }
    // The lock is free again here, as a worker needs it to publish its current frame and leave the
    // loop.
    for (std::thread& worker : workers) worker.join();
    workers.clear();
}

void CVideoManager::Update(float seconds)
{
    std::unique_lock<std::mutex> hold(shared->lock);
    for (CVideoClip* clip : shared->clips) clip->Advance(seconds);
    shared->wake.notify_all();
    if (!frameSync || workers.empty()) return;
    // The wait gives up the lock so that workers can publish, and tests all clips again after each
    // notification.
    shared->idle.wait_for(hold, kFrameSyncLimit, [this] {
        for (const CVideoClip* clip : shared->clips)
            if (clip->FrameDueWaiting()) return false;
        return true;
    });
}

std::unique_ptr<CVideoClip> CVideoManager::createVideoClip(std::unique_ptr<TheoraDataSource> source, std::string* refusal)
{
    auto clip = std::make_unique<CVideoClip>(shared, std::move(source));
    // Copied before a refused clip is destroyed on return.
    if (refusal) *refusal = clip->Refusal();
    if (!clip->IsValid()) return nullptr;
    return clip;
}

size_t CVideoManager::ClipCount() const
{
    std::lock_guard<std::mutex> hold(shared->lock);
    return shared->clips.size();
}

} // namespace Xal
