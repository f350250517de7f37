/*
 * Checks the rules of the board on which knights and enemies change places, and its solver. Row,
 * Paths and Grid write boards as XML: a line of 13 places, a line with extra paths, and a dense
 * grid. A state is a string with one character per place, K, E or a dot for empty, which IsStep,
 * Bounces and IsSolved judge. The solver then searches from the board's starting state, once on
 * the dense grid and once on the line.
 */
#include "Game/minigames/swap/SwapBoard.h"
#include "Game/minigames/swap/SwapSolver.h"

#include "tests/unit/minigames/BoardTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using swap::CSwapBoard;
using swap::EPiece;

// A row of 13 places, each joined to the next; extra paths are appended to a place's list.
std::string Row(const std::string& extraOnPlace5 = "")
{
    std::string xml = "<board>";
    for (int i = 0; i < 13; ++i) {
        xml += "<object id=\"" + std::to_string(i) + "\" x=\"" + std::to_string(100 + 60 * i) + "\" y=\"300\">";
        if (i > 0) xml += "<move id=\"" + std::to_string(i - 1) + "\"/>";
        if (i < 12) xml += "<move id=\"" + std::to_string(i + 1) + "\"/>";
        if (i == 5) xml += extraOnPlace5;
        xml += "</object>";
    }
    return xml + "</board>";
}


// Paths from place 5 to the first count other places.
std::string Paths(int count)
{
    std::string xml;
    // The two neighbours that Row joins to place 5 are left out, and place 5 itself. Past 12 the
    // number wraps round, so Paths(12) lists 0 to 3 and 7 to 12 and then 0 and 1 again.
    for (int to = 0, made = 0; made < count; ++to)
        if (to != 4 && to != 5 && to != 6) {
            xml += "<move id=\"" + std::to_string(to % 13) + "\"/>";
            ++made;
        }
    return xml;
}

// Places on a square grid, each joined to its eight neighbours.
std::string Grid(int places)
{
    const int side = 10;
    std::string xml = "<board>";
    for (int i = 0; i < places; ++i) {
        xml += "<object id=\"" + std::to_string(i) + "\" x=\"" + std::to_string(i % side * 90) + "\" y=\"" +
               std::to_string(i / side * 70) + "\">";
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = i % side + dx, y = i / side + dy;
                // The last test keeps a row that is not full from naming places beyond the end:
                // with 64 places the row of 60 to 63 stops there.
                if ((dx || dy) && x >= 0 && x < side && y >= 0 && y * side + x < places)
                    xml += "<move id=\"" + std::to_string(y * side + x) + "\"/>";
            }
        xml += "</object>";
    }
    return xml + "</board>";
}

TEST(SwapBoard, AStepBesideAPieceOfTheOtherSideBouncesAndBesideItsOwnSideDoesNot)
{
    CSwapBoard board;
    ASSERT_TRUE(testsupport::ReadBoard(board, Row()));
    swap::SSwapState state = board.Start(); // KKK.......EEE
    EXPECT_TRUE(board.IsStep(state, 2, 3));
    // Bounces gets the state before the step, so the knight still stands on 2. The neighbours of
    // place 3 are 2, a knight, and 4, empty, so no enemy is near.
    EXPECT_FALSE(board.Bounces(state, 3, EPiece::Knight)) << "its only occupied neighbour is its own place";
    state = "KK.......KEEE";
    EXPECT_TRUE(board.IsStep(state, 9, 8));
    EXPECT_TRUE(board.IsStep(state, 1, 2));
    EXPECT_FALSE(board.IsStep(state, 1, 3)) << "not a neighbour";
    EXPECT_FALSE(board.IsStep(state, 9, 10)) << "taken";
    EXPECT_TRUE(board.Bounces("KK.......K.EE", 10, EPiece::Knight)) << "place 10 lies beside the enemy on 11";
}

TEST(SwapBoard, SolvedOnlyWhenTheSidesHaveChangedPlaces)
{
    // The whole string has to match, so it is not enough that the pieces still on the board stand
    // on the right side.
    EXPECT_TRUE(CSwapBoard::IsSolved("EEE.......KKK"));
    EXPECT_FALSE(CSwapBoard::IsSolved("EE........KKK")) << "an empty place fails";
    EXPECT_FALSE(CSwapBoard::IsSolved("KKK.......EEE"));
}

TEST(SwapBoard, BadBoardsAreReportedAndNeverTrustedBlindly)
{
    // The flag tells whether the board can still be read; only the one with too few places is
    // refused. In WrongName the search text ends in a space and x, so it finds the place named 4
    // and not a path that leads to it.
    testsupport::ExpectReported<swap::CSwapBoard>({
        {"TooFewPlaces", "<board><object id=\"0\"/><object id=\"1\"/></board>", false, "needs at least 13"},
        {"UnknownPlace", Row("<move id=\"40\"/>"), true, "path to an unknown place"},
        {"NoNumber", Row("<move id=\"two\"/>"), true, "path to an unknown place"},
        {"PathToItself", Row("<move id=\"5\"/>"), true, "path to itself"},
        {"SameSpot", Row().replace(Row().find("x=\"160\""), 7, "x=\"100\""), true, "stand on the same spot"},
        {"WrongName", Row().replace(Row().find("id=\"4\" x"), 6, "id=\"x\""), true, "is named \"x\""},
        {"TooManyPlaces", Grid(100), true, "more than 64 places"},
        {"TooManyPaths", Row(Paths(40)), true, "place 5 lists too many paths"},
        {"MorePathsThanTheSolverTries", Row(Paths(12)), true, "place 5 has more than 8 paths"},
    }, [](const swap::CSwapBoard& board) {
        // Whatever the file said, each path that is kept must be a valid index into the places,
        // since a path is followed by using it as one.
        for (const swap::SPlace& place : board.Places())
            for (const int to : place.moves) EXPECT_TRUE(to >= 0 && size_t(to) < board.Places().size());
        EXPECT_LE(board.Places().size(), CSwapBoard::kMaxPlaces);
        for (const swap::SPlace& place : board.Places()) EXPECT_LE(place.moves.size(), CSwapBoard::kMaxPaths);
    });
}

TEST(SwapSolver, ABoardTooLargeToSearchGivesUpInsteadOfRunningAway)
{
    CSwapBoard board;
    // 64 places is the most a board keeps, and an inner place of the grid has eight paths, the
    // most a place keeps.
    ASSERT_TRUE(testsupport::ReadBoard(board, Grid(64)));
    const auto solution = swap::Solve(board, board.Start());
    // Finding a way or giving up are both accepted; Unsolvable would claim a full search.
    EXPECT_NE(solution.outcome, velkar::ESolveOutcome::Unsolvable);
    EXPECT_LE(solution.statesSeen, swap::kMaxSearchStates + 1);
}

TEST(SwapSolver, PiecesInARowCanNeverPassEachOther)
{
    CSwapBoard row;
    ASSERT_TRUE(testsupport::ReadBoard(row, Row()));
    // Steps go to a neighbouring free place, so the six pieces keep their order from left to
    // right. That leaves at most 1716 ways to spread them over 13 places, and none of them has the
    // enemies on the left.
    EXPECT_EQ(swap::Solve(row, row.Start()).outcome, velkar::ESolveOutcome::Unsolvable)
        << "pieces in a row can never pass each other";

}

} // namespace
