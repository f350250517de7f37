/*
 * Turns the two balloon XML files into plain data: a list of arrows and an outline. Positions are
 * changed to window coordinates while reading, and numbers that would upset the flight or the hit
 * test are dropped here, so one bad entry does not cost the others. Both readers stop at a fixed
 * limit and return an empty list when there is nothing to read.
 */
#include "Game/minigames/aerostat/ArrowData.h"

#include "Engine/core/Log.h"
#include "Engine/core/XmlAttributes.h"
#include "Game/minigames/frame/BoardXml.h"

#include <cmath>
#include <pugixml.hpp>

namespace aerostat {

namespace {

constexpr size_t kMaxArrows = 64;
constexpr size_t kMaxOutlinePoints = 256;
// Faster than this an arrow crosses the screen between two clicks; longer than this a wait
// or a flight is a typing mistake.
constexpr float kMaxSpeed = 2000.0f;
constexpr float kMaxSeconds = 600.0f;

float Float(const pugi::xml_node& node, const char* name) { return Xal::Attr::Float(node, name); }

// The range includes both ends; a value that is not a number fails.
bool Within(float value, float low, float high) { return std::isfinite(value) && value >= low && value <= high; }

} // namespace

std::vector<SArrowData> ReadArrows(const pugi::xml_node& root, const std::string& file)
{
    std::vector<SArrowData> arrows;
    size_t index = 0;
    for (const pugi::xml_node& node : root.children("object")) {
        // Rejected arrows count towards the limit too, so reading stops at the 65th object however
        // many were kept.
        if (index++ == kMaxArrows) {
            Xal::Info("Balloon arrows %s: more than %zu arrows; the rest are left out", file.c_str(), kMaxArrows);
            break;
        }
        SArrowData arrow;
        arrow.image = node.attribute("image").as_string();
        arrow.light = node.attribute("light").as_string();
        arrow.start = velkar::BoardToWindow(Float(node, "x"), Float(node, "y"));
        arrow.delay = Float(node, "delay");
        arrow.speed = Float(node, "speed");
        // Shifted from the board's left edge to the window's middle: 612 becomes 100. The shadow
        // offset below is a distance and needs no shift.
        arrow.maxX = Float(node, "maxX") - 512.0f;
        arrow.lifeTime = Float(node, "life_time");
        arrow.shadowOffset = {Float(node, "shadow_offset_x"), Float(node, "shadow_offset_y"), 0.0f};
        // The speed is tested without its sign, because arrows fly both ways: -300 passes, 0.5
        // does not.
        const bool fair = Within(std::fabs(arrow.speed), 1.0f, kMaxSpeed) && Within(arrow.delay, 0.0f, kMaxSeconds) &&
                          Within(arrow.lifeTime, 0.01f, kMaxSeconds) && std::isfinite(arrow.start.x) &&
                          std::isfinite(arrow.start.y) && std::isfinite(arrow.maxX);
        if (!fair) {
            // index has already moved on, so index - 1 is this arrow's number, counted from 0.
            Xal::Info("Balloon arrows %s: arrow %zu has speed %g, delay %g, life time %g; it is left out", file.c_str(),
                      index - 1, double(arrow.speed), double(arrow.delay), double(arrow.lifeTime));
            continue;
        }
        arrows.push_back(arrow);
    }
    return arrows;
}

std::vector<Xal::Vector> ReadOutline(const pugi::xml_node& root)
{
    std::vector<Xal::Vector> outline;
    for (const pugi::xml_node& point : root.first_child().children("point")) {
        if (outline.size() == kMaxOutlinePoints) break;
        // Not passed through BoardToWindow: the balloon tests its outline relative to its own
        // position.
        const Xal::Vector at{Float(point, "x"), Float(point, "y"), 0.0f};
        if (std::isfinite(at.x) && std::isfinite(at.y)) outline.push_back(at);
    }
    return outline;
}

} // namespace aerostat
