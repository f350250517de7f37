/*
 * Reads one stage of a channel from XML into plain data in window coordinates. SStage::Read finds
 * the stage by its id and fills its lists through ReadList, which passes on a limit for each,
 * while ReadPoint and ReadPolygon turn attributes into points. Entries it cannot use are dropped
 * or given a default, with a message in the log; only a missing stage or one without a checkpoint
 * makes the read fail. The outline from ReadStoneOutline is needed beforehand, since each rock
 * gets a scaled copy of it.
 */
#include "Game/minigames/ship/ShipStage.h"

#include "Engine/core/Log.h"
#include "Engine/core/XmlAttributes.h"
#include "Game/minigames/frame/BoardXml.h"

#include <cmath>
#include <pugixml.hpp>

namespace ship {

namespace {

// Channels come from data and every frame tests the ship against every outline: ours have
// up to 5 checkpoints, 6 rocks, 3 pirates and 4 shores of up to 20 corners.
constexpr size_t kMaxCheckpoints = 16;
constexpr size_t kMaxStones = 128;
constexpr size_t kMaxPirates = 32;
constexpr size_t kMaxShores = 64;
constexpr size_t kMaxCorners = 256;
constexpr float kMaxScale = 20.0f;

bool Finite(const Xal::Vector& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// A point of the channel; false when the file gives no usable number.
bool ReadPoint(const pugi::xml_node& node, const char* x, const char* y, Xal::Vector& out)
{
    float px = 0.0f, py = 0.0f;
    if (!Xal::Attr::ReadFloat(node.attribute(x).as_string(), px) || !Xal::Attr::ReadFloat(node.attribute(y).as_string(), py))
        return false;
    out = ChannelToWindow(px, py);
    // out has been written by now even if the answer is false, so callers must drop the point in
    // that case.
    return Finite(out);
}

// The "point" children as a polygon; points without numbers are left out.
velkar::Polygon ReadPolygon(const pugi::xml_node& parent, const std::string& what, const std::string& file)
{
    velkar::Polygon polygon;
    // A flag gathers the bad points, so a polygon with many of them logs one message and not one
    // for each.
    bool bad = false;
    const bool tooMany = velkar::ForEachBoardEntry(parent, "point", kMaxCorners, [&](const pugi::xml_node& node) {
        Xal::Vector p;
        if (ReadPoint(node, "x", "y", p)) polygon.push_back(p);
        else bad = true;
    });
    if (bad) Xal::Info("Ship channel %s: %s has a point that is no number; it is left out", file.c_str(), what.c_str());
    if (tooMany) Xal::Info("Ship channel %s: %s has more than %zu points; the rest are left out", file.c_str(), what.c_str(), kMaxCorners);
    return polygon;
}

template <typename Read>
void ReadList(const pugi::xml_node& list, const char* entry, size_t limit, const char* what, const std::string& file, Read read)
{
    if (velkar::ForEachBoardEntry(list, entry, limit, read))
        Xal::Info("Ship channel %s has more than %zu %s; the rest are left out", file.c_str(), limit, what);
}

} // namespace

// These points stay relative to the rock's own position and do not go through ChannelToWindow;
// SStage::Read shifts them to each rock's place.
velkar::Polygon ReadStoneOutline(const pugi::xml_node& root, const std::string& file)
{
    velkar::Polygon outline;
    for (const pugi::xml_node point : root.children("point")) {
        float x = 0.0f, y = 0.0f;
        // Only points that were kept count toward the limit, as unreadable ones never enter the
        // outline.
        if (outline.size() == kMaxCorners) break;
        if (Xal::Attr::ReadFloat(point.attribute("x").as_string(), x) && Xal::Attr::ReadFloat(point.attribute("y").as_string(), y) &&
            std::isfinite(x) && std::isfinite(y))
            outline.push_back({x, y, 0.0f});
    }
    // A short outline is still returned and copied to the rocks; CObstacles then passes over
    // shapes with fewer than 3 corners.
    if (outline.size() < 3) Xal::Info("Ship rock outline %s has fewer than 3 points; rocks sink nothing", file.c_str());
    return outline;
}

// The object is reset before anything else, so reading a second stage does not append to the lists
// of the first. After a false return the earlier stage is gone as well.
bool SStage::Read(const pugi::xml_node& root, int stageNumber, const velkar::Polygon& stoneOutline, const std::string& file)
{
    *this = SStage();
    number = stageNumber;
    pugi::xml_node stage;
    // The element's name does not matter, only its id, and the first match wins. An element
    // without an id reads as -1.
    for (const pugi::xml_node node : root.children())
        if (node.type() == pugi::node_element && node.attribute("id").as_int(-1) == stageNumber) {
            stage = node;
            break;
        }
    if (!stage) {
        Xal::Info("Ship channel %s has no stage %d", file.c_str(), stageNumber);
        return false;
    }
    background = Xal::Attr::String(stage, "bg_path");
    ReadList(stage.child("checkpoints"), "object", kMaxCheckpoints, "checkpoints", file, [&](const pugi::xml_node& node) {
        SCheckpoint checkpoint;
        const std::string what = "checkpoint " + std::to_string(checkpoints.size()) + " of stage " + std::to_string(stageNumber);
        if (!ReadPoint(node, "ship_x", "ship_y", checkpoint.shipPosition) ||
            !ReadPoint(node, "anchor_x", "anchor_y", checkpoint.anchorPosition)) {
            Xal::Info("Ship channel %s: %s has no ship or anchor place; it is left out", file.c_str(), what.c_str());
            // A dropped checkpoint leaves no gap: if the second of three has no place, the third
            // is stored at index 1 and follows directly after the first.
            return;
        }
        checkpoint.zone = ReadPolygon(node, what, file);
        checkpoints.push_back(std::move(checkpoint));
    });
    ReadList(stage.child("stones"), "object", kMaxStones, "rocks", file, [&](const pugi::xml_node& node) {
        SStoneData stone;
        if (!ReadPoint(node, "x", "y", stone.at)) {
            Xal::Info("Ship channel %s: a rock of stage %d has no place; it is left out", file.c_str(), stageNumber);
            return;
        }
        float scale = 1.0f;
        // Asking for !(scale > 0) refuses NaN along with zero and negative numbers, and infinity
        // fails against kMaxScale.
        if (Xal::Attr::Has(node, "scale") &&
            (!Xal::Attr::ReadFloat(node.attribute("scale").as_string(), scale) || !(scale > 0.0f) || scale > kMaxScale)) {
            Xal::Info("Ship channel %s: a rock of stage %d has the scale \"%s\"; it keeps 1", file.c_str(), stageNumber,
                      node.attribute("scale").as_string());
            // scale may already hold the refused number, so it has to be set back.
            scale = 1.0f;
        }
        stone.scale = scale;
        // A rock at (100, 50) with scale 2 turns the outline point (10, -5) into (120, 40).
        for (const Xal::Vector& p : stoneOutline) stone.outline.push_back({stone.at.x + p.x * scale, stone.at.y + p.y * scale, 0.0f});
        stones.push_back(std::move(stone));
    });
    ReadList(stage.child("pirates"), "object", kMaxPirates, "pirate ships", file, [&](const pugi::xml_node& node) {
        SPirateData pirate;
        if (!ReadPoint(node, "x", "y", pirate.at)) {
            Xal::Info("Ship channel %s: a pirate ship of stage %d has no place; it is left out", file.c_str(), stageNumber);
            return;
        }
        // Without the attribute the default of SPirateData stands. A speed of 200 is cut to 160,
        // while -5 or a word gives 80; 0 is accepted and makes a pirate that does not move.
        if (Xal::Attr::Has(node, "speed")) {
            float speed = 0.0f;
            const char* text = node.attribute("speed").as_string();
            if (!Xal::Attr::ReadFloat(text, speed) || !std::isfinite(speed) || speed < 0.0f) {
                Xal::Info("Ship channel %s: a pirate ship of stage %d has the speed \"%s\"; it sails at %.0f", file.c_str(),
                          stageNumber, text, double(kPirateSpeed));
                speed = kPirateSpeed;
            } else if (speed > kMaxPirateSpeed) {
                Xal::Info("Ship channel %s: a pirate ship of stage %d is faster (%.0f) than a ship can flee; it sails at %.0f",
                          file.c_str(), stageNumber, double(speed), double(kMaxPirateSpeed));
                speed = kMaxPirateSpeed;
            }
            pirate.speed = speed;
        }
        pirates.push_back(pirate);
    });
    ReadList(stage.child("shores"), "shore", kMaxShores, "shores", file, [&](const pugi::xml_node& node) {
        velkar::Polygon shore = ReadPolygon(node, "a shore of stage " + std::to_string(stageNumber), file);
        // Short shores are not stored at all, so every entry of shores has at least 3 corners.
        if (shore.size() < 3) Xal::Info("Ship channel %s: a shore of stage %d has fewer than 3 points; it sinks nothing", file.c_str(), stageNumber);
        else shores.push_back(std::move(shore));
    });
    if (checkpoints.empty()) {
        Xal::Info("Ship channel %s: stage %d has no checkpoint to start from", file.c_str(), stageNumber);
        return false;
    }
    // A single checkpoint is only reported and the read still succeeds; it is CheckStage that
    // calls such a stage Unsolvable.
    if (checkpoints.size() < 2) Xal::Info("Ship channel %s: stage %d has only one checkpoint and no end", file.c_str(), stageNumber);
    return true;
}

} // namespace ship
