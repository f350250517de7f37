/*
 * Keeps the program's sounds by name and lends them the audio device's sources from a shared pool.
 * Init opens the device and fills the pool, LoadSounds turns list entries into CSound objects, and
 * calls by name or group pass on to those objects, which come back here through AcquireSource and
 * ReleaseSource. That return trip happens while the calling method holds the lock, so the mutex
 * has to be recursive. Update services the sounds once a list has loaded, and Shutdown undoes
 * Init.
 */
#include "Engine/audio/SoundManager.h"

#include "Engine/audio/SoundList.h"
#include "Engine/audio/openal/OpenAlDevice.h"
#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/files/ResourceManager.h"

#include <pugixml.hpp>

namespace Xal {

namespace {

// Guards against a library that never says no.
constexpr int kMaxSources = 4096;

} // namespace

CSoundManager::CSoundManager() : CSoundManager(std::make_unique<COpenAlDevice>()) {}

CSoundManager::CSoundManager(std::unique_ptr<IAudioDevice> audio, CResourceManager* resourceManager)
    : device(std::move(audio)), resources(resourceManager)
{
}

CSoundManager::~CSoundManager()
{
    // CSound's destructor frees nothing on the device, so the sounds are released through
    // Shutdown; after an earlier Shutdown deviceOpen is false and this does nothing.
    if (deviceOpen) Shutdown();
}

// Looked up at each call because CEngine makes its resource manager in its constructor body, after
// its members exist. The result can be null.
CResourceManager* CSoundManager::Resources() const
{
    if (resources) return resources;
    return HasEngine() ? GetEngine().resources.get() : nullptr;
}

void CSoundManager::Init()
{
    std::lock_guard guard(table);
    loaded = false;
    updateTimer = 0.0;
    if (deviceOpen) return;
    if (!device->Open()) {
        Info("Default sound device not present");
        return;
    }
    deviceOpen = true;
    // The pool grows until the device refuses another source or kMaxSources is reached; its size
    // limits how many sounds can play at once.
    AudioId source = 0;
    while (int(sourcePool.size()) < kMaxSources && device->GenerateSource(source)) sourcePool.emplace_back(source, true);
    Info("Sound Buffers count: %d", int(sourcePool.size()));
}

void CSoundManager::LoadSounds(const std::string& path)
{
    CResourceManager* manager = Resources();
    if (!manager) return;
    std::vector<SSoundEntry> entries;
    {
        CXmlDocumentHandle document(*manager, path);
        if (document.Document()) entries = ReadSoundList(document.Document()->document_element());
    }
    for (const SSoundEntry& entry : entries) {
        // Reading and decoding take long: they run before the lock, so the main thread's
        // play and service calls never wait for them. Only the device work and the table
        // change happen under it.
        auto sound = std::make_unique<CSound>(*this, *device, *manager);
        sound->group = entry.group;
        sound->Prepare(entry.path, entry.looped, entry.streamed, entry.volume);
        std::lock_guard guard(table);
        if (auto known = groupVolumes.find(entry.group); known != groupVolumes.end())
            sound->groupVolume = known->second;
        sound->Publish();
        // A name seen again, in this list or a later one, replaces the earlier sound. An entry
        // that failed to prepare still takes the slot, as an inactive sound whose Play does
        // nothing.
        std::unique_ptr<CSound>& slot = sounds[entry.name];
        if (slot) slot->ReleaseDeviceObjects(); // the replaced sound gives its source back
        slot = std::move(sound);
    }
    loaded = true;
}

void CSoundManager::Play(const std::string& name)
{
    std::lock_guard guard(table);
    if (auto it = sounds.find(name); it != sounds.end()) it->second->Play();
}

void CSoundManager::Stop(const std::string& name)
{
    std::lock_guard guard(table);
    if (auto it = sounds.find(name); it != sounds.end()) it->second->Stop();
}

void CSoundManager::Pause(const std::string& name)
{
    std::lock_guard guard(table);
    if (auto it = sounds.find(name); it != sounds.end()) it->second->Pause();
}

void CSoundManager::Resume(const std::string& name)
{
    std::lock_guard guard(table);
    if (auto it = sounds.find(name); it != sounds.end()) it->second->Resume();
}

void CSoundManager::SetGroupVolume(const std::string& group, float value)
{
    std::lock_guard guard(table);
    // Stored before the loaded test, so a volume set ahead of the first list still reaches its
    // sounds through LoadSounds.
    groupVolumes[group] = value;
    if (!loaded) return;
    for (auto& [name, sound] : sounds)
        if (sound->group == group) sound->SetGroupVolume(value);
}

float CSoundManager::GroupVolume(const std::string& group) const
{
    std::lock_guard guard(table);
    const auto found = groupVolumes.find(group);
    return found == groupVolumes.end() ? 1.0f : found->second;
}

void CSoundManager::StopGroup(const std::string& group)
{
    std::lock_guard guard(table);
    if (!loaded) return;
    for (auto& [name, sound] : sounds)
        if (sound->group == group) sound->Stop();
}

void CSoundManager::PauseAll()
{
    std::lock_guard guard(table);
    for (auto& [name, sound] : sounds) sound->Pause();
}

void CSoundManager::ResumeAll()
{
    std::lock_guard guard(table);
    // Only sounds whose paused flag is set can start again, so stopped ones stay silent.
    for (auto& [name, sound] : sounds) sound->Resume();
}

void CSoundManager::Update(double frameDelta)
{
    if (!loaded) return;
    std::lock_guard guard(table);
    updateTimer -= frameDelta;
    if (updateTimer > 0.0) return;
    // The timer restarts at the full interval and drops any overshoot: with steps of 0.2 it goes
    // 0.3, 0.1, -0.1, and the third step services. It is zero after Init, so the first update with
    // a loaded list services at once.
    updateTimer = kServiceInterval;
    for (auto& [name, sound] : sounds) sound->Service();
}

void CSoundManager::Shutdown()
{
    std::lock_guard guard(table);
    // Sounds go first: they stop their sources and delete their buffers, which needs the device
    // still open. groupVolumes is kept, so lists loaded after another Init get the same volumes.
    for (auto& [name, sound] : sounds) sound->ReleaseDeviceObjects();
    if (deviceOpen) {
        for (const auto& [source, free] : sourcePool) device->DeleteSource(source);
        device->Close();
    }
    sourcePool.clear();
    deviceOpen = false;
    loaded = false;
    sounds.clear();
}

// Writes source only on success, so a sound that finds no free source keeps its 0 and stays
// silent.
bool CSoundManager::AcquireSource(AudioId& source)
{
    std::lock_guard guard(table);
    for (auto& [name, free] : sourcePool) {
        if (!free) continue;
        free = false;
        source = name;
        return true;
    }
    return false;
}

void CSoundManager::ReleaseSource(AudioId source)
{
    std::lock_guard guard(table);
    for (auto& [name, free] : sourcePool)
        if (name == source) free = true;
}

const CSound* CSoundManager::Find(const std::string& name) const
{
    std::lock_guard guard(table);
    auto it = sounds.find(name);
    return it == sounds.end() ? nullptr : it->second.get();
}

size_t CSoundManager::SoundCount() const
{
    std::lock_guard guard(table);
    return sounds.size();
}

size_t CSoundManager::SourceCount() const
{
    std::lock_guard guard(table);
    return sourcePool.size();
}

// Goes by the sounds' own flags and does not ask the device.
size_t CSoundManager::LoopsPlaying() const
{
    std::lock_guard guard(table);
    size_t count = 0;
    for (const auto& [name, sound] : sounds) count += sound && sound->looped && sound->playing && !sound->paused ? 1 : 0;
    return count;
}

size_t CSoundManager::FreeSourceCount() const
{
    std::lock_guard guard(table);
    size_t count = 0;
    for (const auto& [name, free] : sourcePool) count += free ? 1 : 0;
    return count;
}

size_t CSoundManager::HeldBytes() const
{
    std::lock_guard guard(table);
    size_t bytes = 0;
    for (const auto& [name, sound] : sounds) bytes += sound->HeldBytes();
    return bytes;
}

} // namespace Xal
