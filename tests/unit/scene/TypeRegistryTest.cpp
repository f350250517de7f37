/*
 * Fills one registry with the engine's element types and asks it for objects by name. A table
 * pairs ten names with the class each must produce, and one loop creates and checks an object for
 * each pair. Three more names are just looked up, and the last lines try a name that is taken and
 * a name in the wrong case.
 */
#include "Engine/scene/AssembledObject.h"
#include "Engine/scene/ButtonObject.h"
#include "Engine/scene/CheckBoxObject.h"
#include "Engine/scene/ContainerObject.h"
#include "Engine/scene/InputTextObject.h"
#include "Engine/scene/ListObject.h"
#include "Engine/scene/SliderObject.h"
#include "Engine/scene/TypeRegistry.h"
#include "Engine/scene/WindowObject.h"
#include "Engine/text/LabelObject.h"

#include <gtest/gtest.h>
#include <typeinfo>

namespace {

// The engine's element types make objects of their classes, named "UnnamedObject"; the
// first registration of a name wins.
TEST(TypeRegistry, EngineTypesMakeTheirClassesAndTheFirstRegistrationWins)
{
    Xal::CTypeRegistry registry;
    Xal::RegisterEngineTypes(registry);
    // type_info cannot be copied, so the table holds pointers to it.
    const std::pair<const char*, const std::type_info*> types[] = {
        {"base", &typeid(Xal::CBaseObject)},          {"container", &typeid(Xal::CContainerObject)},
        {"assembled", &typeid(Xal::CAssembledObject)}, {"button", &typeid(Xal::CButtonObject)},
        {"checkbox", &typeid(Xal::CCheckBoxObject)},   {"slider", &typeid(Xal::CSliderObject)},
        {"list", &typeid(Xal::CListObject)},           {"input_text", &typeid(Xal::CInputTextObject)},
        {"window", &typeid(Xal::CWindowObject)},       {"label", &typeid(Xal::CLabelObject)},
    };
    for (const auto& [name, type] : types) {
        const std::unique_ptr<Xal::CBaseObject> made = registry.CreateObject(name);
        ASSERT_NE(made, nullptr) << name;
        // typeid of the dereferenced pointer gives the dynamic class, so a class derived from the
        // expected one would fail too. The null check above has to stop the test first, since
        // typeid on a dereferenced null pointer throws.
        EXPECT_EQ(typeid(*made), *type) << name;
        EXPECT_EQ(made->GetId(), "UnnamedObject");
    }
    for (const char* name : {"image", "animated", "clip"}) EXPECT_TRUE(registry.IsRegistered(name)) << name;
    EXPECT_FALSE(registry.RegisterType<Xal::CBaseObject>("button"));
    EXPECT_NE(dynamic_cast<Xal::CButtonObject*>(registry.CreateObject("button").get()), nullptr);
    EXPECT_EQ(registry.CreateObject("Button"), nullptr); // names are case-sensitive
}

} // namespace
