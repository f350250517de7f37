/*
 * Draws one frame of a cartoon figure as a string of SVG elements. A style from the built-in table
 * gives size, colours, hat and tool; MakePose turns a motion name and a phase into limb offsets
 * measured in body heights. DrawPose scales these by the figure's height, turns them to the wanted
 * direction, projects them onto the picture and collects the pieces with a depth. Sorting by that
 * depth paints the far pieces first. The result refers to the fills tunic, sack, wood and steel by
 * id, so the document around it has to define them.
 */
#include "tools/content/characters/Rig.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace content {

namespace {

// The circle, ellipse and path outlines below spell this colour out again, so a change here has to
// be repeated there.
constexpr const char* kInk = "#2b1b0e";
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Resetting s before a figure returns unlisted fields to their defaults; without it the dwarf's
// beard would carry over to the taxer. The hat names must match the branches in DrawPose, where an
// unknown one draws no headwear.
std::vector<SRigStyle> Styles()
{
    std::vector<SRigStyle> all;
    SRigStyle s;
    // The heroine: red dress, long fair hair.
    s = {};
    s.name = "worker"; s.height = 40; s.girth = 0.95f; s.tunic = "#b3302a"; s.tunicLight = "#e2604a";
    s.hair = "#e8c060"; s.hat = "long_hair"; s.skirt = true; s.legs = "#7a2a20"; s.feetY = 15; s.cellWidth = 54; s.cellHeight = 60;
    all.push_back(s);
    // Atos: blue cloak, wide hat with a white feather.
    s = {};
    s.name = "atos"; s.height = 44; s.tunic = "#28508f"; s.tunicLight = "#5a86c8"; s.hat = "feather_hat";
    s.hatColor = "#1d2c4a"; s.accent = "#f4f0e0"; s.legs = "#2f2a38"; s.feetX = 5; s.feetY = 25;
    s.cellWidth = 54; s.cellHeight = 74; all.push_back(s);
    // Portos: broad, green, with a big red beret.
    s = {};
    s.name = "portos"; s.height = 42; s.girth = 1.45f; s.tunic = "#3f7a32"; s.tunicLight = "#74b055";
    s.hat = "beret"; s.hatColor = "#b32a2a"; s.legs = "#5a4228"; s.feetX = 5; s.feetY = 15; s.cellWidth = 58; s.cellHeight = 68;
    all.push_back(s);
    // Aramis: slim and tall, purple, with a tall plumed hat.
    s = {};
    s.name = "aramis"; s.height = 46; s.girth = 0.8f; s.tunic = "#6a2f8a"; s.tunicLight = "#a266c4";
    s.hat = "tall_hat"; s.hatColor = "#3a1a4a"; s.accent = "#e8b33a"; s.legs = "#2b2233"; s.feetX = 5;
    s.feetY = 25; s.cellWidth = 54; s.cellHeight = 76; all.push_back(s);
    // The dwarf: short and wide, orange apron, grey beard.
    s = {};
    s.name = "dwarf"; s.height = 30; s.girth = 1.5f; s.tunic = "#c0601a"; s.tunicLight = "#f09040";
    s.hair = "#b8b0a2"; s.beard = true; s.hat = "cap"; s.hatColor = "#6b4226"; s.tool = "hammer";
    s.legs = "#4a3b2a"; s.feetX = 5; s.feetY = -3; s.cellHeight = 82; s.cellWidth = 50; all.push_back(s);
    // The taxer: grey coat, black top hat, gold trim.
    s = {};
    s.name = "taxer"; s.height = 44; s.tunic = "#6a6358"; s.tunicLight = "#a8a090"; s.hat = "top_hat";
    s.hatColor = "#1a1410"; s.accent = "#e8b33a"; s.legs = "#2b2520"; s.feetX = 5; s.feetY = 25;
    s.cellWidth = 48; s.cellHeight = 62; all.push_back(s);
    // The thief: dark green hood and clothes.
    s = {};
    s.name = "thief"; s.height = 40; s.girth = 0.9f; s.tunic = "#2a3a2a"; s.tunicLight = "#4f6a4a";
    s.hat = "hood"; s.hatColor = "#1f2a1f"; s.legs = "#1a1a1a"; s.feetX = 5; s.feetY = 30; s.cellWidth = 48; s.cellHeight = 66;
    all.push_back(s);
    // The guardsman and the guardian: steel helmet, crimson tabard, big.
    s = {};
    s.name = "guardsman"; s.height = 48; s.girth = 1.2f; s.tunic = "#8a1c2a"; s.tunicLight = "#c8485a";
    s.hat = "helmet"; s.hatColor = "#9aa4ae"; s.legs = "#3a3f46"; s.tool = "club"; s.feetY = 25;
    s.cellHeight = 68; s.cellWidth = 60; all.push_back(s);
    // Deliberately not reset: s still holds the guardsman, so this entry differs in name alone and
    // must stay right behind it.
    s.name = "guardian"; all.push_back(s);
    // The valdor: fur and a horned helmet, with a sword.
    s = {};
    s.name = "valdor"; s.height = 48; s.girth = 1.3f; s.tunic = "#7a5030"; s.tunicLight = "#b08050";
    s.hat = "horns"; s.hatColor = "#8a8f96"; s.accent = "#f1e3c0"; s.legs = "#3b2a1a"; s.tool = "sword";
    s.beard = true; s.hair = "#c06a20"; s.feetY = 25; s.cellHeight = 68; s.cellWidth = 60; all.push_back(s);
    // A rower in a boat, for every worker crossing water.
    s = {};
    s.name = "boat"; s.height = 36; s.tunic = "#8f5a32"; s.tunicLight = "#c08a55"; s.hat = "cap";
    s.hatColor = "#4f7a3a"; s.feetY = 15; s.cellWidth = 64; s.cellHeight = 56; all.push_back(s);
    return all;
}

// Two decimals keep the markup short. The decimal sign follows the C locale, and SVG needs a
// point.
std::string Num(float v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", double(v));
    return text;
}

// A body point in the figure's own frame: to the right, forward, up.
struct SBody {
    float side = 0, forward = 0, up = 0;
};

// Lengths here are fractions of the body height, which DrawPose multiplies out. In the arrays,
// index 0 is the figure's left limb and 1 its right; the right hand holds the tool or rod.
struct SPose {
    float legSwing[2] = {0, 0}; // forward offset of each foot, in heights
    float footLift[2] = {0, 0};
    float handForward[2] = {0.03f, 0.03f};
    // Height above the ground for an upright figure; DrawPose subtracts the crouch and adds the
    // rise afterwards.
    float handUp[2] = {0.42f, 0.42f};
    float handSide[2] = {0, 0};
    // Crouch lowers hips, shoulders, head and hands but not the feet; lean pushes the upper body
    // forward; rise lifts the whole figure.
    float crouch = 0, lean = 0, rise = 0;
    bool tool = false, bag = false, rod = false, fish = false, boat = false, sitting = false;
    float rodUp = 0;
};

// The phase p runs from 0 to 1. Motions built on s and c end where they began, so they loop;
// "fishend" instead finishes with the rod raised. An unknown motion gives the default standing
// pose.
SPose MakePose(const std::string& motion, float p)
{
    SPose pose;
    const float s = std::sin(kTau * p);
    const float c = std::cos(kTau * p);
    if (motion == "run" || motion == "runbag") {
        // Legs swing in opposition and the arms oppose the legs: at p = 0.25, s is 1, so the left
        // foot is 0.2 heights forward and the left hand 0.16 back.
        pose.legSwing[0] = 0.2f * s;
        pose.legSwing[1] = -0.2f * s;
        // The cosine is positive while the sine grows, so a foot is off the ground just while it
        // travels forward and is down while it moves back.
        pose.footLift[0] = 0.07f * std::max(0.0f, c);
        pose.footLift[1] = 0.07f * std::max(0.0f, -c);
        pose.rise = 0.03f * std::fabs(s);
        pose.handForward[0] = -0.16f * s;
        pose.handForward[1] = 0.16f * s;
        pose.lean = 0.04f;
        if (motion == "runbag") {
            // Overrides the swing set above: the right hand stays up near the shoulder to hold the
            // bag, while the left keeps swinging.
            pose.bag = true;
            pose.handForward[1] = -0.02f;
            pose.handUp[1] = 0.7f;
        }
    } else if (motion == "idle") {
        pose.rise = 0.012f * s;
        pose.handForward[0] = 0.02f + 0.02f * s;
    } else if (motion == "work") {
        // A slow lift and a quicker strike: a climbs to 1 over the first 60% and falls back over
        // the last 40%, so p = 0.3 and p = 0.8 both give 0.5. At a = 1 the hands are 1.04 heights
        // up and slightly behind; at a = 0 they are low and in front.
        const float a = p < 0.6f ? p / 0.6f : 1.0f - (p - 0.6f) / 0.4f;
        for (int i = 0; i < 2; ++i) {
            pose.handForward[i] = 0.28f - 0.38f * a;
            pose.handUp[i] = 0.42f + 0.62f * a;
            pose.handSide[i] = i == 0 ? -0.02f : 0.04f;
        }
        pose.lean = 0.1f * (1.0f - a);
        pose.legSwing[0] = 0.08f;
        pose.legSwing[1] = -0.06f;
        pose.tool = true;
    } else if (motion == "repair") {
        // Half a sine wave, so the right hand goes up from 0.45 to 0.8 and back once per cycle
        // while the left stays put.
        const float a = std::fabs(std::sin(std::numbers::pi_v<float> * p));
        pose.handForward[1] = 0.3f;
        pose.handUp[1] = 0.45f + 0.35f * a;
        pose.handForward[0] = 0.25f;
        pose.handUp[0] = 0.3f;
        pose.crouch = 0.1f;
        pose.lean = 0.08f;
        pose.tool = true;
    } else if (motion == "take") {
        // Down and up again: at p = 0.5 the crouch is deepest and the hands are at 0.42 - 0.3 =
        // 0.12.
        const float a = std::sin(std::numbers::pi_v<float> * p);
        pose.crouch = 0.16f * a;
        pose.lean = 0.14f * a;
        for (int i = 0; i < 2; ++i) {
            pose.handForward[i] = 0.18f + 0.06f * a;
            pose.handUp[i] = 0.42f - 0.3f * a;
        }
        // The bag appears just after the lowest point, so it seems to be picked up from the
        // ground.
        pose.bag = p > 0.5f;
    } else if (motion == "sweep") {
        pose.lean = 0.1f;
        pose.crouch = 0.04f;
        for (int i = 0; i < 2; ++i) {
            pose.handForward[i] = 0.2f;
            pose.handUp[i] = 0.36f + 0.06f * float(i);
            // Both hands move sideways together; DrawPose reuses the right hand's offset to swing
            // the rake's far end.
            pose.handSide[i] = 0.14f * s;
        }
        pose.tool = true;
    } else if (motion == "fishing" || motion == "fishend") {
        pose.rod = true;
        // Fishing sways the rod a little around 0, while "fishend" pulls it up steadily from 0 to
        // 1. The value moves both the hands and the rod's tip.
        pose.rodUp = motion == "fishend" ? p : 0.05f * s;
        pose.fish = motion == "fishend" && p > 0.3f;
        for (int i = 0; i < 2; ++i) {
            pose.handForward[i] = 0.2f;
            pose.handUp[i] = 0.5f + 0.1f * pose.rodUp;
        }
    } else if (motion == "injure") {
        pose.sitting = true;
        pose.crouch = 0.26f;
        pose.legSwing[0] = pose.legSwing[1] = 0.22f;
        for (int i = 0; i < 2; ++i) {
            pose.handForward[i] = 0.05f;
            // The crouch of 0.26 comes off later, leaving the hands near 0.60 with the head centre
            // at 0.92 - 0.26 = 0.66, so they hold the head.
            pose.handUp[i] = 0.86f + 0.03f * s;
            pose.handSide[i] = i == 0 ? 0.06f : -0.06f;
        }
    } else if (motion == "tired") {
        pose.lean = 0.13f;
        pose.crouch = 0.07f + 0.015f * s;
        for (int i = 0; i < 2; ++i) {
            pose.handForward[i] = 0.14f;
            pose.handUp[i] = 0.28f;
        }
    } else if (motion == "boat") {
        pose.boat = true;
        pose.sitting = true;
        pose.crouch = 0.22f;
        pose.legSwing[0] = pose.legSwing[1] = 0.15f;
        // Both hands pull together, unlike in running. Setting tool makes DrawPose put an oar in
        // them whatever the style carries.
        pose.handForward[0] = 0.15f + 0.15f * s;
        pose.handForward[1] = 0.15f + 0.15f * s;
        pose.handUp[0] = pose.handUp[1] = 0.42f;
        pose.tool = true;
    } else if (motion == "jump") {
        pose.rise = 0.2f * std::sin(std::numbers::pi_v<float> * p);
        const float tuck = std::sin(std::numbers::pi_v<float> * p);
        // Added to the rise in DrawPose, so at the top of the jump the feet are 0.2 + 0.1 = 0.3
        // heights up.
        pose.footLift[0] = pose.footLift[1] = 0.1f * tuck;
        pose.handUp[0] = pose.handUp[1] = 0.42f + 0.5f * tuck;
        pose.handSide[0] = -0.1f;
        pose.handSide[1] = 0.1f;
    } else if (motion == "happy") {
        pose.rise = 0.12f * std::fabs(s);
        pose.handUp[0] = pose.handUp[1] = 1.05f + 0.06f * s;
        pose.handSide[0] = -0.12f;
        pose.handSide[1] = 0.12f;
    }
    return pose;
}

// Depth is the distance on the ground towards the viewer, in picture units: larger values are
// painted later and cover smaller ones.
struct SPart {
    float depth;
    std::string svg;
};

} // namespace

