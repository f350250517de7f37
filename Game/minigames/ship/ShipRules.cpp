/*
 * Moves the ship and the pirates, tests points and boxes against rocks and shores, and searches a
 * stage for a way from one checkpoint to the next. A CObstacles is built from a stage and then
 * answers hit tests without changing. FindWay lays a grid over the window and runs a breadth-first
 * search on it through those tests, and CheckStage calls FindWay for one checkpoint after another
 * until one fails.
 */
#include "Game/minigames/ship/ShipRules.h"

#include "Engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ship {

namespace {

constexpr float kCell = 8.0f;
constexpr float kHalfWidth = 683.0f, kHalfHeight = 384.0f;
// 1366 / 8 is 170.75, cut to 170, so there are 171 columns with centres from -683 to 677; 768 / 8
// is exactly 96, which gives 97 rows from -384 to 384.
constexpr int kColumns = int(2.0f * kHalfWidth / kCell) + 1;
constexpr int kRows = int(2.0f * kHalfHeight / kCell) + 1;
// A way keeps this far from rocks, so a ship that cuts a corner still clears them.
constexpr float kClearance = 14.0f;

// Points that coincide, or a length that is not finite, give the default vector instead of a
// division by zero.
Xal::Vector Unit(const Xal::Vector& from, const Xal::Vector& to)
{
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0.0f) || !std::isfinite(length)) return {};
    return {dx / length, dy / length, 0.0f};
}

Xal::Vector CellCentre(int cell) { return {float(cell % kColumns) * kCell - kHalfWidth, float(cell / kColumns) * kCell - kHalfHeight, 0.0f}; }

// Rounds to the nearest cell centre and clamps, so a point outside the grid counts as a border
// cell. For (0, 0), 683 / 8 = 85.375 gives column 85 and 384 / 8 gives row 48, so the cell is 48 *
// 171 + 85 = 8293.
int CellOf(const Xal::Vector& p)
{
    const int column = std::clamp(int(std::lround((p.x + kHalfWidth) / kCell)), 0, kColumns - 1);
    const int row = std::clamp(int(std::lround((p.y + kHalfHeight) / kCell)), 0, kRows - 1);
    return row * kColumns + column;
}

} // namespace

Xal::Vector SailToward(const Xal::Vector& ship, const Xal::Vector& anchor, float dt)
{
    const float distance = 2.0f * std::fabs(ship.y - anchor.y) + 2.0f * std::fabs(ship.x - anchor.x);
    if (!std::isfinite(distance) || !std::isfinite(dt)) return ship;
    // The step shrinks with the offset, so the ship slows down near the anchor. An offset of (30,
    // 40) makes distance 140 and the speed 70; with dt 0.1 that is 7 units along (0.6, 0.8), a
    // step of (4.2, 5.6).
    const Xal::Vector step = Unit(ship, anchor) * (distance * 0.5f * dt);
    return {ship.x + step.x, ship.y + step.y, ship.z};
}

bool Chases(const Xal::Vector& pirate, const Xal::Vector& ship)
{
    return 2.0f * std::fabs(pirate.y - ship.y) + 2.0f * std::fabs(pirate.x - ship.x) < kChaseRange;
}

Xal::Vector ChaseStep(const Xal::Vector& pirate, const Xal::Vector& ship, float speed, float dt)
{
    const Xal::Vector step = Unit(pirate, ship) * (speed * dt);
    return {pirate.x + step.x, pirate.y + step.y, pirate.z};
}

bool BoxesOverlap(const Xal::Vector& a, const Xal::Vector& sizeA, const Xal::Vector& b, const Xal::Vector& sizeB)
{
    // The comparison is strict, so boxes that only touch do not overlap: two boxes 10 wide with
    // centres 10 apart give 20 < 20.
    return std::fabs(a.x - b.x) * 2.0f < sizeA.x + sizeB.x && std::fabs(a.y - b.y) * 2.0f < sizeA.y + sizeB.y;
}

