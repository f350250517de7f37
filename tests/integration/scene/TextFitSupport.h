#pragma once

// Checks that the texts of a screen are drawn with the font's own glyphs and stay inside
// the panel or button they sit on.

#include "App/Launch.h"
#include "Engine/core/Utf.h"
#include "Engine/core/null/NullOperatingSystem.h"
#include "Engine/scene/AssembledObject.h"
#include "Engine/scene/ButtonObject.h"
#include "Engine/scene/ContainerObject.h"
#include "Engine/scene/WindowObject.h"
#include "Engine/text/LabelObject.h"
#include "tests/support/BuiltGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace textfit {

struct SBox {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    void Add(const Xal::Vector& p)
    {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
};

inline SBox WorldBox(Xal::CBaseObject& object)
{
    object.IsContains({});
    SBox box;
    for (const Xal::Vector& corner : object.GetCorners()) box.Add(corner);
    return box;
}

// The characters a label shows, in world units.
inline SBox InkBox(Xal::CLabelObject& label, size_t& glyphs)
{
    SBox box;
    glyphs = label.GetGlyphs().Count();
    for (size_t i = 0; i < glyphs; ++i)
        for (const Xal::Vector& corner : label.GlyphCorners(i)) box.Add(corner);
    return box;
}

// The game on its built data in the language locale, with no window; null when it does not
// start.
inline std::unique_ptr<Xal::CEngine> StartGame(const std::string& locale)
{
    auto engine = fixtures::MakeBuiltGame();
    engine->screen.locale = locale;
    return engine->Start() ? std::move(engine) : nullptr;
}

// Every object of the tree, and every label of it.
template <typename Visit>
void ForEachObject(Xal::CBaseObject& object, Visit visit)
{
    visit(object);
    for (size_t i = 0; i < object.ChildCount(); ++i) ForEachObject(*object.ChildAt(i), visit);
}
template <typename Visit>
void ForEachLabel(Xal::CBaseObject& object, Visit visit)
{
    ForEachObject(object, [&visit](Xal::CBaseObject& each) {
        if (auto* label = dynamic_cast<Xal::CLabelObject*>(&each)) visit(*label);
    });
}

// Labels under a hidden object (rows scrolled out of the list) are not on the screen.
// margin: how far inside its frame a text must stay (a panel's painted border).
inline void CheckLabels(Xal::CBaseObject& object, Xal::CBaseObject* panel, const std::string& locale, int& checked,
                        float margin = 0.0f)
{
    if (!object.IsVisible() && !dynamic_cast<Xal::CWindowObject*>(&object)) return;
    // The frame a text must stay in: the nearest panel or button around it, or the panel
    // drawn as the first child of a group that holds the text beside it.
    if (dynamic_cast<Xal::CAssembledObject*>(&object) || dynamic_cast<Xal::CButtonObject*>(&object)) panel = &object;
    else if (auto* group = dynamic_cast<Xal::CContainerObject*>(&object); group && group->ChildCount() > 0 &&
             dynamic_cast<Xal::CAssembledObject*>(group->ChildAt(0)))
        panel = group->ChildAt(0);
    if (auto* label = dynamic_cast<Xal::CLabelObject*>(&object)) {
        std::u16string shown = label->GetText();
        std::erase(shown, u' ');
        std::erase(shown, u'\n');
        size_t glyphs = 0;
        const SBox ink = InkBox(*label, glyphs);
        EXPECT_EQ(glyphs, shown.size()) << locale << ": every character of '" << Xal::Utf16ToUtf8(label->GetText())
                                        << "' has a glyph";
        if (panel && glyphs > 0) {
            const SBox frame = WorldBox(*panel);
            const std::string what = locale + ": '" + Xal::Utf16ToUtf8(label->GetText()) + "' in " + panel->GetId();
            EXPECT_GE(ink.left, frame.left + margin) << what;
            EXPECT_LE(ink.right, frame.right - margin) << what;
            EXPECT_GE(ink.top, frame.top + margin) << what;
            EXPECT_LE(ink.bottom, frame.bottom - margin) << what;
            ++checked;
        }
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) CheckLabels(*object.ChildAt(i), panel, locale, checked, margin);
}

} // namespace textfit
