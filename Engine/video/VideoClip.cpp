/*
 * Decodes a clip ahead into a ring of four slots that a worker fills at one end and the main
 * thread empties at the other. The worker runs DecodeInto on the slot after the newest frame
 * without the lock, and Publish then counts that slot in under the lock. getNextFrame and popFrame
 * move head along as the timer passes the frames' times. Slot times keep rising from one loop pass
 * to the next, so they compare directly with the timer. stop() changes generation, which makes
 * Publish discard a frame that was being decoded at that moment.
 */
#include "Engine/video/VideoClip.h"

#include "Engine/video/DataSource.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Xal {

namespace {

// Clip time is summed from float frame steps; a frame counts as due this close to its time
// so that 25 steps of 0.04 s really reach the 25th frame.
constexpr double kTimeSlack = 1e-4;

} // namespace

CVideoClip::CVideoClip(std::shared_ptr<SVideoShared> sharedState, std::unique_ptr<TheoraDataSource> data)
    : shared(std::move(sharedState)), source(std::move(data)), slots(kQueueFrames)
{
    // Test and addition share one lock, so two clips cannot both claim the last of the budget. Ten
    // 1024 x 768 clips hold 7864320 pixels; an eleventh would make 8650752, above 8388608, and is
    // refused.
    const auto admit = [this](int frameWidth, int frameHeight) {
        const int64_t wanted = int64_t(frameWidth) * frameHeight;
        std::lock_guard<std::mutex> hold(shared->lock);
        if (shared->pixelsInUse + wanted > SVideoShared::kMaxPixels) {
            refusal = "its " + std::to_string(frameWidth) + "x" + std::to_string(frameHeight) +
                      " frames would pass the budget of " + std::to_string(SVideoShared::kMaxPixels) +
                      " pixels for all videos at once (" + std::to_string(shared->pixelsInUse) + " in use)";
            return false;
        }
        shared->pixelsInUse += wanted;
        pixels = wanted;
        return true;
    };
    valid = source && reader.Open(*source, admit);
    if (!valid) {
        // Open can fail after admit has already counted the pixels. If admit never ran, pixels is
        // 0 and this changes nothing.
        ReleasePixels();
        return;
    }
    width = reader.Width();
    height = reader.Height();
    fps = reader.FramesPerSecond();
    duration = double(reader.CountFrames()) / fps;
    valid = reader.IsOpen();
    if (!valid) {
        ReleasePixels();
        return;
    }
    // Runs before the clip is listed, while no worker can reach it, so the reader and slots need
    // no lock yet.
    DecodeFirstFrame();
    std::lock_guard<std::mutex> hold(shared->lock);
    shared->clips.push_back(this);
    shared->wake.notify_all();
}

CVideoClip::~CVideoClip()
{
    // Only a valid clip was ever listed. The wait returns with the lock held, so no worker can
    // pick the clip again between the end of its last decode and the erase.
    if (valid) {
        std::unique_lock<std::mutex> hold(shared->lock);
        shared->idle.wait(hold, [this] { return !busy; });
        std::erase(shared->clips, this);
    }
    // The lock above has been released by now; ReleasePixels takes the same mutex, which is not
    // recursive.
    ReleasePixels();
}

void CVideoClip::ReleasePixels()
{
    std::lock_guard<std::mutex> hold(shared->lock);
    shared->pixelsInUse -= pixels;
    // Zeroed so that a second call, from the destructor after a failed constructor, subtracts
    // nothing.
    pixels = 0;
}

void CVideoClip::DecodeFirstFrame()
{
    const SDecodeResult result = DecodeInto(slots[0], false);
    readyCount = result.got ? 1 : 0;
    ended = !result.got;
    endTime = 0.0;
}

CVideoClip::SDecodeResult CVideoClip::DecodeInto(SVideoFrame& slot, bool restart)
{
    if (restart) {
        reader.Rewind();
        framesInPass = 0;
        passStart = 0.0;
    }
    bool got = reader.DecodeFrame(slot.pixels);
    // A pass that gave no frame at all must not restart forever.
    if (!got && autoRestart && framesInPass > 0) {
        // The next pass starts where this one's frames end: after 50 frames at 25 fps passStart
        // grows by 2.0, and the first picture of the second pass is due at 2.0 instead of 0.
        passStart += double(framesInPass) / fps;
        framesInPass = 0;
        got = reader.Rewind() && reader.DecodeFrame(slot.pixels);
    }
    if (got) {
        slot.width = width;
        slot.height = height;
        slot.time = passStart + double(framesInPass) / fps;
        ++framesInPass;
    }
    return {got};
}

