#pragma once

#include "Engine/core/Engine.h"
#include "Game/level/decor/DecorRegistration.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <string>

namespace testsupport {

// A decor object read from one screen element (its "type" picks the class) and put on the
// scene root, as a level's art file makes it; printed receives what the loading printed.
template <typename T>
T* LoadDecor(Xal::CEngine& engine, const std::string& element, std::string* printed = nullptr)
{
    velkar::RegisterDecorTypes(engine.guiCreators);
    pugi::xml_document document;
    document.load_string(element.c_str());
    auto made = engine.guiCreators.CreateObject(document.first_child().attribute("type").value());
    T* decor = dynamic_cast<T*>(made.get());
    if (!decor) return nullptr;
    testing::internal::CaptureStdout();
    decor->LoadFromXML(document.first_child(), nullptr);
    const std::string out = testing::internal::GetCapturedStdout();
    if (printed) *printed = out;
    engine.scenes.Root().AddChild(std::move(made));
    return decor;
}

} // namespace testsupport
