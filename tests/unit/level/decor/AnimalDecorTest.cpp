/*
 * Runs each animal through its click: the Stay animation gives way to Hello, the find is recorded
 * at once, and afterwards the animal either returns to Stay or remains on its last greeting frame.
 * The fixture builds the decor through the registered type name, puts it on the scene root and
 * drives it by direct events and updates. Separate tests cover an unknown id and the smaller
 * jerboa.
 */
#include "Game/level/decor/AnimalDecor.h"

#include "Engine/scene/AnimatedObject.h"
#include "Game/level/decor/DecorRegistration.h"
#include "tests/unit/level/LevelTestSupport.h"

#include <gtest/gtest.h>

namespace {

using velkar::CAnimalDecor;

// helloLast is compared only for animals that stay out, so the jerboa's 0 is never checked.
struct SAnimalCase {
    const char* id;
    int stayFirst;
    int helloFirst;
    int helloLast; // the frame Hello shows last
    bool backToStay;
};

class AnimalDecorTest : public testing::TestWithParam<SAnimalCase>, protected testsupport::LevelFixture {
protected:
    // The animal as the screen loader makes it, on the scene root.
    CAnimalDecor& Place(const std::string& id)
    {
        velkar::RegisterDecorTypes(engine->guiCreators);
        auto made = engine->guiCreators.CreateObject("game_decor_animals");
        // The typed pointer is taken before the move; the scene root owns the animal from then on,
        // and the reference returned lives only as long as the root keeps it.
        auto* animal = dynamic_cast<CAnimalDecor*>(made.get());
        engine->scenes.Root().AddChild(std::move(made));
        animal->SetAnimal(id);
        return *animal;
    }
    void Click(CAnimalDecor& animal, Xal::CBaseObject* target) { animal.DispatchEvent(Xal::Event(Xal::Event::MouseUp), target); }
    // Plays the animations for some seconds of 40 ms frames.
    void Play(CAnimalDecor& animal, float seconds)
    {
        // Sets the frame time by hand and updates only the animal, so 3 seconds are about 75 steps
        // without a whole engine frame.
        engine->frameDelta = 0.04;
        for (float t = 0; t < seconds; t += 0.04f) animal.Update();
    }
};

TEST_P(AnimalDecorTest, AClickRecordsTheAnimalOnceAndItGreetsFromItsOwnFrames)
{
    const SAnimalCase& c = GetParam();
    testing::internal::CaptureStdout();
    CAnimalDecor& animal = Place(c.id);
    testing::internal::GetCapturedStdout();
    // The checks below go through both pointers, so a missing animation must end the test here.
    ASSERT_TRUE(animal.Stay() && animal.Hello());
    EXPECT_TRUE(animal.Stay()->IsVisible());
    EXPECT_FALSE(animal.Hello()->IsVisible());
    EXPECT_EQ(animal.Stay()->GetCurrentFrame(), c.stayFirst);
    EXPECT_EQ(animal.Stay()->FramePath(1), std::string("images/misc/animals/") + c.id + "/1.png");

    Click(animal, animal.Stay());
    // Recorded at once, before the greeting ends; clicks during the greeting change nothing.
    EXPECT_EQ(profile->animals, std::vector<std::string>{c.id});
    EXPECT_FALSE(animal.Stay()->IsVisible());
    EXPECT_TRUE(animal.Hello()->IsVisible());
    EXPECT_EQ(animal.Hello()->GetCurrentFrame(), c.helloFirst);
    // Hello is showing and Stay is hidden, and a click aimed at either must be ignored until the
    // greeting ends.
    Click(animal, animal.Hello());
    Click(animal, animal.Stay());
    EXPECT_EQ(profile->animals.size(), 1u);

    // 36 frames take 1.44 seconds (the snake's 3 to 38), so 3 seconds end every greeting with time
    // to spare.
    Play(animal, 3.0f); // the longest greeting lasts 36 frames of 0.04 s
    if (c.backToStay) {
        EXPECT_FALSE(animal.Hello()->IsVisible());
        EXPECT_TRUE(animal.Stay()->IsVisible());
        EXPECT_FALSE(animal.Stay()->IsPaused());
        Click(animal, animal.Stay());
        // The test profile lists every call it gets, so the 2 shows that the decor reports again
        // after returning to Stay; dropping repeats is left to the profile.
        EXPECT_EQ(profile->animals.size(), 2u); // the profile keeps each id once a mode
    } else {
        // A scorpion or a snake stays out on its last frame for the rest of the level.
        EXPECT_TRUE(animal.Hello()->IsVisible());
        EXPECT_FALSE(animal.Stay()->IsVisible());
        EXPECT_EQ(animal.Hello()->GetCurrentFrame(), c.helloLast);
        Play(animal, 10.0f);
        EXPECT_TRUE(animal.Hello()->IsVisible());
    }
}

// The id becomes the suffix of each test's name, so ids must be unique and made of characters
// GoogleTest accepts in names.
INSTANTIATE_TEST_SUITE_P(EveryAnimal, AnimalDecorTest,
                         testing::Values(SAnimalCase{"crab", 31, 1, 30, true}, SAnimalCase{"jerboa", 27, 19, 0, true},
                                         SAnimalCase{"owl", 1, 1, 29, true}, SAnimalCase{"penguin", 1, 35, 65, true},
                                         SAnimalCase{"rabbit", 1, 11, 35, true}, SAnimalCase{"scorpion", 1, 5, 20, false},
                                         SAnimalCase{"snake", 1, 3, 38, false}),
                         [](const testing::TestParamInfo<SAnimalCase>& info) { return std::string(info.param.id); });

using AnimalDecorOne = AnimalDecorTest;

// The alias gives these tests a suite name of their own, because GoogleTest doesn't allow TEST_F
// and TEST_P in one suite. They have no parameter, so GetParam() must not be called here.
TEST_F(AnimalDecorOne, AnUnknownAnimalIsReportedShowsThePlaceholderAndIsNeverCounted)
{
    testing::internal::CaptureStdout();
    CAnimalDecor& animal = Place("dragon");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("no animal \"dragon\""), std::string::npos) << out;
    // A width above zero shows that a picture stands in for the missing frames, so the decor can
    // still be clicked.
    EXPECT_GT(animal.Stay()->FrameView()->GetSize().x, 0.0f);
    Click(animal, animal.Stay());
    EXPECT_TRUE(profile->animals.empty());
}

TEST_F(AnimalDecorOne, TheJerboaIsDrawnSmaller)
{
    testing::internal::CaptureStdout();
    CAnimalDecor& animal = Place("jerboa");
    testing::internal::GetCapturedStdout();
    EXPECT_FLOAT_EQ(animal.Stay()->GetScale().x, 0.8f);
    EXPECT_FLOAT_EQ(animal.Hello()->GetScale().y, 0.8f);
}

} // namespace
