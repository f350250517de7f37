// Reading the parameter elements of a particle description into an emitter.
#include "Engine/core/Log.h"
#include "Engine/core/XmlAttributes.h"
#include "Engine/scene/Emmiter.h"

#include <cmath>
#include <pugixml.hpp>

namespace Xal {

namespace {

constexpr float kDegreesToRadians = 3.1415927f / 180.0f;

// A missing attribute reads 0; a value that is no finite number keeps what target holds.
void ReadFloat(const pugi::xml_node& element, const char* name, float& target)
{
    const float value = Attr::Float(element, name, 0.0f);
    if (std::isfinite(value)) target = value;
}

// A channel outside 0..255 keeps what the colour holds.
void ReadChannel(const pugi::xml_node& element, const char* name, float& target)
{
    // A missing channel reads 0, which is in range, so a colour element without "a" gets alpha 0,
    // while 256 or -1 leaves the old channel.
    const int value = Attr::Int(element, name, 0);
    if (value >= 0 && value <= 255) target = float(value);
}

void ReadColor(const pugi::xml_node& element, FloatColor& target)
{
    ReadChannel(element, "a", target.a);
    ReadChannel(element, "r", target.r);
    ReadChannel(element, "g", target.g);
    ReadChannel(element, "b", target.b);
}

// Negative lives would never end: such a range keeps the defaults.
void ReadLife(const pugi::xml_node& element, CEmmiter& emitter)
{
    // The pair is read into copies and taken or refused as a whole: time 2 with max_time -1 leaves
    // both old lives in place. Zero passes.
    float low = emitter.lifeMin, high = emitter.lifeMax;
    ReadFloat(element, "time", low);
    ReadFloat(element, "max_time", high);
    if (low < 0.0f || high < 0.0f) return;
    emitter.lifeMin = low;
    emitter.lifeMax = high;
}

// The meaning of p1 and p2 depends on the type: full width and height for a rectangle, so 200 by
// 100 is stored as halves 100 and 50, but the two ring limits as given for a circle. Both start at
// 0, so a value that is no finite number counts as 0 here.
void ReadZone(const pugi::xml_node& element, CEmmiter& emitter)
{
    const std::string type = Attr::String(element, "type");
    float p1 = 0.0f, p2 = 0.0f;
    ReadFloat(element, "p1", p1);
    ReadFloat(element, "p2", p2);
    if (type == "rectangle") {
        emitter.zoneType = ZoneRectangle;
        emitter.halfWidth = p1 / 2.0f;
        emitter.halfHeight = p2 / 2.0f;
    } else if (type == "circle") {
        emitter.zoneType = ZoneRing;
        emitter.ringMin = p1;
        emitter.ringMax = p2;
    } else {
        // Any other type falls back to a point, and p1 and p2 go unused.
        emitter.zoneType = ZonePoint;
    }
}

} // namespace

// Walks a table of element names and readers, looking each name up under root, so the order of
// elements in the file does not matter. A null root finds none of them: every name is logged and
// the emitter keeps what it held.
void ReadEmitterParameters(const pugi::xml_node& root, CEmmiter& emitter)
{
    // Each reader gets the element when it is present; the order is the description's.
    const struct {
        const char* name;
        // A plain function pointer, which ReadZone and the lambdas fit alike as long as the
        // lambdas capture nothing.
        void (*read)(const pugi::xml_node&, CEmmiter&);
    } readers[] = {
        {"velocity",
         [](const pugi::xml_node& e, CEmmiter& m) {
             ReadFloat(e, "velocity", m.velocityMin);
             ReadFloat(e, "max_velocity", m.velocityMax);
         }},
        {"angle",
         [](const pugi::xml_node& e, CEmmiter& m) {
             // Read into degree locals since the members hold radians; 90 is stored as about
             // 1.5708, and a refused value becomes 0.
             float low = 0.0f, high = 0.0f;
             ReadFloat(e, "angle", low);
             ReadFloat(e, "max_angle", high);
             m.angleMin = low * kDegreesToRadians;
             m.angleMax = high * kDegreesToRadians;
         }},
        {"size",
         [](const pugi::xml_node& e, CEmmiter& m) {
             ReadFloat(e, "sizex", m.sizeMin.x);
             ReadFloat(e, "sizey", m.sizeMin.y);
             ReadFloat(e, "sizez", m.sizeMin.z);
             ReadFloat(e, "maxsizex", m.sizeMax.x);
             ReadFloat(e, "maxsizey", m.sizeMax.y);
             ReadFloat(e, "maxsizez", m.sizeMax.z);
         }},
        {"color",
         [](const pugi::xml_node& e, CEmmiter& m) {
             // An absent stage is a null node whose attributes all read 0, so its colour becomes
             // zero in all four channels.
             ReadColor(e.child("start"), m.startColor);
             ReadColor(e.child("mid"), m.midColor);
             ReadColor(e.child("end"), m.endColor);
         }},
        {"life_time", [](const pugi::xml_node& e, CEmmiter& m) { ReadLife(e, m); }},
        {"angular_velocity",
         [](const pugi::xml_node& e, CEmmiter& m) {
             ReadFloat(e, "velocity", m.angularMin);
             ReadFloat(e, "max_velocity", m.angularMax);
         }},
        {"speed",
         [](const pugi::xml_node& e, CEmmiter& m) {
             ReadFloat(e, "speed", m.speedMin);
             ReadFloat(e, "max_speed", m.speedMax);
         }},
        {"emission_rate",
         [](const pugi::xml_node& e, CEmmiter& m) {
             const int value = Attr::Int(e, "rate", 0);
             if (value >= 0) m.rate = value;
         }},
        {"additive", [](const pugi::xml_node& e, CEmmiter& m) { m.additive = Attr::Bool(e, "additive"); }},
        {"zone", ReadZone},
    };
    for (const auto& reader : readers) {
        const pugi::xml_node element = root.child(reader.name);
        if (element) reader.read(element, emitter);
        else Info("%s param is not exist", reader.name);
    }
}

} // namespace Xal
