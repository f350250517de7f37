#pragma once

#include "Engine/scene/SceneFactory.h"

#include <string>

namespace Xal {

// A bare scene holding one screen file, loaded the first time it is shown (engine
// showcases and tests).
class CScreenScene : public CBaseScene {
public:
    explicit CScreenScene(std::string screenPath) : screen(std::move(screenPath)) {}
    void OnShow() override;

private:
    std::string screen;
    bool loaded = false;
};

class CScreenSceneCreator final : public CAbstractSceneCreator {
public:
    explicit CScreenSceneCreator(std::string screenPath) : screen(std::move(screenPath)) {}
    std::unique_ptr<CBaseScene> Create() const override { return std::make_unique<CScreenScene>(screen); }

private:
    std::string screen;
};

} // namespace Xal
