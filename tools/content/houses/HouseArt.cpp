// The houses drawn as SVG: a three-quarter view block (front face, a side receding to the
// upper right, a gabled roof) in the project's palette with light from the upper left,
// dressed per house kind and level, with snow in winter.
#include "tools/content/houses/HouseArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

namespace content {

namespace {

// Turns a list of words into an SVG body and its size, built up from flat shapes painted back to
// front. DrawHousePicture at the end checks the words and hands them to one drawing function,
// which sets the picture size, collects markup in its own CPainter and stores it in svgBody.
// DrawHousePicture then puts the shared gradients in front, so the url(#...) fills have something
// to refer to. SVG paints later elements over earlier ones, so the order of calls decides what
// hides what. Y grows downwards: base is usually the ground line, and heights are subtracted from
// it.
constexpr const char* kInk = "#2b1b0e";

// Serves both as a position and as an offset. There is no minus operator, so a difference is
// written as b + a * -1.0f.
struct SPoint {
    float x, y;
    SPoint operator+(SPoint o) const { return {x + o.x, y + o.y}; }
    SPoint operator*(float k) const { return {x * k, y * k}; }
};

// One decimal is the finest step for every number printed here, including Line's opacity; a finer
// opacity has to go through an extra attribute string, as Ground does with 0.35. The decimal point
// follows the C locale, so a locale with a decimal comma would break the coordinate pairs.
std::string Num(float v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", double(v));
    return text;
}

// Only appends, so a shape cannot be moved behind an earlier one afterwards. The stream is public
// because arches and other curves are written into it directly as path elements.
class CPainter {
public:
    std::ostringstream out;