CObstacles::CObstacles(const SStage& stage)
{
    const auto add = [this](const velkar::Polygon& polygon) {
        if (polygon.size() < 3) return;
        // The bounds start inside out, so the first corner replaces all four of them.
        SShape shape{polygon, std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                     std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
        for (const Xal::Vector& p : polygon) {
            shape.x0 = std::min(shape.x0, p.x);
            shape.y0 = std::min(shape.y0, p.y);
            shape.x1 = std::max(shape.x1, p.x);
            shape.y1 = std::max(shape.y1, p.y);
        }
        shapes.push_back(std::move(shape));
    };
    for (const SStoneData& stone : stage.stones) add(stone.outline);
    for (const velkar::Polygon& shore : stage.shores) add(shore);
}

bool CObstacles::PointHits(float x, float y) const
{
    for (const SShape& shape : shapes)
        if (x >= shape.x0 && x <= shape.x1 && y >= shape.y0 && y <= shape.y1 && velkar::IsInside(shape.polygon, x, y)) return true;
    return false;
}

bool CObstacles::BoxHits(const Xal::Vector& at, const Xal::Vector& size) const
{
    const float w = size.x / 2.0f, h = size.y / 2.0f;
    if (PointHits(at.x - w, at.y - h) || PointHits(at.x + w, at.y - h) || PointHits(at.x - w, at.y + h) ||
        PointHits(at.x + w, at.y + h))
        return true;
    // A rock smaller than the box slips between its corners: its own corners count too.
    const float x0 = at.x - w, x1 = at.x + w, y0 = at.y - h, y1 = at.y + h;
    for (const SShape& shape : shapes) {
        // Bounds that merely touch the box go on to the corner test, which counts a corner on the
        // edge as inside.
        if (shape.x1 < x0 || shape.x0 > x1 || shape.y1 < y0 || shape.y0 > y1) continue;
        for (const Xal::Vector& p : shape.polygon)
            if (p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1) return true;
    }
    return false;
}

int PassedCheckpoint(const SStage& stage, int current, const Xal::Vector& position)
{
    const int next = current + 1;
    // The sign is checked before the cast, since a negative index would become a huge size_t.
    if (next < 0 || size_t(next) >= stage.checkpoints.size()) return -1;
    return velkar::IsInside(stage.checkpoints[size_t(next)].zone, position.x, position.y) ? next : -1;
}

SWay FindWay(const SStage& stage, const CObstacles& obstacles, const Xal::Vector& size, const Xal::Vector& from, int checkpoint,
             bool avoidPirates)
{
    SWay way;
    const int target = checkpoint + 1;
    // A checkpoint with none after it returns the way untouched, which reads as Unsolvable with no
    // points.
    if (target <= 0 || size_t(target) >= stage.checkpoints.size()) return way;
    const velkar::Polygon& zone = stage.checkpoints[size_t(target)].zone;
    // The clearance is added on both sides: a ship of 40 by 20 is tested as a box of 68 by 48.
    const Xal::Vector clear{size.x + 2.0f * kClearance, size.y + 2.0f * kClearance, 0.0f};
    // Neighbouring cells ask about the same cell many times, so each of the 171 * 97 = 16587
    // answers is worked out at most once and kept.
    std::vector<int8_t> open(size_t(kColumns * kRows), -1); // -1 unknown, 0 blocked, 1 open
    const auto isOpen = [&](int cell) {
        int8_t& known = open[size_t(cell)];
        if (known < 0) {
            const Xal::Vector at = CellCentre(cell);
            // BoxHits looks at corners only; the extra test of the centre catches a shore that
            // runs across the middle of the box with no corner of either inside the other.
            bool free = !obstacles.BoxHits(at, clear) && !obstacles.PointHits(at.x, at.y);
            // Pirates count at their places in the stage data, not where a chase has taken them.
            if (free && avoidPirates)
                for (const SPirateData& pirate : stage.pirates) free = free && !Chases(pirate.at, at);
            known = free ? 1 : 0;
        }
        return known == 1;
    };
    const int start = CellOf(from);
    const auto expand = [&](int cell, auto add) {
        const int column = cell % kColumns, row = cell / kColumns;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int c = column + dx, r = row + dy;
                if ((dx == 0 && dy == 0) || c < 0 || r < 0 || c >= kColumns || r >= kRows) continue;
                const int next = r * kColumns + c;
                // Diagonal steps must not squeeze between two blocked cells.
                if (isOpen(next) && isOpen(row * kColumns + c) && isOpen(r * kColumns + column)) add(next, next);
            }
    };
    const auto isGoal = [&](int cell) {
        const Xal::Vector at = CellCentre(cell);
        return velkar::IsInside(zone, at.x, at.y);
    };
    const velkar::SSolution<int> solution = velkar::SolveBreadthFirst<int, int>(start, isGoal, expand, size_t(kColumns * kRows));
    way.outcome = solution.outcome;
    // expand records each cell as its own move, so the moves turn straight into points.
    for (const int cell : solution.moves) way.points.push_back(CellCentre(cell));
    return way;
}

velkar::ESolveOutcome CheckStage(const SStage& stage, const Xal::Vector& shipSize, const std::string& file)
{
    if (stage.checkpoints.size() < 2) return velkar::ESolveOutcome::Unsolvable;
    const CObstacles obstacles(stage);
    for (size_t c = 0; c + 1 < stage.checkpoints.size(); ++c) {
        const Xal::Vector start = stage.checkpoints[c].shipPosition;
        // The bare ship size is used here; the clearance applies only to the cells that FindWay
        // tests.
        if (obstacles.BoxHits(start, shipSize)) {
            Xal::Info("Ship channel %s: stage %d starts its ship inside a rock or a shore at checkpoint %zu", file.c_str(),
                      stage.number, c);
            return velkar::ESolveOutcome::Unsolvable;
        }
        // Pirates are left out of this search, so the verdict depends on rocks and shores alone.
        if (FindWay(stage, obstacles, shipSize, start, int(c), false).outcome != velkar::ESolveOutcome::Solved) {
            Xal::Info("Ship channel %s: stage %d has no way from checkpoint %zu to the next", file.c_str(), stage.number, c);
            return velkar::ESolveOutcome::Unsolvable;
        }
    }
    return velkar::ESolveOutcome::Solved;
}

} // namespace ship
