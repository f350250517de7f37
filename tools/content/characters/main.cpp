// xal-characters: draws the animated persons. Each character is a small rig (legs, body,
// arms, head, headwear, tools, bag) posed per frame by its motion and seen from every
// facing direction; the poses are written as one SVG sheet, drawn by rsvg-convert, and the
// sheet becomes an atlas page whose ids are the frame files the animations ask for
// ("<folder>/<direction>/<frame>.png"). Frames that show the same pose share one picture.
#include "tools/content/characters/Rig.h"
#include "tools/content/common/Image.h"
#include "tools/content/common/RsvgToolArgs.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

void PrintUsage()
{
    std::printf(
        "usage: xal-characters MANIFEST PAGE OUTPUT_PREFIX [--rsvg PROGRAM]\n"
        "\n"
        "MANIFEST lists 'directions N' and lines 'rig[/page] folder first count motion poses'.\n"
        "Every line of PAGE (a rig name, or rig/page) is drawn: N directions x count frames,\n"
        "frame k showing pose floor((k - first) * poses / count) of the motion. Writes\n"
        "OUTPUT_PREFIX.png (one RGBA page: a power-of-two width, the rows it needs) and OUTPUT_PREFIX.xml (one <image> per\n"
        "frame id '<folder>/<direction>/<frame>.png', the same rectangle for equal poses; the\n"
        "facings of the left half reuse the right half's pictures with u running backwards).\n"
        "Motions: run runbag idle work repair take sweep fishing fishend injure tired boat jump happy.\n");
}

// Returns the exit code 1, so main can report a problem and leave in a single return statement.
int Fail(const std::string& message)
{
    std::fprintf(stderr, "xal-characters: %s\n", message.c_str());
    return 1;
}

// One manifest line without its rig name: count frames, numbered from first, that step through
// poses distinct moments of the motion. Poses may be smaller than count, and then neighbouring
// frames show the same pose.
struct SLine {
    std::string folder, motion;
    int first = 0, count = 0, poses = 1;
};

// "miner/boat" gives "miner", so several pages can share one style. Without a slash find returns
// npos and substr keeps the whole name.
std::string StyleName(const std::string& page) { return page.substr(0, page.find('/')); }

} // namespace

