#pragma once

#include "Engine/actions/ActionQueue.h"
#include "tests/unit/scene/SceneTestSupport.h"

namespace testsupport {

// A started headless engine with one scene-less object tree under the root, stepped a
// frame at a time with a fixed frame time.
struct ActionFixture : SceneFixture {
    // A new object attached to the root.
    Xal::CBaseObject& Object(const std::string& name, Xal::CBaseObject* parent = nullptr)
    {
        auto* object = new Xal::CBaseObject(name);
        (parent ? *parent : engine->scenes.Root()).AddChild(object);
        return *object;
    }
    Xal::CActionQueue& Queue(Xal::CBaseObject* parent = nullptr)
    {
        auto* queue = new Xal::CActionQueue();
        (parent ? *parent : engine->scenes.Root()).AddChild(queue);
        return *queue;
    }
    // The engine's update steps for one frame, without the clock's 0.04 s cap: 125 ms
    // steps keep sums of frame times exact in floats.
    void Tick(double seconds = 0.125)
    {
        engine->frameDelta = seconds;
        engine->tweens.Update(seconds);
        engine->scenes.Update();
    }
};

} // namespace testsupport