void CVideoClip::Publish(uint64_t startedGeneration, const SDecodeResult& result)
{
    // Cleared for a stale frame too, since the worker has finished with the slot either way. A
    // stale slot is not counted, so the next decode overwrites it.
    busy = false;
    if (startedGeneration != generation) return; // stopped meanwhile: the frame is stale
    if (result.got) {
        ++readyCount;
    } else {
        ended = true;
        // The moment a further frame would be due. With 50 frames at 25 fps the last starts at
        // 1.96 and the end is 2.0, which gives it its full 0.04 s.
        endTime = passStart + double(framesInPass) / fps;
    }
}

bool CVideoClip::FrameDueWaiting() const
{
    if (restartRequested) return true;
    // A full queue has no room for another frame, so waiting for one would only run into the time
    // limit.
    if (ended || readyCount >= kQueueFrames) return false;
    if (readyCount == 0) return true;
    const SVideoFrame& newest = slots[size_t((head + readyCount - 1) % kQueueFrames)];
    return newest.time + 1.0 / fps <= timer + kTimeSlack;
}

void CVideoClip::Advance(double seconds)
{
    if (!paused) timer += seconds;
}

const SVideoFrame* CVideoClip::getNextFrame()
{
    std::lock_guard<std::mutex> hold(shared->lock);
    bool dropped = false;
    // The head goes only when its successor is due as well, so one frame remains. With frames at
    // 0, 0.04, 0.08 and 0.12 and the timer at 0.09, the first two are dropped and 0.08 is
    // returned.
    while (readyCount >= 2 && slots[size_t((head + 1) % kQueueFrames)].time <= timer + kTimeSlack) {
        head = (head + 1) % kQueueFrames;
        --readyCount;
        dropped = true;
    }
    if (dropped) shared->wake.notify_all();
    if (readyCount == 0 || slots[size_t(head)].time > timer + kTimeSlack) return nullptr;
    // The pointer stays good after the lock is released: workers write only to slots that are not
    // counted as ready.
    return &slots[size_t(head)];
}

void CVideoClip::popFrame()
{
    std::lock_guard<std::mutex> hold(shared->lock);
    if (readyCount == 0) return;
    head = (head + 1) % kQueueFrames;
    --readyCount;
    shared->wake.notify_all();
}

void CVideoClip::play()
{
    std::lock_guard<std::mutex> hold(shared->lock);
    paused = false;
}

void CVideoClip::pause()
{
    std::lock_guard<std::mutex> hold(shared->lock);
    paused = true;
}

void CVideoClip::stop()
{
    std::lock_guard<std::mutex> hold(shared->lock);
    paused = true;
    timer = 0.0;
    if (!valid) return;
    // The reader may be in use by a worker right now, so it is not rewound here. The request stays
    // set until a worker takes it up, and the new generation voids the frame in progress.
    ++generation;
    readyCount = 0;
    ended = false;
    restartRequested = true;
    shared->wake.notify_all();
}

bool CVideoClip::isPaused() const
{
    std::lock_guard<std::mutex> hold(shared->lock);
    return paused;
}

bool CVideoClip::isDone() const
{
    std::lock_guard<std::mutex> hold(shared->lock);
    return !autoRestart && ended && readyCount == 0 && timer + kTimeSlack >= endTime;
}

void CVideoClip::waitForCache(float ratio, float maxSeconds)
{
    // Rounded up to whole frames: 0.5 asks for 2 of the 4, and 0.6 for 3.
    const int wanted = std::clamp(int(std::ceil(double(ratio) * kQueueFrames)), 0, kQueueFrames);
    std::unique_lock<std::mutex> hold(shared->lock);
    if (!valid || shared->workers == 0 || !(maxSeconds > 0.0f)) return;
    shared->idle.wait_for(hold, std::chrono::duration<double>(std::min(maxSeconds, 60.0f)),
                          [&] { return readyCount >= wanted || (ended && !restartRequested) || shared->stopping; });
}

float CVideoClip::getTimePosition() const
{
    std::lock_guard<std::mutex> hold(shared->lock);
    if (duration <= 0.0) return float(timer);
    // The timer itself is not wrapped: at 5.0 s in a looping 2.0 s clip this gives 1.0.
    if (autoRestart) return float(std::fmod(timer, duration));
    return float(std::min(timer, duration));
}

int CVideoClip::getReadyFrames() const
{
    std::lock_guard<std::mutex> hold(shared->lock);
    return readyCount;
}

} // namespace Xal