    // SVG closes the polygon itself, so the first point is not repeated. The text in extra goes
    // into the tag as it stands and must be complete attributes, such as an opacity.
    void Poly(std::initializer_list<SPoint> points, const std::string& fill, float stroke = 1.5f,
              const std::string& extra = "")
    {
        out << "<polygon points=\"";
        for (SPoint p : points) out << Num(p.x) << "," << Num(p.y) << " ";
        out << "\" fill=\"" << fill << "\" stroke=\"" << kInk << "\" stroke-width=\"" << Num(stroke)
            << "\" stroke-linejoin=\"round\" " << extra << "/>";
    }
    void Rect(float x, float y, float w, float h, const std::string& fill, float stroke = 1.5f, float r = 0.0f)
    {
        out << "<rect x=\"" << Num(x) << "\" y=\"" << Num(y) << "\" width=\"" << Num(w) << "\" height=\"" << Num(h)
            << "\" rx=\"" << Num(r) << "\" fill=\"" << fill << "\" stroke=\"" << kInk << "\" stroke-width=\""
            << Num(stroke) << "\"/>";
    }
    // A stroke of 0 also sets the stroke colour to "none", which is how shadows, smoke and glows
    // get no ink edge.
    void Ellipse(float cx, float cy, float rx, float ry, const std::string& fill, float stroke = 1.5f,
                 const std::string& extra = "")
    {
        out << "<ellipse cx=\"" << Num(cx) << "\" cy=\"" << Num(cy) << "\" rx=\"" << Num(rx) << "\" ry=\"" << Num(ry)
            << "\" fill=\"" << fill << "\" stroke=\"" << (stroke > 0 ? kInk : "none") << "\" stroke-width=\""
            << Num(stroke) << "\" " << extra << "/>";
    }
    // The round caps reach half the width beyond both end points.
    void Line(SPoint a, SPoint b, const std::string& color, float width, float opacity = 1.0f)
    {
        out << "<line x1=\"" << Num(a.x) << "\" y1=\"" << Num(a.y) << "\" x2=\"" << Num(b.x) << "\" y2=\"" << Num(b.y)
            << "\" stroke=\"" << color << "\" stroke-width=\"" << Num(width) << "\" stroke-linecap=\"round\" opacity=\""
            << Num(opacity) << "\"/>";
    }
    void Raw(const std::string& text) { out << text; }
};

// Gradients every picture may use, lighter towards the upper left.
std::string Defs()
{
    // The gradient runs in fractions of the filled shape's own box, so every shape gets the full
    // range from a to b whatever its size. Diagonal runs from the upper left to the lower right
    // corner, otherwise straight down.
    auto linear = [](const char* id, const char* a, const char* b, bool diagonal = true) {
        return std::string("<linearGradient id=\"") + id + "\" x1=\"0\" y1=\"0\" x2=\"" + (diagonal ? "1" : "0") +
               "\" y2=\"1\"><stop offset=\"0\" stop-color=\"" + a + "\"/><stop offset=\"1\" stop-color=\"" + b +
               "\"/></linearGradient>";
    };
    // The filter area reaches 30% beyond the shape on each side so that the blur is not cut off at
    // the edge. The ids are matched by plain text in the fill strings, so renaming one here means
    // changing each use.
    return "<defs><filter id=\"soft\" x=\"-30%\" y=\"-30%\" width=\"160%\" height=\"160%\"><feGaussianBlur "
           "stdDeviation=\"4\"/></filter>" +
           linear("woodFront", "#d3a06a", "#8f5a32") + linear("woodSide", "#9a6438", "#5e3a20") +
           linear("stoneFront", "#c9c3b6", "#8d877b") + linear("stoneSide", "#98927f", "#635e53") +
           linear("plaster", "#f6ead0", "#d4bf94") + linear("plasterSide", "#cdb88e", "#a08a62") +
           linear("thatch", "#e6bd6a", "#a87a32") + linear("thatchDark", "#b88c40", "#7a5622") +
           linear("tiles", "#d7734f", "#8a3a28") + linear("tilesDark", "#a8513a", "#6a2a1c") +
           linear("slate", "#7f91a3", "#46525f") + linear("slateDark", "#5d6b7a", "#323b45") +
           linear("grass", "#8fbe5a", "#4f7a3a", false) + linear("snow", "#ffffff", "#d5e2ee", false) +
           linear("rock", "#b5ab98", "#6e6556") + linear("earth", "#c9a577", "#8f6a44", false) + linear("gold", "#ffe08a", "#a8741a") +
           linear("steel", "#eef2f6", "#6f7a86") + linear("dark", "#3a2a1c", "#120c06", false) +
           "<radialGradient id=\"glow\"><stop offset=\"0\" stop-color=\"#fff3b0\"/><stop offset=\"0.5\" "
           "stop-color=\"#ff9a2a\"/><stop offset=\"1\" stop-color=\"#ff5a1a\" stop-opacity=\"0\"/></radialGradient>"
           "</defs>";
}

// The order of both enums matters: StyleOf computes a number from 0 to 2 and casts it, so a later
// enumerator is the one a higher level reaches.
enum class Wall { Wood, Plaster, Stone };
enum class Roof { Thatch, Tiles, Slate };

// In these four lookups the last branch catches whatever is left, so a new enumerator would be
// painted as plaster or slate until it gets a branch of its own.
const char* WallFront(Wall w) { return w == Wall::Wood ? "url(#woodFront)" : w == Wall::Stone ? "url(#stoneFront)" : "url(#plaster)"; }
const char* WallSide(Wall w) { return w == Wall::Wood ? "url(#woodSide)" : w == Wall::Stone ? "url(#stoneSide)" : "url(#plasterSide)"; }
const char* RoofLight(Roof r) { return r == Roof::Thatch ? "url(#thatch)" : r == Roof::Tiles ? "url(#tiles)" : "url(#slate)"; }
const char* RoofDark(Roof r) { return r == Roof::Thatch ? "url(#thatchDark)" : r == Roof::Tiles ? "url(#tilesDark)" : "url(#slateDark)"; }

// The ground under a house: a soft shadow down-right and a patch of grass or snow.
// A house drawn for every climate stands on trodden earth instead.
void Ground(CPainter& p, float cx, float cy, float rx, float ry, bool winter, bool anyClimate = false)
{
    // anyClimate is tested before winter, so such a house gets the same ground in both seasons.
    p.Ellipse(cx, cy, rx, ry, anyClimate ? "url(#earth)" : winter ? "url(#snow)" : "url(#grass)", 0.0f,
              "opacity=\"0.9\"");
    if (anyClimate) {
        p.Ellipse(cx + 8, cy + 2, rx * 0.8f, ry * 0.6f, kInk, 0.0f, "opacity=\"0.35\" filter=\"url(#soft)\"");
        return;
    }
    p.Ellipse(cx + 8, cy + 2, rx * 0.8f, ry * 0.6f, kInk, 0.0f, "opacity=\"0.35\" filter=\"url(#soft)\"");
    if (winter) return;
    // Seven tufts of two blades run from 0.8 rx left of the centre to about 0.82 rx right of it.
    // The i % 3 term lifts them by 0, 3 or 6 so that they do not stand in a straight row.
    for (int i = 0; i < 7; ++i) {
        const float x = cx - rx * 0.8f + float(i) * rx * 0.27f, y = cy + ry * 0.55f - float(i % 3) * 3.0f;
        p.Line({x, y}, {x - 2, y - 5}, "#2f4f24", 1.2f, 0.8f);
        p.Line({x, y}, {x + 2, y - 4}, "#2f4f24", 1.2f, 0.8f);
    }
}

// x and base are the lower left corner of the front face, w its width, and depth how far the side
// runs to the right. Blocks are filled by position in braces, so the field order must match those
// calls.
struct SBlock {
    float x, base, w, wallH, depth, roofH;
    Wall wall;
    Roof roof;
    // The offset from the front face to the back: half as far up as to the right, so a depth of 40
    // gives (40, -20). Adding it to any front point gives the matching back point.
    SPoint D() const { return {depth, -depth * 0.5f}; }
    float Top() const { return base - wallH; }
    // The peak of the front gable. The rear end of the ridge is this point plus D().
    SPoint Apex() const { return {x + w / 2, Top() - roofH}; }
};

// Plank or stone lines across a face spanned by an origin, a width vector and a height.
void Texture(CPainter& p, Wall wall, SPoint origin, SPoint across, float height)
{
    // Plaster gets one beam at half height and one post in the middle instead of rows.
    if (wall == Wall::Plaster) {
        // Timber framing.
        p.Line(origin + SPoint{0, -height * 0.5f}, origin + across + SPoint{0, -height * 0.5f}, "#6b4226", 2.0f);
        p.Line(origin + across * 0.5f, origin + across * 0.5f + SPoint{0, -height}, "#6b4226", 2.0f, 0.8f);
        return;
    }
    // Rows are measured up from the base, and across may be slanted, so the same loops serve the
    // front face and the receding side.
    const float step = wall == Wall::Wood ? 6.0f : 8.0f;
    int row = 0;
    // Stopping 1 short of the height keeps a row from falling on the top edge. A wooden wall 44
    // high gets seven lines, at 6, 12 and so on to 42.
    for (float y = step; y < height - 1; y += step, ++row) {
        p.Line(origin + SPoint{0, -y}, origin + across + SPoint{0, -y}, kInk, 0.8f, 0.3f);
        if (wall != Wall::Stone) continue;
        // Joints alternate so that they never line up between neighbouring courses: 0.3, 0.6, 0.9
        // on even rows and 0.15, 0.45, 0.75 on odd ones. Each runs from its line down to the one
        // below.
        for (float t = (row % 2 ? 0.15f : 0.3f); t < 1.0f; t += 0.3f)
            p.Line(origin + across * t + SPoint{0, -y}, origin + across * t + SPoint{0, -y + step}, kInk, 0.8f, 0.3f);
    }
}

void Window(CPainter& p, float x, float y, float w, float h, bool barred = false)
{
    // x and y are the corner of the glass; the frame reaches 1.5 further on every side. It is a
    // filled rectangle, so it has to be drawn before the glass.
    p.Rect(x - 1.5f, y - 1.5f, w + 3, h + 3, "#6b4226", 1.2f);
    p.Rect(x, y, w, h, "#ffd66e", 1.0f);
    p.Line({x + w / 2, y}, {x + w / 2, y + h}, "#6b4226", barred ? 1.0f : 1.5f);
    p.Line({x, y + h / 2}, {x + w, y + h / 2}, "#6b4226", 1.5f);
    // The extra bars stand at a quarter and three quarters of the width, either side of the middle
    // bar drawn above.
    if (barred)
        for (float t : {0.25f, 0.75f}) p.Line({x + w * t, y}, {x + w * t, y + h}, "#4a4a4a", 1.0f);
    p.Line({x + 1, y + 1}, {x + w * 0.4f, y + 1}, "#fff8d8", 1.0f, 0.9f);
}

void Door(CPainter& p, float cx, float base, float w, float h)
{
    // The sides rise to h - w / 2 and a half circle of radius w / 2 closes the top, so the door is
    // h high in all. A door of 16 by 26 has straight sides of 18 and an arch of 8. The height must
    // be at least half the width.
    p.out << "<path d=\"M" << Num(cx - w / 2) << "," << Num(base) << " V" << Num(base - h + w / 2) << " A" << Num(w / 2)
          << "," << Num(w / 2) << " 0 0 1 " << Num(cx + w / 2) << "," << Num(base - h + w / 2) << " V" << Num(base)
          << " Z\" fill=\"#6b4226\" stroke=\"" << kInk << "\" stroke-width=\"1.5\"/>";
    p.Line({cx, base - h + 3}, {cx, base}, kInk, 0.8f, 0.5f);
    p.Ellipse(cx + w * 0.28f, base - h * 0.45f, 1.3f, 1.3f, "#e8b33a", 0.5f);
}

void Snow(CPainter& p, SPoint a, SPoint b, SPoint d, float depthFraction)
{
    // a is the ridge end, b the eave and d the depth offset; the snow covers the given fraction of
    // the slope, measured from the ridge. A slope of (42, 32) with 0.45 gives a band reaching
    // (18.9, 14.4) down the roof.
    const SPoint down = (b + a * -1.0f) * depthFraction;
    p.Poly({a, a + d, a + d + down, a + down}, "url(#snow)", 1.0f, "stroke-opacity=\"0.5\"");
}

// A house block; windows on the front and the side.
void DrawBlock(CPainter& p, const SBlock& b, bool winter, int windows)
{
    const SPoint d = b.D();
    const float top = b.Top();
    const SPoint apex = b.Apex();
    // The eaves stick out 4 beyond the walls and hang 2 below the wall top.
    const SPoint leftEave{b.x - 4, top + 2}, rightEave{b.x + b.w + 4, top + 2};
    // Left roof plane (its upper part shows above the gable), the side wall, then the right plane.
    p.Poly({leftEave, apex, apex + d, leftEave + d}, RoofLight(b.roof));
    // Painted before the right roof plane, which then covers the upper edge of this wall where the
    // eave hangs over.
    p.Poly({{b.x + b.w, b.base}, SPoint{b.x + b.w, b.base} + d, SPoint{b.x + b.w, top} + d, {b.x + b.w, top}},
           WallSide(b.wall));
    Texture(p, b.wall, {b.x + b.w, b.base}, d, b.wallH);
    // Windows sit at 0.3 and 0.7 of the depth. A third would land at 1.1, beyond the wall, so the
    // count must stay at two or below.
    for (int i = 0; i < windows; ++i) {
        const SPoint at = SPoint{b.x + b.w, b.base - b.wallH * 0.7f} + d * (0.3f + 0.4f * float(i));
        // The slant of 3.5 over 7 is the same half slope as D(), which makes the window lie flat
        // in the side wall.
        p.Poly({at, at + SPoint{7, -3.5f}, at + SPoint{7, 6.5f}, at + SPoint{0, 10}}, "#e2b255", 1.0f);
    }
    p.Poly({apex, rightEave, rightEave + d, apex + d}, RoofDark(b.roof));
    // Three lines parallel to the ridge, at a quarter, half and three quarters of the way down to
    // the eave.
    for (float t : {0.25f, 0.5f, 0.75f}) {
        const SPoint from = apex + (rightEave + apex * -1.0f) * t;
        p.Line(from, from + d, kInk, 0.8f, 0.35f);
    }
    // The gable end faces the viewer.
    p.Poly({{b.x, b.base}, {b.x, top}, {b.x - 4, top + 2}, apex, {b.x + b.w + 4, top + 2}, {b.x + b.w, top},
            {b.x + b.w, b.base}},
           WallFront(b.wall));
    Texture(p, b.wall, {b.x, b.base}, {b.w, 0}, b.wallH);
    // These boards cover the sloping edges of the gable and so have to follow it; in winter they
    // are painted over in white.
    p.Line(leftEave, apex, "#5e3a20", 3.0f);
    p.Line(apex, rightEave, "#5e3a20", 3.0f);
    // The window hangs 45% of the way down the gable, so a low roof has no room for it. Roof
    // heights of 20 and 30 both pass.
    if (b.roofH > 18) Window(p, apex.x - 5, apex.y + b.roofH * 0.45f, 10, 9);
    // Snow comes last because it lies on planes that are already painted. The right plane, which
    // shows most, gets the deeper band.
    if (winter) {
        Snow(p, apex, rightEave, d, 0.45f);
        Snow(p, apex, leftEave, d, 0.3f);
        p.Line(leftEave, apex, "#ffffff", 3.0f, 0.95f);
        p.Line(apex, rightEave, "#ffffff", 3.0f, 0.95f);
    }
}

void Chimney(CPainter& p, float x, float y, float h, bool winter, bool smoke)
{
    // x and y are the lower left corner, and the shaft rises h from there.
    p.Rect(x, y - h, 10, h, "url(#tiles)", 1.3f);
    p.Rect(x - 1.5f, y - h - 3, 13, 4, "#8a3a28", 1.2f);
    if (winter) p.Ellipse(x + 5, y - h - 3, 7, 2.5f, "#ffffff", 0.8f);
    // Each puff is 5 further right, 9 higher and larger than the one before: the third is centred
    // at x + 15, y - h - 28 with radii 7 and 5.5.
    if (smoke)
        for (int i = 0; i < 3; ++i)
            p.Ellipse(x + 5 + float(i) * 5, y - h - 10 - float(i) * 9, 4.0f + float(i) * 1.5f, 3.5f + float(i),
                      "#e8e4dc", 0.0f, "opacity=\"0.7\"");
}

// A signboard hanging from a bracket at the front left corner.
void Sign(CPainter& p, float x, float y, const std::string& motif)
{
    // x and y are the point on the wall where the bracket starts; everything else hangs to the
    // left of it.
    p.Line({x, y}, {x - 16, y}, "#3a2a1c", 2.0f);
    p.Line({x - 14, y}, {x - 14, y + 4}, "#3a2a1c", 1.0f);
    p.Rect(x - 24, y + 4, 18, 15, "url(#woodFront)", 1.3f, 2);
    // The middle of the board, which spans x - 24 to x - 6 and y + 4 to y + 19. The motifs are
    // drawn around this point, so it must move with the board.
    const float cx = x - 15, cy = y + 11.5f;
    // A motif that matches no branch leaves the board blank.
    if (motif == "bread") p.Ellipse(cx, cy, 6, 4, "#d9923a", 1.0f);
    else if (motif == "coin") p.Ellipse(cx, cy, 5, 5, "url(#gold)", 1.0f);
    else if (motif == "mug") {
        p.Rect(cx - 4, cy - 4, 7, 9, "url(#gold)", 1.0f);
        p.Ellipse(cx - 0.5f, cy - 4, 4.5f, 2, "#ffffff", 0.6f);
    } else if (motif == "scroll") {
        p.Rect(cx - 5, cy - 4, 10, 8, "#f1e3c0", 1.0f, 1);
        p.Line({cx - 3, cy - 1}, {cx + 3, cy - 1}, kInk, 0.7f);
        p.Line({cx - 3, cy + 1.5f}, {cx + 3, cy + 1.5f}, kInk, 0.7f);
    } else if (motif == "spears") {
        p.Line({cx - 5, cy + 5}, {cx + 5, cy - 5}, "#6b4226", 1.5f);
        p.Line({cx + 5, cy + 5}, {cx - 5, cy - 5}, "#6b4226", 1.5f);
        p.Poly({{cx + 5, cy - 5}, {cx + 3, cy - 6}, {cx + 6, cy - 8}}, "url(#steel)", 0.6f);
        p.Poly({{cx - 5, cy - 5}, {cx - 3, cy - 6}, {cx - 6, cy - 8}}, "url(#steel)", 0.6f);
    } else if (motif == "hammer") {
        p.Line({cx - 3, cy + 5}, {cx + 2, cy - 2}, "#6b4226", 1.8f);
        p.Rect(cx - 1, cy - 6, 7, 4, "url(#steel)", 0.8f);
    }
}

void Flag(CPainter& p, float x, float y, float h, const std::string& color)
{
    // x and y are the foot of the pole; the pennant flies to the right from its tip.
    p.Line({x, y}, {x, y - h}, "#5e3a20", 2.0f);
    p.Poly({{x, y - h}, {x + 18, y - h + 4}, {x, y - h + 9}}, color, 1.2f);
    p.Ellipse(x, y - h, 2, 2, "url(#gold)", 0.6f);
}

void LogPile(CPainter& p, float x, float y, bool winter)
{
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 3 - row; ++i) {
            // The upper row holds one log fewer and is shifted by 4.5, half a log's spacing, so
            // each log rests between two below. The lower row is drawn first for the same reason.
            const float lx = x + float(i) * 9 + float(row) * 4.5f, ly = y - float(row) * 8;
            p.Rect(lx - 12, ly - 4, 16, 8, "url(#woodSide)", 1.0f, 4);
            p.Ellipse(lx + 4, ly, 3, 4, "#e8c490", 1.0f);
        }
    if (winter) p.Ellipse(x + 12, y - 13, 10, 2.5f, "#ffffff", 0.6f);
}

void Stones(CPainter& p, float x, float y, int count, const std::string& fill)
{
    // The remainders scatter the stones without random numbers, so the same call gives the same
    // picture every time. The first five offsets are (0, 0), (7, 5), (14, 1), (2, 6) and (9, 2),
    // counted right and up.
    for (int i = 0; i < count; ++i)
        p.Ellipse(x + float(i * 7 % 19), y - float(i * 5 % 9), 4.0f + float(i % 2), 3.0f, fill, 1.0f);
}

// A ruin or building site: a foundation, stubs of wall, scaffolding, planks and stones.
void DrawSite(CPainter& p, float cx, float base, float w, bool winter)
{
    // The depth follows the width, so the site keeps its proportions: 100 wide gives a depth of
    // 35.
    const float x = cx - w / 2, depth = w * 0.35f;
    const SPoint d{depth, -depth * 0.5f};
    // base is the upper edge of the foundation here; the two stone faces that follow hang 6 below
    // it.
    p.Poly({{x, base}, SPoint{x, base} + d, SPoint{x + w, base} + d, {x + w, base}}, "#8f6a44", 1.3f);
    p.Poly({{x, base}, {x + w, base}, {x + w, base + 6}, {x, base + 6}}, "url(#stoneFront)", 1.3f);
    p.Poly({{x + w, base}, SPoint{x + w, base} + d, SPoint{x + w, base + 6} + d, {x + w, base + 6}}, "url(#stoneSide)", 1.3f);
    // Broken stubs of wall.
    p.Poly({{x + 2, base}, {x + 2, base - 30}, {x + 9, base - 36}, {x + 14, base - 24}, {x + 20, base - 28}, {x + 24, base}},
           "url(#stoneFront)", 1.3f);
    // The right stub is placed from x + w and the left one from x, so a different width changes
    // the gap between them and not their shapes.
    p.Poly({{x + w - 26, base}, {x + w - 26, base - 18}, {x + w - 18, base - 22}, {x + w - 12, base - 14}, {x + w - 4, base - 16},
            {x + w - 4, base}},
           "url(#stoneFront)", 1.3f);
    // Scaffolding.
    for (float t : {0.35f, 0.62f}) p.Line({x + w * t, base + 2}, {x + w * t, base - 52}, "#8f5a32", 3.0f);
    // Both platforms reach 0.05 w past the poles at 0.35 and 0.62, and the brace below joins those
    // poles between the two platform heights.
    p.Line({x + w * 0.3f, base - 24}, {x + w * 0.67f, base - 24}, "#b98250", 3.0f);
    p.Line({x + w * 0.3f, base - 46}, {x + w * 0.67f, base - 46}, "#b98250", 3.0f);
    p.Line({x + w * 0.35f, base - 24}, {x + w * 0.62f, base - 46}, "#6b4226", 2.0f);
    // Planks and stones ready for the builders.
    for (int i = 0; i < 3; ++i) p.Rect(x + w * 0.15f + float(i) * 2, base + 10 - float(i) * 4, 34, 4, "url(#woodFront)", 1.0f);
    // Painted after the foundation and the planks, so the heap lies in front of them.
    Stones(p, x + w * 0.7f, base + 12, 4, "url(#rock)");
    if (winter) {
        // Snow sits at fixed places: on the tip of the left stub and on the ground in front. It
        // must be moved by hand if those shapes change.
        p.Ellipse(x + 9, base - 34, 7, 2.5f, "#ffffff", 0.6f);
        p.Ellipse(x + w * 0.3f + 18, base + 2, 18, 2.5f, "#ffffff", 0.6f);
    }
}

// A mine: a rocky hill with a timbered tunnel, a cart of ore and, higher up, a shed and a wheel.
void DrawMine(CPainter& p, float cx, float base, int level, const std::string& ore, bool winter)
{
    p.Poly({{cx - 80, base + 4}, {cx - 62, base - 40}, {cx - 30, base - 74}, {cx + 8, base - 86}, {cx + 44, base - 64},
            {cx + 76, base - 26}, {cx + 84, base + 4}},
           "url(#rock)", 1.8f);
    p.Line({cx - 40, base - 50}, {cx - 20, base - 58}, kInk, 1.0f, 0.4f);
    p.Line({cx + 30, base - 40}, {cx + 48, base - 30}, kInk, 1.0f, 0.4f);
    // The cap reuses three upper corners of the hill, so changing the hill's outline means
    // changing these points too. It comes before the tunnel and the buildings, which stay in front
    // of it.
    if (winter) p.Poly({{cx - 30, base - 74}, {cx + 8, base - 86}, {cx + 44, base - 64}, {cx + 24, base - 60}, {cx + 4, base - 70},
                        {cx - 14, base - 62}}, "url(#snow)", 1.0f);
    // The arch has a radius of 22, half the opening, and peaks at base - 50. The posts drawn next
    // hide its side edges and the lintel hides the peak.
    p.out << "<path d=\"M" << Num(cx - 22) << "," << Num(base) << " V" << Num(base - 28) << " A22,22 0 0 1 " << Num(cx + 22)
          << "," << Num(base - 28) << " V" << Num(base) << " Z\" fill=\"url(#dark)\" stroke=\"" << kInk
          << "\" stroke-width=\"1.5\"/>";
    p.Rect(cx - 26, base - 44, 7, 44, "url(#woodFront)", 1.3f);
    p.Rect(cx + 19, base - 44, 7, 44, "url(#woodFront)", 1.3f);
    p.Rect(cx - 30, base - 50, 60, 8, "url(#woodSide)", 1.3f);
    if (level >= 2) {
        // The shed roof starts at base - 50, the top of the lintel, and narrows from 72 to 60 over
        // its height of 16.
        p.Poly({{cx - 36, base - 50}, {cx + 36, base - 50}, {cx + 30, base - 66}, {cx - 30, base - 66}}, "url(#tilesDark)", 1.5f);
        // Covers the upper half of the shed roof: halfway down, the roof is 33 wide on either
        // side, which gives the lower corners.
        if (winter) p.Poly({{cx - 30, base - 66}, {cx + 30, base - 66}, {cx + 33, base - 58}, {cx - 33, base - 58}}, "url(#snow)", 1.0f);
    }
    if (level >= 3) {
        // Both legs meet at (cx + 58, base - 70), the centre of the wheel. The wheel is filled
        // with "none" so that the legs and the background stay visible through it.
        p.Line({cx + 44, base - 10}, {cx + 58, base - 70}, "#6b4226", 3.0f);
        p.Line({cx + 72, base - 10}, {cx + 58, base - 70}, "#6b4226", 3.0f);
        p.Ellipse(cx + 58, base - 70, 10, 10, "none", 2.0f);
        p.Line({cx + 48, base - 70}, {cx + 68, base - 70}, kInk, 1.2f);
        p.Line({cx + 58, base - 80}, {cx + 58, base - 60}, kInk, 1.2f);
    }
    // Rails and a cart of ore.
    p.Line({cx - 10, base + 18}, {cx - 4, base}, "#4a4a4a", 2.0f);
    p.Line({cx + 10, base + 18}, {cx + 4, base}, "#4a4a4a", 2.0f);
    p.Poly({{cx + 26, base + 6}, {cx + 56, base + 6}, {cx + 52, base + 20}, {cx + 30, base + 20}}, "url(#woodSide)", 1.3f);
    // The lumps are painted after the cart and straddle its rim, so they look heaped in it; ore is
    // any SVG fill, a plain colour or a gradient.
    for (int i = 0; i < 4; ++i) p.Ellipse(cx + 32 + float(i) * 6, base + 5 - float(i % 2) * 2, 4.5f, 3.5f, ore, 1.0f);
    p.Ellipse(cx + 33, base + 21, 3, 3, "#3a3a3a", 1.0f);
    p.Ellipse(cx + 49, base + 21, 3, 3, "#3a3a3a", 1.0f);
}

struct SStyle {
    Wall wall;
    Roof roof;
};

// Walls and roofs grow sturdier with the level; each kind of house starts from its own
// pair so that the kinds differ at a glance.
SStyle StyleOf(const std::string& folder, int level)
{
    // Each pair is the wall number, then the roof number, in enum order. Folders that are not
    // listed, main among them, start from wood and thatch.
    static const std::map<std::string, std::pair<int, int>> kStarts = {
        {"market", {0, 1}}, {"tax_house", {2, 1}}, {"taxer", {1, 2}}, {"barracks", {0, 2}},
        {"blacksmith", {2, 0}}, {"tavern", {1, 0}}};
    const auto start = kStarts.find(folder);
    const int wall = start == kStarts.end() ? 0 : start->second.first;
    const int roof = start == kStarts.end() ? 0 : start->second.second;
    // Level 1 keeps the starting pair, and each level above it moves both one step up.
    const int step = std::max(0, level - 1);
    // The limit of 2 keeps the cast inside the enums, since levels go up to 9. A blacksmith starts
    // at stone and thatch, has stone and tiles at level 2, and stone and slate from level 3 on.
    return {Wall(std::min(2, wall + step)), Roof(std::min(2, roof + step))};
}

void DrawTower(CPainter& p, float cx, float base, int level, bool winter)
{
    // The level decides only between the ruin and the finished tower; every level from 1 up looks
    // the same.
    if (level == 0) {
        DrawSite(p, cx, base, 70, winter);
        return;
    }
    const float w = 40, h = 120, depth = 18;
    const SPoint d{depth, -depth * 0.5f};
    // The front face is moved 6 to the left to make room for the side, so its middle is cx - 6 and
    // not cx.
    const float x = cx - w / 2 - 6, top = base - h;
    p.Poly({{x + w, base}, SPoint{x + w, base} + d, SPoint{x + w, top} + d, {x + w, top}}, "url(#stoneSide)");
    p.Rect(x, top, w, h, "url(#stoneFront)");
    Texture(p, Wall::Stone, {x, base}, {w, 0}, h);
    // Three battlements 8 wide, 14 apart: they start at x + 3, x + 17 and x + 31, and the last
    // ends 1 short of the right edge.
    for (int i = 0; i < 3; ++i) p.Rect(x + 3 + float(i) * 14, top - 9, 8, 9, "url(#stoneFront)", 1.2f);
    p.Poly({SPoint{x + w, top} + SPoint{0, 0}, SPoint{x + w, top} + d, SPoint{x + w, top - 9} + d, {x + w, top - 9}}, "url(#stoneSide)", 1.2f);
    // The slits are 4 wide from cx - 8, which centres them on the shifted front face, above the
    // door.
    for (float y : {top + 24, top + 60}) p.Rect(cx - 8, y, 4, 14, "url(#dark)", 1.0f);
    Door(p, x + w / 2, base, 16, 26);
    Flag(p, x + w / 2, top - 9, 30, "#b5533a");
    // The caps are centred at x + 7 + 14 i, the middle of each battlement, so the two spacings
    // have to change together.
    if (winter) for (int i = 0; i < 3; ++i) p.Ellipse(x + 7 + float(i) * 14, top - 9, 5, 2, "#ffffff", 0.6f);
}

// Returns a fill for DrawMine. DrawHouse asks only for the three mines, so the last line serves
// the stone mine.
std::string Ore(const std::string& folder)
{
    if (folder == "goldmine") return "url(#gold)";
    if (folder == "ironmine") return "#7a4a3a";
    return "#a9a395";
}

// Always succeeds: a folder name that is not known gets a plain house without a sign instead of an
// error.
bool DrawHouse(const std::string& folder, int level, bool winter, SHousePicture& picture)
{
    const bool main = folder == "main";
    picture.width = main ? 240 : 200;
    picture.height = folder == "guardian_tower" ? 210 : main ? 210 : 180;
    CPainter p;
    // The 36 below base hold the ground patch, whose lower edge lies at base + 8 + 24 = base + 32.
    const float cx = float(picture.width) / 2.0f, base = float(picture.height) - 36.0f;
    Ground(p, cx + 6, base + 8, float(picture.width) * 0.44f, 24, winter, folder == "tavern");
    const bool mine = folder == "stonemine" || folder == "ironmine" || folder == "goldmine";
    // The tower is tested first because it handles level 0 itself with a narrower site. The test
    // for level 0 has to come before the mines and houses, whose sizes assume level 1 or more.
    if (folder == "guardian_tower") DrawTower(p, cx, base, level, winter);
    else if (level == 0) DrawSite(p, cx - 10, base, main ? 120 : 100, winter);
    else if (mine) DrawMine(p, cx, base, level, Ore(folder), winter);
    else {
        const SStyle style = StyleOf(folder, level);
        // Each level above the first adds 8 to the width and 6.4 to the wall height. A common
        // house at level 3 has grow 16, so it is 92 wide with walls of 56.8.
        const float grow = float(level - 1) * 8.0f;
        float w = (main ? 92 : 76) + grow, wallH = (main ? 52 : 44) + grow * 0.8f;
        if (folder == "barracks") w += 20;
        if (folder == "tavern") wallH += 10;
        // The 16 to the left make up for the side wall, which takes another 40 on the right of the
        // front face.
        const float x = cx - w / 2 - 16;
        if (main && level >= 2) { // a side wing behind
            // Drawn before the main block, which hides its left end; raising its base by 16 sets
            // it further back.
            DrawBlock(p, {x + w - 6, base - 16, 46, wallH * 0.75f, 30, 20, style.wall, style.roof}, winter, 1);
        }
        // The glow has to come before the block, so that the side wall covers its upper part and
        // it seems to shine from beside the house.
        if (folder == "blacksmith") p.Ellipse(x + w + 18, base - 10, 22, 18, "url(#glow)", 0.0f);
        const SBlock block{x, base, w, wallH, 40, 30 + grow * 0.5f, style.wall, style.roof};
        const bool smoke = folder == "bakery" || folder == "blacksmith" || folder == "tavern";
        DrawBlock(p, block, winter, level >= 2 ? 2 : 1);
        // Houses with a working fire have a chimney from level 1, the others from level 3, and
        // then without smoke.
        if (smoke || level >= 3) { // standing on the right roof plane
            const SPoint apex = block.Apex(), eave{x + w + 4, block.Top() + 2};
            // 0.4 of the way down the slope and 0.6 of the way back. With a width of 76 and a roof
            // height of 30 that is (16.8, 12.8) + (24, -12), so 40.8 right of the apex and 0.8
            // below it.
            const SPoint at = apex + (eave + apex * -1.0f) * 0.4f + block.D() * 0.6f;
            // The 5 to the left centre the shaft, which is 10 wide, on that point.
            Chimney(p, at.x - 5, at.y + 6, 24, winter, smoke);
        }
        // The door and front windows come after the block, as its front face would cover them.
        Door(p, x + w / 2, base, 16 + grow * 0.3f, 26 + grow * 0.4f);
        const bool barred = folder == "tax_house";
        Window(p, x + 7, base - wallH * 0.72f, 11, 10, barred);
        Window(p, x + w - 18, base - wallH * 0.72f, 11, 10, barred);
        // The second row needs wall above the first, whose top is at 0.72 of the height.
        if (level >= 3 && wallH > 50) {
            Window(p, x + 7, base - wallH + 6, 11, 9, barred);
            Window(p, x + w - 18, base - wallH + 6, 11, 9, barred);
        }
        static const std::map<std::string, std::string> kSigns = {
            {"bakery", "bread"}, {"tax_house", "coin"}, {"taxer", "scroll"}, {"barracks", "spears"},
            {"blacksmith", "hammer"}, {"tavern", "mug"}, {"market", "coin"}};
        // The sign hangs at the front left corner, 4 below the wall top. Folders without an entry,
        // such as main and the sawmill, get none.
        if (const auto sign = kSigns.find(folder); sign != kSigns.end()) Sign(p, x, base - wallH + 4, sign->second);
        if (main) {
            // The offset (20, -10) is half of the block's depth (40, -20), so the pole stands in
            // the middle of the ridge.
            Flag(p, block.Apex().x + 20, block.Apex().y - 10, 26, "#3a6ea5");
            if (level >= 4) { // a watch tower beside the house
                // The tower is 26 wide and ends 4 short of the house front. It is 40 higher than
                // the walls, so it grows with the level.
                const float tx = x - 30, top = base - wallH - 40;
                p.Rect(tx, top, 26, wallH + 40, "url(#stoneFront)");
                Texture(p, Wall::Stone, {tx, base}, {26, 0}, wallH + 40);
                p.Poly({{tx - 4, top}, {tx + 13, top - 24}, {tx + 30, top}}, "url(#slate)");
                // The snow is slightly narrower than the roof at that height, 9 either side
                // against 9.9, so the slate edge stays visible.
                if (winter) p.Poly({{tx + 4, top - 10}, {tx + 13, top - 24}, {tx + 22, top - 10}}, "url(#snow)", 1.0f);
                Window(p, tx + 8, top + 10, 10, 12);
                Flag(p, tx + 13, top - 24, 18, "#e8b33a");
            }
        }
        if (folder == "sawmill") {
            // The extras from here on are placed from the house's corners x and x + w, so they
            // move outwards as it grows.
            LogPile(p, x + w + 24, base + 14, winter);
            p.Ellipse(x - 14, base - 10, 13, 13, "url(#steel)", 1.3f);
            p.Ellipse(x - 14, base - 10, 3, 3, "#4a4a4a", 1.0f);
        }
        if (folder == "market") {
            const float sx = x + w + 6;
            p.Rect(sx, base - 4, 38, 14, "url(#woodFront)", 1.3f);
            // Four strips of 11.5 in alternating colours make an awning 46 wide, from sx - 4 to sx
            // + 42. The winter snow on it uses the same two edges.
            for (int i = 0; i < 4; ++i)
                p.Poly({{sx - 4 + float(i) * 11.5f, base - 30}, {sx + 7.5f + float(i) * 11.5f, base - 30},
                        {sx + 7.5f + float(i) * 11.5f, base - 20}, {sx - 4 + float(i) * 11.5f, base - 20}},
                       i % 2 ? "#f1e3c0" : "#b5533a", 1.0f);
            for (float px : {sx + 2, sx + 36}) p.Line({px, base - 20}, {px, base + 10}, "#6b4226", 2.0f);
            const char* goods[] = {"#d9923a", "url(#gold)", "#a9a395", "#7fae4e"};
            // One item for each entry of goods; the loop count and the array have to stay the same
            // length.
            for (int i = 0; i < 4; ++i) p.Ellipse(sx + 7 + float(i) * 8, base - 7, 3.5f, 3, goods[i], 0.8f);
            if (winter) p.Poly({{sx - 4, base - 30}, {sx + 42, base - 30}, {sx + 42, base - 27}, {sx - 4, base - 27}}, "#ffffff", 0.6f);
        }
        if (folder == "blacksmith") {
            // The dark foot narrows upwards to base + 6, where the steel top begins, so the two
            // together read as an anvil.
            p.Poly({{x + w + 8, base + 14}, {x + w + 30, base + 14}, {x + w + 26, base + 6}, {x + w + 12, base + 6}}, "#4a4a4a", 1.2f);
            p.Poly({{x + w + 4, base + 6}, {x + w + 34, base + 6}, {x + w + 30, base}, {x + w + 8, base}}, "url(#steel)", 1.2f);
        }
        if (folder == "barracks") {
            Flag(p, x + w + 40, base + 8, 60, "#b5533a");
            // Five pointed stakes, 6 wide and 7 apart, leave a gap of 1 between them.
            for (int i = 0; i < 5; ++i)
                p.Poly({{x - 30 + float(i) * 7, base + 14}, {x - 30 + float(i) * 7, base - 12}, {x - 27 + float(i) * 7, base - 17},
                        {x - 24 + float(i) * 7, base - 12}, {x - 24 + float(i) * 7, base + 14}},
                       "url(#woodFront)", 1.0f);
        }
        // The stone heap again, with a gold fill to make it treasure.
        if (folder == "taxer") Stones(p, x + w + 16, base + 14, 3, "url(#gold)");
    }
    picture.svgBody = p.out.str();
    return true;
}

bool DrawElevator(const std::string& part, bool winter, SHousePicture& picture)
{
    CPainter p;
    if (part == "base") {
        // Assigning the whole picture sets width and height and empties the body, which is filled
        // in at the end.
        picture = {110, 230, ""};
        for (float x : {18.0f, 88.0f}) p.Rect(x, 14, 8, 206, "url(#woodFront)", 1.5f);
        // Five crosses, starting at 30, 70, 110, 150 and 190, each 40 high, so every cross begins
        // where the last one ended.
        for (float y = 30; y < 210; y += 40) {
            p.Line({22, y}, {92, y + 40}, "#6b4226", 3.0f);
            p.Line({92, y}, {22, y + 40}, "#6b4226", 3.0f);
        }
        p.Rect(10, 6, 90, 12, "url(#woodSide)", 1.5f);
        p.Ellipse(55, 12, 9, 9, "url(#steel)", 1.3f);
        // The rope starts at 21, the lower edge of the wheel: centre 12 plus radius 9.
        p.Line({55, 21}, {55, 200}, "#4a4a4a", 1.2f);
        // The season changes only this part; the others look the same in summer and winter.
        if (winter) p.Ellipse(55, 5, 44, 3, "#ffffff", 0.6f);
    } else if (part == "broken") {
        // The same size as the "base" part, so the two can take each other's place.
        picture = {110, 230, ""};
        p.Line({20, 90}, {70, 140}, "#8f5a32", 5.0f);
        p.Line({30, 160}, {95, 130}, "#8f5a32", 5.0f);
        p.Poly({{40, 96}, {60, 90}, {64, 104}, {46, 110}}, "#5e3a20", 1.3f);
        Stones(p, 30, 214, 5, "url(#rock)");
    } else if (part == "cabine_back") {
        picture = {76, 64, ""};
        p.Rect(4, 4, 68, 56, "url(#woodSide)", 1.5f, 2);
        Texture(p, Wall::Wood, {4, 60}, {68, 0}, 56);
    } else if (part == "cabine_front") {
        picture = {84, 52, ""};
        p.Rect(2, 36, 80, 12, "url(#woodFront)", 1.5f, 2);
        for (float x : {4.0f, 76.0f}) p.Rect(x, 4, 5, 40, "url(#woodFront)", 1.2f);
        p.Line({6, 16}, {78, 16}, "#6b4226", 3.0f);
    } else if (part == "cabine_snow") {
        // The snow is a picture of its own and is drawn whatever the winter argument says.
        picture = {84, 20, ""};
        p.Ellipse(42, 12, 40, 6, "url(#snow)", 1.0f);
    } else {
        // An unknown part leaves picture untouched, and DrawHousePicture supplies the error text.
        return false;
    }
    (void)winter;
    picture.svgBody = p.out.str();
    return true;
}

bool DrawFace(int type, SHousePicture& picture)
{
    struct SFace { const char* hair; const char* border; };
    // The keys are not continuous: 6 and 7 have no entry, so they fail like any other unknown
    // type.
    static const std::map<int, SFace> kFaces = {{0, {"#c0502a", "#e8b33a"}}, {1, {"#2b1b0e", "#3a6ea5"}},
                                                {2, {"#6b4226", "#4f7a3a"}}, {3, {"#e8c060", "#7a4aa5"}},
                                                {4, {"#9a9a9a", "#8f5a32"}}, {5, {"#1a1a1a", "#a8741a"}},
                                                {8, {"#c8ccd2", "#b5533a"}}};
    const auto face = kFaces.find(type);
    if (face == kFaces.end()) return false;
    picture = {28, 28, ""};
    CPainter p;
    // The full disc is painted in the border colour and the face over it, which leaves the border
    // as a ring.
    p.Ellipse(14, 14, 12.5f, 12.5f, face->second.border, 1.5f);
    p.Ellipse(14, 15, 8, 8.5f, "#f2c9a0", 1.0f);
    p.Poly({{6, 13}, {8, 6}, {14, 4}, {20, 6}, {22, 13}, {18, 9}, {10, 9}}, face->second.hair, 1.0f);
    // Only type 4 has a beard. It comes before the mouth, which would otherwise vanish under it.
    if (type == 4) p.Poly({{8, 17}, {20, 17}, {14, 26}}, face->second.hair, 1.0f);
    p.Ellipse(11, 15, 1.1f, 1.3f, kInk, 0.0f);
    p.Ellipse(17, 15, 1.1f, 1.3f, kInk, 0.0f);
    p.Line({11.5f, 19.5f}, {16.5f, 19.5f}, kInk, 1.0f, 0.8f);
    picture.svgBody = p.out.str();
    return true;
}

bool DrawMarker(bool ready, SHousePicture& picture)
{
    picture = {48, 56, ""};
    CPainter p;
    p.Ellipse(24, 50, 12, 4, kInk, 0.0f, "opacity=\"0.3\" filter=\"url(#soft)\"");
    p.out << "<path d=\"M24,4 L42,12 V28 C42,38 34,44 24,48 C14,44 6,38 6,28 V12 Z\" fill=\""
          << (ready ? "#4f9a3a" : "#8a8174") << "\" stroke=\"" << kInk << "\" stroke-width=\"2\"/>";
    // A faint white layer over the right half only, which splits the shield into two tones.
    p.out << "<path d=\"M24,8 L38,14 V27 C38,35 32,40 24,44 Z\" fill=\"#ffffff\" opacity=\"0.18\"/>";
    p.Poly({{24, 12}, {35, 24}, {28, 24}, {28, 36}, {20, 36}, {20, 24}, {13, 24}}, ready ? "url(#gold)" : "#b8b0a2", 1.5f);
    // A marker that is not ready is grey and also struck through, so the state does not depend on
    // colour alone.
    if (!ready) p.Line({12, 40}, {36, 14}, "#b5533a", 3.0f);
    picture.svgBody = p.out.str();
    return true;
}

// The lamp that lights on a worker's face while the worker is inside the house.
bool DrawHomeMark(SHousePicture& picture)
{
    picture = {14, 14, ""};
    CPainter p;
    p.Ellipse(7, 7, 6, 6, "#f7e27a", 1.2f);
    p.Ellipse(7, 7, 3.5f, 3.5f, "#fff6c8", 0.0f);
    picture.svgBody = p.out.str();
    return true;
}

// Small people beside the producing houses and the goods they hand out.
bool DrawFigure(const std::string& name, SHousePicture& picture)
{
    CPainter p;
    // The three names without a person are handled first, each returning on its own; the remaining
    // names share one body and differ by the table below.
    if (name == "wooder_base") {
        picture = {44, 34, ""};
        p.Ellipse(24, 28, 16, 4, kInk, 0.0f, "opacity=\"0.3\" filter=\"url(#soft)\"");
        p.Rect(10, 12, 24, 16, "url(#woodSide)", 1.3f, 3);
        p.Ellipse(22, 12, 12, 4, "#e8c490", 1.3f);
        p.Line({22, 12}, {30, 2}, "#6b4226", 2.0f);
        p.Poly({{28, 0}, {34, 3}, {31, 7}}, "url(#steel)", 0.8f);
        picture.svgBody = p.out.str();
        return true;
    }
    if (name == "parachute") {
        picture = {80, 104, ""};
        p.out << "<path d=\"M6,38 C6,8 74,8 74,38 C64,32 52,32 40,38 C28,32 16,32 6,38 Z\" fill=\"#b5533a\" stroke=\""
              << kInk << "\" stroke-width=\"1.5\"/>";
        p.out << "<path d=\"M30,35 C30,14 50,14 50,35\" fill=\"#f1e3c0\" stroke=\"" << kInk << "\" stroke-width=\"1\"/>";
        // The four cords meet at (40, 76), just inside the crate, which is drawn next and hides
        // their ends.
        for (float x : {6.0f, 28.0f, 52.0f, 74.0f}) p.Line({x, 38}, {40, 76}, "#3a2a1c", 1.0f);
        p.Rect(28, 74, 24, 22, "url(#woodFront)", 1.5f, 2);
        p.Line({28, 85}, {52, 85}, "#6b4226", 1.2f);
        picture.svgBody = p.out.str();
        return true;
    }
    if (name == "gold") {
        picture = {48, 40, ""};
        p.Ellipse(24, 34, 18, 4, kInk, 0.0f, "opacity=\"0.3\" filter=\"url(#soft)\"");
        // i % 3 is the column and i / 3, a whole-number division, the row: three coins below and
        // three above, moved 5 right and 8 up. The fifth coin lies at (28, 20).
        for (int i = 0; i < 6; ++i)
            p.Ellipse(12 + float(i % 3) * 11 + float(i / 3) * 5, 28 - float(i / 3) * 8, 8, 4, "url(#gold)", 1.2f);
        p.Line({30, 10}, {34, 6}, "#ffffff", 1.5f);
        picture.svgBody = p.out.str();
        return true;
    }
    struct SLook { const char* shirt; const char* hat; const char* tool; };
    static const std::map<std::string, SLook> kLooks = {{"baker", {"#f1e3c0", "#ffffff", "loaf"}},
                                                        {"wooder", {"#4f7a3a", "#8f5a32", "axe"}},
                                                        {"miner", {"#6a6358", "#e8b33a", "pick"}},
                                                        {"golder", {"#8f5a32", "#e8b33a", "nugget"}},
                                                        {"marketer", {"#3a6ea5", "#b5533a", "scales"}}};
    const auto look = kLooks.find(name);
    if (look == kLooks.end()) return false;
    picture = {40, 60, ""};
    p.Ellipse(20, 55, 11, 3.5f, kInk, 0.0f, "opacity=\"0.3\" filter=\"url(#soft)\"");
    // The legs start at 40 and the shirt, drawn after them, reaches 43, so there is no gap at the
    // waist.
    p.Rect(13, 40, 5, 14, "#5e3a20", 1.0f, 2);
    p.Rect(22, 40, 5, 14, "#5e3a20", 1.0f, 2);
    p.Rect(11, 22, 18, 21, look->second.shirt, 1.3f, 5);
    p.Ellipse(20, 15, 7, 7.5f, "#f2c9a0", 1.2f);
    p.Poly({{12, 12}, {14, 4}, {26, 4}, {28, 12}}, look->second.hat, 1.2f);
    p.Ellipse(17.5f, 15, 0.9f, 1.1f, kInk, 0.0f);
    p.Ellipse(22.5f, 15, 0.9f, 1.1f, kInk, 0.0f);
    // Copied into a string so that the comparisons below compare text and not pointers.
    const std::string tool = look->second.tool;
    if (tool == "loaf") p.Ellipse(31, 32, 7, 4.5f, "#d9923a", 1.2f);
    else if (tool == "axe") {
        p.Line({28, 42}, {34, 20}, "#6b4226", 2.2f);
        p.Poly({{32, 20}, {39, 17}, {38, 26}}, "url(#steel)", 1.0f);
    } else if (tool == "pick") {
        p.Line({28, 42}, {33, 20}, "#6b4226", 2.2f);
        p.out << "<path d=\"M24,22 Q33,14 40,24\" fill=\"none\" stroke=\"" << kInk << "\" stroke-width=\"2.4\"/>";
    } else if (tool == "nugget") p.Ellipse(31, 32, 5, 4, "url(#gold)", 1.2f);
    else {
        // Whatever tool is not named above ends here; in the table that is "scales".
        p.Line({31, 22}, {31, 40}, "#6b4226", 1.5f);
        p.Line({25, 24}, {37, 24}, "#6b4226", 1.5f);
        p.Ellipse(25, 29, 3.5f, 1.5f, "url(#gold)", 0.8f);
        p.Ellipse(37, 29, 3.5f, 1.5f, "url(#gold)", 0.8f);
    }
    picture.svgBody = p.out.str();
    return true;
}

} // namespace