// Copies the entry, because the table is built anew for the call and gone afterwards. When the
// name is unknown, style is left as it was.
bool FindRigStyle(const std::string& rig, SRigStyle& style)
{
    for (const SRigStyle& s : Styles())
        if (s.name == rig) {
            style = s;
            return true;
        }
    return false;
}

// The point (x, y) is the ground spot under the figure, and d counts n equal turns, so n must not
// be 0. At d = 0 the figure faces away from the viewer, at n/4 to the picture's right and at n/2
// towards the viewer.
std::string DrawPose(const SRigStyle& st, const std::string& motion, float phase, int d, int n, float x, float y)
{
    const SPose pose = MakePose(motion, phase);
    const float H = st.height;
    const float theta = kTau * float(d) / float(n);
    const float fx = std::sin(theta), fy = -std::cos(theta); // forward on the ground, y towards the viewer
    const float sx = std::cos(theta), sy = std::sin(theta);  // to the figure's right
    struct SPoint {
        float x, y, depth;
    };
    // Ground distances towards the viewer are halved on the picture, while heights count in full.
    // A point 10 forward at d = n/2 lands 5 lower and has depth 10, since depth keeps the unhalved
    // value.
    const auto at = [&](SBody b) {
        const float gx = b.side * sx + b.forward * fx;
        const float gy = b.side * sy + b.forward * fy;
        return SPoint{x + gx, y + gy * 0.5f - b.up, gy};
    };
    const float up = pose.rise * H;
    // Heights of the joints above the ground. Standing still at H = 40, the hips are at 18.8, the
    // shoulders at 31.6 and the head centre at 36.8.
    const float hipH = 0.47f * H - pose.crouch * H + up;
    const float shoulderH = 0.79f * H - pose.crouch * H + up;
    const float headH = 0.92f * H - pose.crouch * H + up;
    const float r = 0.13f * H;
    const float leanF = pose.lean * H;
    const float w = 0.17f * H * st.girth;
    std::vector<SPart> parts;
    const auto line = [](SPoint a, SPoint b, float width, const std::string& colour) {
        return "<line x1=\"" + Num(a.x) + "\" y1=\"" + Num(a.y) + "\" x2=\"" + Num(b.x) + "\" y2=\"" + Num(b.y) +
               "\" stroke=\"" + colour + "\" stroke-width=\"" + Num(width) + "\" stroke-linecap=\"round\"/>";
    };
    // A wider ink stroke under the coloured one leaves an outline of 0.8 on each side.
    const auto inkLine = [&](SPoint a, SPoint b, float width, const std::string& colour) {
        return line(a, b, width + 1.6f, kInk) + line(a, b, width, colour);
    };
    const auto circle = [](SPoint c, float radius, const std::string& fill, bool ink = true) {
        return "<circle cx=\"" + Num(c.x) + "\" cy=\"" + Num(c.y) + "\" r=\"" + Num(radius) + "\" fill=\"" + fill +
               (ink ? "\" stroke=\"#2b1b0e\" stroke-width=\"0.9\"/>" : "\"/>");
    };
    // The extra text goes straight in among the attributes, so it must start with a space.
    const auto ellipse = [](SPoint c, float rx, float ry, const std::string& fill, const std::string& extra = "") {
        return "<ellipse cx=\"" + Num(c.x) + "\" cy=\"" + Num(c.y) + "\" rx=\"" + Num(rx) + "\" ry=\"" + Num(ry) +
               "\" fill=\"" + fill + "\" stroke=\"#2b1b0e\" stroke-width=\"0.9\"" + extra + "/>";
    };

    // Boat hull under the rower.
    if (pose.boat) {
        const SPoint c = at({0, 0, 0});
        const float along = 0.75f * H, across = 0.3f * H;
        // Blends the hull's length and width by direction. With H = 36 it is 27 by 5.4 seen from
        // the side, and 10.8 by 13.5 when it points at the viewer, before the small paddings.
        const float hx = std::fabs(fx) * along + std::fabs(sx) * across;
        const float hy = (std::fabs(fy) * along + std::fabs(sy) * across) * 0.5f;
        // Depths this low lie far below those of the body parts, so water, hull and inside are
        // painted first and in this order.
        parts.push_back({-100, ellipse({c.x, c.y + 2, 0}, hx + 2, hy + 3, "#4a7fa8", " opacity=\"0.6\"")});
        parts.push_back({-99, ellipse(c, hx, hy + 2, "url(#wood)")});
        parts.push_back({-98, ellipse({c.x, c.y - 1, 0}, hx * 0.8f, hy * 0.75f + 1, "#6b4226")});
    }
    // Legs and boots.
    for (int i = 0; i < 2; ++i) {
        const float side = (i == 0 ? -1.0f : 1.0f) * 0.08f * H * st.girth;
        const SPoint hip = at({side, leanF * 0.2f, hipH});
        // A seated figure's feet stay on the ground even if the body rises.
        const SPoint foot = at({side, pose.legSwing[i] * H, pose.footLift[i] * H + up * (pose.sitting ? 0.0f : 1.0f)});
        // When seated, the leg stroke stops at 0.3 of the hip height above the foot's spot, while
        // the boot is still drawn at the foot itself.
        const SPoint foot2 = pose.sitting ? at({side, pose.legSwing[i] * H, hipH * 0.3f}) : foot;
        // The bias of -0.5 puts a leg behind the torso when both feet are at depth 0, as when
        // standing seen from the front or back.
        parts.push_back({foot.depth - 0.5f, inkLine(hip, foot2, 0.11f * H, st.legs) +
                                                ellipse({foot.x, foot.y - 1.2f, 0}, 0.07f * H, 0.045f * H, st.boots)});
    }
    // Torso (and skirt), tinted lighter towards the upper left.
    {
        // The torso narrows to 72% when seen from the side, where sx is 0, and has its full width
        // from the front or back.
        const float wv = w * (0.72f + 0.28f * std::fabs(sx));
        const SPoint top = at({0, leanF, shoulderH});
        const SPoint bottom = at({0, leanF * 0.2f, hipH - (st.skirt ? 0.18f * H : 0.02f * H)});
        const float flare = st.skirt ? 1.35f : 0.92f;
        std::string path = "<path d=\"M" + Num(top.x - wv) + "," + Num(top.y + 1) + " Q" + Num(top.x) + "," +
                           Num(top.y - 3) + " " + Num(top.x + wv) + "," + Num(top.y + 1) + " L" +
                           Num(bottom.x + wv * flare) + "," + Num(bottom.y) + " Q" + Num(bottom.x) + "," +
                           Num(bottom.y + 2) + " " + Num(bottom.x - wv * flare) + "," + Num(bottom.y) +
                           " Z\" fill=\"url(#tunic)\" stroke=\"#2b1b0e\" stroke-width=\"1\"/>";
        const SPoint belt = at({0, leanF * 0.5f, hipH + 0.04f * H});
        path += line({belt.x - wv * 0.9f, belt.y, 0}, {belt.x + wv * 0.9f, belt.y, 0}, 1.6f, st.accent);
        // The torso is the reference at depth 0: pieces with a negative depth go behind it, the
        // others over it.
        parts.push_back({0.0f, path});
    }
    // The bag rides on the back.
    if (pose.bag) {
        // Lying behind the body, the bag gets a positive depth when the figure faces away, and so
        // covers the torso; facing the viewer, it turns negative and is hidden by it.
        const SPoint bag = at({0, -0.2f * H + leanF, shoulderH - 0.1f * H});
        parts.push_back({bag.depth, ellipse(bag, 0.15f * H, 0.16f * H, "url(#sack)") +
                                        line({bag.x - 2, bag.y - 0.14f * H, 0}, {bag.x + 2, bag.y - 0.14f * H, 0}, 1.5f,
                                             "#6b4226")});
    }
    // Arms, hands and whatever they hold.
    SPoint hands[2];
    for (int i = 0; i < 2; ++i) {
        const float side = (i == 0 ? -1.0f : 1.0f) * w * 1.02f;
        const SPoint shoulder = at({side, leanF, shoulderH - 0.03f * H});
        // The hands follow crouch and rise like the shoulders do, so the arms keep their shape.
        // They are kept in the array because the tool and the rod start from hands[1].
        hands[i] = at({side * 0.7f + pose.handSide[i] * H, pose.handForward[i] * H + leanF * 0.6f,
                       pose.handUp[i] * H - pose.crouch * H + up});
        parts.push_back({hands[i].depth + 0.3f, inkLine(shoulder, hands[i], 0.085f * H, st.tunic) +
                                                   circle(hands[i], 0.045f * H, st.skin)});
    }
    if (pose.tool) {
        const SPoint grip = hands[1];
        const SPoint shoulder = at({0, leanF, shoulderH});
        float dx = grip.x - shoulder.x, dy = grip.y - shoulder.y;
        // The lower limit avoids a division by zero when the hand is drawn right over the
        // shoulder.
        const float len = std::max(0.5f, std::hypot(dx, dy));
        dx /= len;
        dy /= len;
        std::string svg;
        // Sweeping and rowing replace the style's own tool, and a pick becomes a hammer for
        // repairs.
        const std::string& tool = motion == "sweep" ? std::string("rake") : motion == "boat" ? std::string("oar") :
                                  motion == "repair" && st.tool == "pick" ? std::string("hammer") : st.tool;
        if (tool == "rake" || tool == "oar") {
            // Rake and oar reach for a fixed place in front of the figure; the other tools
            // continue the line from shoulder to hand.
            const SPoint end = at({pose.handSide[1] * H * 1.5f, 0.42f * H, tool == "oar" ? 0.05f * H : 0});
            svg = inkLine(grip, end, 1.6f, "#b98250");
            svg += tool == "rake" ? line({end.x - 4, end.y, 0}, {end.x + 4, end.y, 0}, 2.2f, "#6a6358")
                                  : ellipse(end, 2.5f, 4.0f, "#8f5a32");
        } else {
            const float L = (tool == "hammer" ? 0.3f : 0.48f) * H;
            const SPoint end{grip.x + dx * L, grip.y + dy * L, grip.depth};
            const std::string metal = tool == "club" ? "#6b4226" : "#b8c0c8";
            if (tool == "sword") {
                // Swapping the unit direction's parts and negating one gives the perpendicular,
                // which lays the guard across the blade. The hammer and pick heads below use the
                // same trick.
                svg = inkLine(grip, end, 2.2f, metal) + line({grip.x - dy * 3, grip.y + dx * 3, 0},
                                                             {grip.x + dy * 3, grip.y - dx * 3, 0}, 1.8f, "#a8741a");
            } else if (tool == "club") {
                svg = inkLine(grip, end, 3.0f, "#8f5a32") + circle(end, 3.2f, metal);
            } else {
                // Also catches any tool name not handled above, which is drawn with the long
                // handle and wide, thin head.
                svg = inkLine(grip, end, 1.8f, "#8f5a32");
                const float hw = tool == "hammer" ? 3.0f : 6.5f;
                svg += line({end.x - dy * hw, end.y + dx * hw, 0}, {end.x + dy * hw, end.y - dx * hw, 0},
                            tool == "hammer" ? 4.0f : 2.4f, "#6a6358");
            }
        }
        // Slightly more than the 0.3 given to the arm, so the tool is painted over the hand that
        // holds it.
        parts.push_back({grip.depth + 0.4f, svg});
    }
    if (pose.rod) {
        const SPoint grip = hands[1];
        const SPoint tip = at({0.05f * H, 0.55f * H, (0.95f + 0.5f * pose.rodUp) * H});
        std::string svg = inkLine(grip, tip, 1.4f, "#8f5a32");
        // A caught fish hangs straight below the tip on the picture, so it rises with the rod;
        // otherwise the line runs to a float on the ground 0.75 heights ahead.
        const SPoint bob = pose.fish ? SPoint{tip.x, tip.y + 0.3f * H, 0} : at({0.05f * H, 0.75f * H, 0});
        svg += line(tip, bob, 0.6f, "#f1e3c0");
        if (pose.fish) svg += ellipse(bob, 3.0f, 5.5f, "#7fb0c8");
        else svg += circle(bob, 1.6f, "#e04030");
        parts.push_back({tip.depth + 0.1f, svg});
    }
    // Head, face and headwear.
    {
        const SPoint head = at({0, leanF * 1.2f, headH});
        // True for side views as well: with n = 8, fy is -1 at d = 0 and about -0.71 at d = 1 and
        // 7, so those three show the back of the head and the other five a face.
        const bool facing = fy > -0.35f;
        std::string svg;
        if (st.hat == "long_hair") {
            const SPoint back = at({0, -0.05f * H + leanF, headH - 0.1f * H});
            svg += ellipse(back, r * 1.05f, r * 1.5f, st.hair);
        }
        if (st.hat == "hood") svg += ellipse({head.x, head.y + r * 0.3f, 0}, r * 1.35f, r * 1.45f, st.hatColor);
        svg += circle(head, r, st.skin);
        if (st.hat != "hood" && st.hat != "helmet") {
            // Hair on the back of the head (all of it seen from behind).
            const SPoint crown = at({0, -0.35f * r + leanF * 1.2f, headH + 0.25f * r});
            svg += ellipse(crown, r * 0.95f, r * (facing ? 0.55f : 0.95f), st.hair);
        }
        if (facing) {
            for (int e = -1; e <= 1; e += 2) {
                const SPoint eye = at({float(e) * 0.38f * r, 0.85f * r + leanF * 1.2f, headH + 0.05f * r});
                // Drops the far eye in a side view: at d = n/4 the eyes lie at depths of -0.38r
                // and 0.38r around the head, and the first is below the -0.2r limit.
                if (eye.depth > head.depth - 0.2f * r) svg += circle(eye, 0.14f * r + 0.4f, kInk, false);
            }
            if (st.beard) {
                const SPoint chin = at({0, 0.75f * r + leanF * 1.2f, headH - 0.55f * r});
                svg += ellipse(chin, r * 0.75f, r * 0.7f, st.hair);
            }
        }
        // Hats are placed from this point directly on the picture, not through at(), so their
        // shape does not turn with the figure.
        const SPoint top{head.x, head.y - r * 0.55f, 0};
        if (st.hat == "feather_hat" || st.hat == "tall_hat") {
            const float crownH = st.hat == "tall_hat" ? 1.3f * r : 0.8f * r;
            svg += ellipse({top.x, top.y + 1, 0}, r * 1.75f, r * 0.45f, st.hatColor);
            svg += "<rect x=\"" + Num(top.x - r * 0.75f) + "\" y=\"" + Num(top.y - crownH) + "\" width=\"" +
                   Num(1.5f * r) + "\" height=\"" + Num(crownH + 1) + "\" rx=\"2\" fill=\"" + st.hatColor +
                   "\" stroke=\"#2b1b0e\" stroke-width=\"0.9\"/>";
            svg += "<path d=\"M" + Num(top.x + r * 0.3f) + "," + Num(top.y - crownH * 0.5f) + " q" + Num(r * 1.4f) +
                   "," + Num(-r * 1.2f) + " " + Num(r * 0.4f) + "," + Num(-r * 1.9f) + "\" fill=\"none\" stroke=\"" +
                   st.accent + "\" stroke-width=\"2.4\" stroke-linecap=\"round\"/>";
        } else if (st.hat == "beret") {
            svg += ellipse({top.x + r * 0.25f, top.y, 0}, r * 1.35f, r * 0.6f, st.hatColor);
        } else if (st.hat == "top_hat") {
            svg += ellipse({top.x, top.y + 1, 0}, r * 1.3f, r * 0.35f, st.hatColor);
            svg += "<rect x=\"" + Num(top.x - r * 0.8f) + "\" y=\"" + Num(top.y - 1.5f * r) + "\" width=\"" +
                   Num(1.6f * r) + "\" height=\"" + Num(1.5f * r + 1) + "\" fill=\"" + st.hatColor +
                   "\" stroke=\"#2b1b0e\" stroke-width=\"0.9\"/>" +
                   line({top.x - r * 0.8f, top.y - 2, 0}, {top.x + r * 0.8f, top.y - 2, 0}, 1.6f, st.accent);
        } else if (st.hat == "cap") {
            svg += "<path d=\"M" + Num(top.x - r) + "," + Num(top.y + 2) + " Q" + Num(top.x) + "," +
                   Num(top.y - 1.8f * r) + " " + Num(top.x + r) + "," + Num(top.y + 2) + " Z\" fill=\"" + st.hatColor +
                   "\" stroke=\"#2b1b0e\" stroke-width=\"0.9\"/>";
        } else if (st.hat == "helmet" || st.hat == "horns") {
            // The ends are 2.2r apart and the radius is 1.1r, so the arc is exactly a half circle
            // over the head.
            svg += "<path d=\"M" + Num(head.x - r * 1.1f) + "," + Num(head.y + r * 0.1f) + " A" + Num(r * 1.1f) + "," +
                   Num(r * 1.1f) + " 0 0 1 " + Num(head.x + r * 1.1f) + "," + Num(head.y + r * 0.1f) +
                   " Z\" fill=\"url(#steel)\" stroke=\"#2b1b0e\" stroke-width=\"0.9\"/>";
            if (st.hat == "helmet")
                svg += line({head.x, head.y - r * 1.1f, 0}, {head.x, head.y - r * 1.7f, 0}, 2.0f, "#c8485a");
            else
                for (int e = -1; e <= 1; e += 2)
                    svg += "<path d=\"M" + Num(head.x + float(e) * r * 0.8f) + "," + Num(head.y - r * 0.5f) + " q" +
                           Num(float(e) * r * 0.9f) + "," + Num(-r * 0.2f) + " " + Num(float(e) * r * 0.7f) + "," +
                           Num(-r * 1.3f) + "\" fill=\"none\" stroke=\"" + st.accent +
                           "\" stroke-width=\"2.6\" stroke-linecap=\"round\"/>";
        }
        // Just above the torso's 0, so the head covers the collar, while an arm reaching towards
        // the viewer still passes in front of the face.
        parts.push_back({0.05f, svg});
    }
    // Far to near. Stability matters for equal depths, which keep the order they were added in, so
    // a frame comes out the same each time.
    std::stable_sort(parts.begin(), parts.end(), [](const SPart& a, const SPart& b) { return a.depth < b.depth; });
    std::string out;
    for (const SPart& part : parts) out += part.svg;
    return out;
}

} // namespace content
