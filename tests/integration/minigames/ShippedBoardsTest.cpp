// Every board the game ships can be solved, and each board of a puzzle takes more moves
// than the one before it.
#include "Game/minigames/frame/MinigameRegistry.h"
#include "Game/minigames/star/StarSolver.h"
#include "Game/minigames/swap/SwapSolver.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <string>

namespace {

const std::string kData = std::string(XAL_TEST_FIXTURES) + "/../data/";
constexpr int kBoards = 3;

template <typename Board>
bool ReadShipped(Board& board, const std::string& folder, int number)
{
    const std::string path = velkar::BoardPath(folder, number);
    pugi::xml_document document;
    if (!document.load_file((kData + path).c_str())) return false;
    testing::internal::CaptureStdout();
    const bool ok = board.Read(document.document_element(), path);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << path << " reads without a complaint";
    return ok;
}

TEST(ShippedBoards, EverySwapBoardIsSolvableAndHarderThanTheOneBefore)
{
    size_t before = 0;
    for (int number = 1; number <= kBoards; ++number) {
        swap::CSwapBoard board;
        ASSERT_TRUE(ReadShipped(board, "xml/minigames/swap/", number)) << number;
        const auto solution = swap::Solve(board, board.Start());
        ASSERT_EQ(solution.outcome, velkar::ESolveOutcome::Solved) << "swap board " << number;
        std::printf("swap board %d: %zu moves at least (%zu states)\n", number, solution.moves.size(), solution.statesSeen);
        RecordProperty("swap_board_" + std::to_string(number) + "_moves", int(solution.moves.size()));
        swap::SSwapState state = board.Start();
        for (const swap::SSwapMove& move : solution.moves) {
            ASSERT_TRUE(board.IsStep(state, move.from, move.to));
            ASSERT_FALSE(board.Bounces(state, move.to, swap::EPiece(state[size_t(move.from)])));
            std::swap(state[size_t(move.from)], state[size_t(move.to)]);
        }
        EXPECT_TRUE(swap::CSwapBoard::IsSolved(state));
        EXPECT_GT(solution.moves.size(), before) << "board " << number << " is harder than the one before";
        before = solution.moves.size();
    }
}

TEST(ShippedBoards, EveryCrystalBoardIsSolvableAndHarderThanTheOneBefore)
{
    size_t before = 0;
    for (int number = 1; number <= kBoards; ++number) {
        star::CStarBoard board;
        ASSERT_TRUE(ReadShipped(board, "xml/minigames/star/", number)) << number;
        EXPECT_FALSE(board.IsSolved(board.Start())) << "board " << number << " is not solved before the first click";
        const auto solution = star::Solve(board, board.Start());
        ASSERT_EQ(solution.outcome, velkar::ESolveOutcome::Solved) << "crystal board " << number;
        std::printf("crystal board %d: %zu clicks at least (%zu states)\n", number, solution.moves.size(), solution.statesSeen);
        RecordProperty("crystal_board_" + std::to_string(number) + "_clicks", int(solution.moves.size()));
        star::SStarState state = board.Start();
        for (const int crystal : solution.moves) state[size_t(crystal)] = board.NextStep(crystal, state[size_t(crystal)]);
        EXPECT_TRUE(board.IsSolved(state));
        EXPECT_GT(solution.moves.size(), before) << "board " << number << " is harder than the one before";
        before = solution.moves.size();
    }
}

} // namespace