// The first word names the kind and the rest are its arguments. error must be empty on entry,
// since a message already there stops a new one from being written. It returns false with a reason
// in error when nothing was drawn.
bool DrawHousePicture(const std::vector<std::string>& words, SHousePicture& picture, std::string& error)
{
    // count includes the kind itself, so a "house" line with a missing word reports that it takes
    // 3 words. Returning false lets the chain below run on to its last branch, which keeps the
    // message because error is no longer empty.
    auto need = [&](size_t count) {
        if (words.size() == count) return true;
        error = "\"" + (words.empty() ? std::string() : words[0]) + "\" takes " + std::to_string(count - 1) + " words";
        return false;
    };
    bool drawn = false;
    if (words.empty()) error = "empty picture line";
    else if (words[0] == "house" && need(4)) {
        // Text that is not a number reads as 0, which is the building site.
        const int level = std::atoi(words[2].c_str());
        // The limit is tested before drawing, as the sizes in DrawHouse grow with the level
        // without a bound of their own.
        if (level < 0 || level > 9) error = "house level " + words[2] + " is not 0..9";
        else drawn = DrawHouse(words[1], level, words[3] == "winter", picture);
    } else if (words[0] == "elevator" && need(3)) drawn = DrawElevator(words[1], words[2] == "winter", picture);
    else if (words[0] == "face" && need(2)) drawn = DrawFace(std::atoi(words[1].c_str()), picture);
    else if (words[0] == "marker" && need(2))
        drawn = words[1] == "home" ? DrawHomeMark(picture) : DrawMarker(words[1] == "ready", picture);
    else if (words[0] == "figure" && need(2)) drawn = DrawFigure(words[1], picture);
    else if (error.empty()) error = "unknown picture kind \"" + words[0] + "\"";
    // Reached without an error only when the kind and word count were right but the name was
    // unknown, so words[1] exists here.
    if (!drawn && error.empty()) error = "nothing to draw for \"" + words[1] + "\"";
    // Added once, after the drawing, so the drawing functions can use any gradient without
    // defining it.
    if (drawn) picture.svgBody = Defs() + picture.svgBody;
    return drawn;
}

} // namespace content
