// The persons' art, read from the built pack as the game reads it: every frame of every
// animation record of every worker type, in every facing direction.
#include "Engine/core/Engine.h"
#include "Engine/files/FileSystem.h"
#include "Game/level/workers/Guardian.h"
#include "Game/level/workers/WorkerTypes.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Starts the engine on the built game data before each test, then offers the tests Exists() and
// the number of facing directions from the config. A skip raised in SetUp keeps the test body from
// running, so the bodies use the engine without checking it for null.
class WorkerArt : public testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(fs::path(XAL_RUN_DIR) / "game.pack")) GTEST_SKIP() << "the game data is not built";
        engine = std::make_unique<Xal::CEngine>(Xal::SEngineSetup{XAL_RUN_DIR, {}, {}});
        engine->Configure();
        engine->Start();
        engine->config.GetInt("person_angles", directions);
    }
    // A picture is present if a loaded atlas has it or it can be read as a file of its own. The
    // atlases are asked first, so the file system is touched only when they don't know the id.
    bool Exists(const std::string& id) const
    {
        return engine->atlases.Find(id) || !engine->files->ReadFile(id, "rb").missing;
    }

    std::unique_ptr<Xal::CEngine> engine;
    int directions = 0;
};

TEST_F(WorkerArt, EveryAnimationRecordOfEveryWorkerTypeFindsAllItsFrames)
{
    ASSERT_GT(directions, 0);
    int checked = 0;
    for (int type = 0; type < velkar::kWorkerTypeCount; ++type) {
        const velkar::SWorkerTypeInfo& info = velkar::WorkerTypeInfo(type);
        EXPECT_TRUE(info.animations.count(velkar::kAnimRun)) << info.who;
        EXPECT_TRUE(info.animations.count(velkar::kAnimIdle)) << info.who;
        // Frames run from firstFrame up to but not including firstFrame + frameCount: a record
        // starting at 1 with 12 frames asks for 1 to 12, once per direction.
        for (const auto& [id, record] : info.animations)
            for (int d = 0; d < directions; ++d)
                for (int frame = record.firstFrame; frame < record.firstFrame + record.frameCount; ++frame) {
                    EXPECT_TRUE(Exists(record.FramePath(d, frame)))
                        << info.who << " animation " << id << ": " << record.FramePath(d, frame);
                    ++checked;
                }
    }
    // Records with no frames would let the loops pass without looking at a single picture; this
    // floor makes such a loss fail.
    EXPECT_GT(checked, 5000);
}

TEST_F(WorkerArt, TheFramesTheWorkersListenToLieInsideTheirAnimations)
{
    // Walks the type constants as plain integers, both ends included, so a type numbered outside
    // this range is not checked here.
    for (int type = velkar::kHeroine; type <= velkar::kThief; ++type) {
        const velkar::SWorkerTypeInfo& info = velkar::WorkerTypeInfo(type);
        SCOPED_TRACE(info.who);
        // A missing animation and a frame outside its range both give false, so the checks below
        // first ask whether the type has the animation.
        const auto has = [&](int animation, int frame) {
            const auto found = info.animations.find(animation);
            return found != info.animations.end() && found->second.Contains(frame);
        };
        // One repair stroke frame inside the animation is enough here, whereas every entry of
        // strokeFrames must fit further down.
        const auto anyRepairStroke = [&](int animation) {
            for (int frame : velkar::kRepairStrokeFrames)
                if (has(animation, frame)) return true;
            return false;
        };
        if (info.animations.count(velkar::kAnimRepair)) {
            EXPECT_TRUE(anyRepairStroke(velkar::kAnimRepair));
        }
        if (info.animations.count(velkar::kAnimCarry)) {
            EXPECT_TRUE(anyRepairStroke(velkar::kAnimCarry)); // breakdowns
            EXPECT_TRUE(has(velkar::kAnimCarry, velkar::kGrassStrokeFrame));
        }
        // The dwarf's own stroke frames are looked up in his repair animation, those of the other
        // types in the work animation.
        const int work = type == velkar::kDwarf ? velkar::kAnimRepair : velkar::kAnimWork;
        if (info.animations.count(work)) {
            for (int frame : info.strokeFrames) EXPECT_TRUE(has(work, frame)) << frame;
        }
    }
}

TEST_F(WorkerArt, TheGuardianShadowAndConePicturesExist)
{
    // One frame stands for each direction, the path being picture, direction, frame: direction 0
    // asks for "/0/1.png" when moving and "/0/12.png" when staying.
    for (int d = 0; d < directions; ++d) {
        EXPECT_TRUE(Exists(std::string(velkar::CGuardian::kMovePicture) + "/" + std::to_string(d) + "/1.png"));
        EXPECT_TRUE(Exists(std::string(velkar::CGuardian::kStayPicture) + "/" + std::to_string(d) + "/12.png"));
    }
    EXPECT_TRUE(Exists(velkar::CGuardian::kConePicture));
    EXPECT_TRUE(Exists("images/person/worker/shadow.png"));
}

} // namespace
