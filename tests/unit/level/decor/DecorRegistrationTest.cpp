/*
 * Registers the game's types as a whole and checks that every decor type name creates an object of
 * its own class, since screen files choose classes by these names.
 */
#include "App/Registration.h"
#include "Game/level/decor/AnimalDecor.h"
#include "Game/level/decor/BoatsDecor.h"
#include "Game/level/decor/CatDecor.h"
#include "Game/level/decor/RiverDecor.h"
#include "Game/level/decor/SwayingPlant.h"
#include "tests/unit/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

namespace {

class DecorRegistrationTest : public testing::Test, protected testsupport::SceneFixture {};

template <typename T>
bool Makes(Xal::CEngine& engine, const char* type)
{
    // The created object is a temporary that lives until the end of this expression, so the cast
    // is tested while it exists and no pointer to it gets out. An unknown name that yields null
    // also gives false.
    return dynamic_cast<T*>(engine.guiCreators.CreateObject(type).get()) != nullptr;
}

TEST_F(DecorRegistrationTest, TheGameRegistersEveryDecorTypeUnderItsName)
{
    // Holds back what registration and creation print; the text is dropped at the end.
    testing::internal::CaptureStdout();
    velkar::RegisterGame(*engine);
    EXPECT_TRUE(Makes<velkar::CAnimalDecor>(*engine, "game_decor_animals"));
    EXPECT_TRUE(Makes<velkar::CBoatsDecor>(*engine, "game_decor_boats"));
    EXPECT_TRUE(Makes<velkar::CBushDecor>(*engine, "game_decor_bush"));
    EXPECT_TRUE(Makes<velkar::CCatDecor>(*engine, "game_decor_cat"));
    EXPECT_TRUE(Makes<velkar::CRiverDecor>(*engine, "game_decor_river"));
    EXPECT_TRUE(Makes<velkar::CTreeDecor>(*engine, "game_decor_tree"));
    testing::internal::GetCapturedStdout();
}

} // namespace
