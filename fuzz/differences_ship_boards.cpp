// Differences boards and ship channels come from data: any bytes must read without a crash
// or a hang, every press point of a board must be answered, and a channel's way search and
// collision tests must stay within the channel.
#include "Game/minigames/differences/DifferencesBoard.h"
#include "Game/minigames/ship/ShipRules.h"

#include <cstddef>
#include <cstdint>
#include <pugixml.hpp>

namespace {

void CheckDifferences(const pugi::xml_node& root)
{
    differences::CDifferencesBoard board;
    if (!board.Read(root, "fuzz.xml")) return;
    for (size_t d = 0; d < board.Differences().size(); ++d) {
        const Xal::Vector at = board.PressPoint(d);
        (void)board.Hits(d, at);
    }
}

void CheckShip(const pugi::xml_node& root)
{
    const velkar::Polygon stone = ship::ReadStoneOutline(root, "fuzz.xml");
    for (int n = 1; n <= 2; ++n) {
        ship::SStage stage;
        if (!stage.Read(root, n, stone, "fuzz.xml")) continue;
        const ship::CObstacles obstacles(stage);
        (void)ship::CheckStage(stage, {72.0f, 44.0f, 0.0f}, "fuzz.xml");
        const Xal::Vector start = stage.checkpoints.front().shipPosition;
        Xal::Vector at = ship::SailToward(start, stage.checkpoints.back().shipPosition, 0.016f);
        (void)obstacles.BoxHits(at, {72.0f, 44.0f, 0.0f});
        (void)ship::PassedCheckpoint(stage, 0, at);
        for (const ship::SPirateData& pirate : stage.pirates)
            if (ship::Chases(pirate.at, at)) at = ship::ChaseStep(pirate.at, at, pirate.speed, 0.016f);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return 0;
    CheckDifferences(document.document_element());
    CheckShip(document.document_element());
    return 0;
}
