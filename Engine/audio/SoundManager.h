#pragma once

#include "Engine/audio/AudioDevice.h"
#include "Engine/audio/Sound.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Xal {

class CResourceManager;

// Every sound of the program under a name from the sound lists. Sources come from a pool
// filled once at start-up; short sounds are decoded when their list loads, long ones are
// streamed and refilled by a service pass twice a second; groups share a volume.
//
// The loader thread may load lists while the main thread plays and services sounds: one
// lock guards the sound table, the source pool and the device calls made for them.
class CSoundManager {
public:
    static constexpr double kServiceInterval = 0.5;

    // The default device is OpenAL Soft.
    CSoundManager();
    // resources may be null: the engine's resource manager is used then.
    explicit CSoundManager(std::unique_ptr<IAudioDevice> device, CResourceManager* resources = nullptr);
    ~CSoundManager();
    CSoundManager(const CSoundManager&) = delete;
    CSoundManager& operator=(const CSoundManager&) = delete;

    void Init();
    void LoadSounds(const std::string& path);
    void Play(const std::string& name);
    void Stop(const std::string& name);
    void Pause(const std::string& name);
    // Goes on where Pause left it (Play would start a paused stream again).
    void Resume(const std::string& name);
    void SetGroupVolume(const std::string& group, float value);
    void StopGroup(const std::string& group);
    void PauseAll();
    void ResumeAll();
    void Update(double frameDelta);
    void Shutdown();

    // The pool, as the sounds use it.
    bool AcquireSource(AudioId& source);
    void ReleaseSource(AudioId source);

    // For tests and diagnostics.
    const CSound* Find(const std::string& name) const;
    size_t SoundCount() const; // sounds of the loaded lists
    size_t SourceCount() const;
    size_t FreeSourceCount() const;
    // Looped sounds playing now (tunes and ambience; one-shots end at their own pace).
    size_t LoopsPlaying() const;
    // Bytes every sound holds (files, decoded samples, stream buffers).
    size_t HeldBytes() const;
    bool IsLoaded() const { return loaded.load(); }
    // The volume last set for a group (1 when never set).
    float GroupVolume(const std::string& group) const;
    bool HasDevice() const { return deviceOpen; }
    IAudioDevice& Device() { return *device; }

private:
    CResourceManager* Resources() const;

    std::unique_ptr<IAudioDevice> device;
    CResourceManager* resources = nullptr;
    bool deviceOpen = false;
    std::atomic<bool> loaded{false};
    std::map<std::string, std::unique_ptr<CSound>> sounds;
    std::map<std::string, float> groupVolumes; // remembered for sounds loaded later
    double updateTimer = 0.0;
    std::vector<std::pair<AudioId, bool>> sourcePool; // (source, free)
    mutable std::recursive_mutex table;
};

} // namespace Xal