int main(int argc, char** argv)
{
    const content::SRsvgToolArgs args = content::ParseRsvgToolArgs(argc, argv);
    if (args.help) {
        PrintUsage();
        return 0;
    }
    // Help is tested before this, so --help wins over an unknown option and still exits with 0.
    if (!args.error.empty()) return Fail(args.error);
    const std::vector<std::string>& positional = args.positional;
    const std::string& rsvg = args.rsvg;
    if (positional.size() != 3) {
        PrintUsage();
        return 1;
    }
    const std::string& page = positional[1];
    const std::string& prefix = positional[2];
    std::ifstream manifest(positional[0]);
    if (!manifest) return Fail("cannot read " + positional[0]);
    // Stays 8 unless the manifest says otherwise. Frames are laid out after the whole manifest is
    // read, so the last "directions" line applies to every line, even to those above it.
    int directions = 8;
    std::vector<SLine> lines;
    std::string text;
    for (int number = 1; std::getline(manifest, text); ++number) {
        std::istringstream in(text);
        std::string first;
        if (!(in >> first) || first[0] == '#') continue;
        if (first == "directions") {
            if (!(in >> directions) || directions < 1 || directions > 32)
                return Fail(positional[0] + ":" + std::to_string(number) + ": bad direction count");
            continue;
        }
        SLine line;
        // Lines of other pages go through the same check, so a malformed line stops the run
        // whichever page is being drawn.
        if (!(in >> line.folder >> line.first >> line.count >> line.motion >> line.poses) || line.count < 1 ||
            line.poses < 1)
            return Fail(positional[0] + ":" + std::to_string(number) + ": expected 'rig folder first count motion poses'");
        // The full page name is compared, slash part included; only the style lookup below cuts it
        // down to the rig.
        if (first == page) lines.push_back(line);
    }
    if (lines.empty()) return Fail("no line of the manifest draws page '" + page + "'");
    content::SRigStyle style;
    if (!content::FindRigStyle(StyleName(page), style)) return Fail("no rig named '" + StyleName(page) + "'");

    // Unique poses, and the cell of every frame.
    std::map<std::string, int> cellOfPose;
    // One picture to draw. Its index in cells is also its place in the page grid, counted row by
    // row from the top left.
    struct SCell {
        std::string motion;
        float phase;
        int direction;
    };
    std::vector<SCell> cells;
        // One frame id of the atlas. Cell is an index into cells, and many frames may hold the
        // same one.
        struct SFrame {
        std::string id;
        int cell;
        bool mirrored;
    };
    std::vector<SFrame> frames;
    for (const SLine& line : lines)
        for (int d = 0; d < directions; ++d)
            for (int k = 0; k < line.count; ++k) {
                // Integer division spreads the poses over the frames: with count 8 and poses 4, k
                // = 0..7 gives 0,0,1,1,2,2,3,3. Since k stays below count, the pose stays below
                // poses and the phase below 1.
                const int pose = k * line.poses / line.count;
                const float phase = float(pose) / float(line.poses);
                // Facings on the left half are the right half's pictures seen in a mirror.
                const bool mirrored = d * 2 > directions;
                // With 8 directions, 5, 6 and 7 become 3, 2 and 1, while 0 and 4 lie on the mirror
                // axis and are drawn as they are.
                const int drawn = mirrored ? directions - d : d;
                // The pose count belongs to the key because pose 1 of 2 is phase 0.5 but pose 1 of
                // 4 is phase 0.25. The folder is left out, so folders with the same motion and
                // pose count share pictures.
                const std::string key = line.motion + "/" + std::to_string(line.poses) + "/" + std::to_string(pose) +
                                        "/" + std::to_string(drawn);
                // The size before the push is the index the new cell will get. For a known key
                // emplace changes nothing and hands back the earlier entry.
                auto [it, added] = cellOfPose.emplace(key, int(cells.size()));
                if (added) cells.push_back({line.motion, phase, drawn});
                frames.push_back({line.folder + "/" + std::to_string(d) + "/" + std::to_string(line.first + k) + ".png",
                                  it->second, mirrored});
            }

    // The page of least area that holds every cell with a transparent pixel around it: a
    // power-of-two width, and a height cut to the rows used (a multiple of four) so that no
    // empty rows cost texture memory; sides within twice each other where that fits.
    const int pitchX = style.cellWidth + 2, pitchY = style.cellHeight + 2;
    int pageW = 0, pageH = 0;
    // The second pass, without the limit on proportions, runs only when the first finds no page.
    // With the default 44x56 cell (pitch 46x58) and 20 pictures, width 128 needs height 580 and is
    // too tall, 256 gives 5 columns and 4 rows, so 256x232, and 512 gives height 116 and is too
    // flat.
    for (const bool squarish : {true, false}) {
        for (int w = 128; w <= 2048; w *= 2) {
            const int cols = w / pitchX;
            // A cell wider than this page would make the row count below divide by zero.
            if (cols == 0) continue;
            const int rows = (int(cells.size()) + cols - 1) / cols;
            const int h = (rows * pitchY + 3) / 4 * 4;
            if (h > 4096 || (squarish && (h > 2 * w || w > 2 * h))) continue;
            // The strict comparison keeps the narrower page when two have the same area.
            if (pageW == 0 || w * h < pageW * pageH) {
                pageW = w;
                pageH = h;
            }
        }
        if (pageW != 0) break;
    }
    if (pageW == 0) return Fail("page '" + page + "' needs more than 2048x4096 pixels");
    // Drawing and the XML both derive positions from this column count, so the two loops below
    // must keep the same formula.
    const int cols = pageW / pitchX;

    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << pageW << "\" height=\"" << pageH << "\">"
        << "<defs><linearGradient id=\"tunic\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\"><stop offset=\"0\" stop-color=\""
        << style.tunicLight << "\"/><stop offset=\"1\" stop-color=\"" << style.tunic << "\"/></linearGradient>"
        << "<linearGradient id=\"sack\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\"><stop offset=\"0\" stop-color=\"#e8d4a0\"/>"
           "<stop offset=\"1\" stop-color=\"#a8885a\"/></linearGradient>"
        << "<linearGradient id=\"steel\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\"><stop offset=\"0\" stop-color=\"#e8eef4\"/>"
           "<stop offset=\"1\" stop-color=\""
        << style.hatColor << "\"/></linearGradient>"
        << "<linearGradient id=\"wood\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"#c08a55\"/>"
           "<stop offset=\"1\" stop-color=\"#6b4226\"/></linearGradient></defs>";
    for (size_t i = 0; i < cells.size(); ++i) {
        // The 1 skips the transparent pixel on the left and top; the pitch already holds the one
        // on the right and bottom.
        const float x0 = float(int(i) % cols * pitchX + 1), y0 = float(int(i) / cols * pitchY + 1);
        // The feet are placed from the middle of the cell. With the default height 56 and feetY 15
        // they stand 28 + 15 = 43 pixels below the top edge of the cell.
        const float fx = x0 + float(style.cellWidth) / 2.0f + style.feetX;
        const float fy = y0 + float(style.cellHeight) / 2.0f + style.feetY;
        // The viewBox equals the element's own rectangle, so the pose is drawn unscaled in page
        // coordinates. The hidden overflow cuts off whatever leaves the cell, which keeps a swung
        // tool out of the neighbouring pictures.
        svg << "<svg x=\"" << x0 << "\" y=\"" << y0 << "\" width=\"" << style.cellWidth << "\" height=\""
            << style.cellHeight << "\" viewBox=\"" << x0 << " " << y0 << " " << style.cellWidth << " "
            << style.cellHeight << "\" overflow=\"hidden\">"
            << content::DrawPose(style, cells[i].motion, cells[i].phase, cells[i].direction, directions, fx, fy)
            << "</svg>";
    }
    svg << "</svg>\n";
    const std::string svgPath = prefix + ".sheet.svg", rawPath = prefix + ".sheet.png";
    // The temporary stream is closed at the end of this statement, so the sheet is complete on
    // disk before the renderer starts.
    std::ofstream(svgPath) << svg.str();
    const std::string command = rsvg + " -o '" + rawPath + "' '" + svgPath + "'";
    if (std::system(command.c_str()) != 0) return Fail("the SVG renderer failed: " + command);
    content::SImage image;
    std::string error;
    // Reading the sheet and writing it again gives the page the fixed RGBA layout of WritePng,
    // whatever PNG form the renderer chose.
    if (!content::ReadPng(rawPath, image, error)) return Fail(error);
    if (!content::WritePng(prefix + ".png", image, error)) return Fail(error);
    // Reached only on success; after a failure above, the intermediate sheet stays on disk to be
    // looked at.
    std::remove(svgPath.c_str());
    std::remove(rawPath.c_str());

    // Without a slash rfind returns npos, and adding 1 wraps to 0, so the whole prefix is used.
    const std::string pageFile = prefix.substr(prefix.rfind('/') + 1) + ".png";
    std::ofstream xml(prefix + ".xml");
    xml << "<atlas width=\"" << pageW << "\" height=\"" << pageH << "\">\n";
    for (const SFrame& frame : frames) {
        const int x = frame.cell % cols * pitchX + 1, y = frame.cell / cols * pitchY + 1;
        // A mirrored picture runs its u from right to left.
        const int left = frame.mirrored ? x + style.cellWidth : x, right = frame.mirrored ? x : x + style.cellWidth;
        // For cell 0 on a page 256 wide with 44 wide cells, x is 1: a plain frame gets u 0.003906
        // to 0.175781, a mirrored one the same two values swapped. The x, y, width and height
        // attributes are equal for both.
        char u[160];
        std::snprintf(u, sizeof u, "u1=\"%.6f\" v1=\"%.6f\" u2=\"%.6f\" v2=\"%.6f\"", double(left) / pageW,
                      double(y) / pageH, double(right) / pageW, double(y + style.cellHeight) / pageH);
        xml << "  <image id=\"" << frame.id << "\" x=\"" << x << "\" y=\"" << y << "\" width=\"" << style.cellWidth
            << "\" height=\"" << style.cellHeight << "\" " << u << " atlas=\"" << pageFile << "\" ox=\"0\" oy=\"0\"/>\n";
    }
    xml << "</atlas>\n";
    // Four bytes per pixel: a 256x232 page counts as 232 KiB.
    std::printf("%s: %zu frames, %zu pictures, page %dx%d (%d KiB of texture)\n", page.c_str(), frames.size(),
                cells.size(), pageW, pageH, pageW * pageH * 4 / 1024);
    return 0;
}
