// xal-atlas: packs a folder of PNG images into one atlas page plus the description the
// engine's atlas table reads. Each image's id is its path inside the folder, so objects
// ask for "images/ui/star.png" and get the atlas rectangle. Button and check-box state
// frames (names ending in _normal, _over, _clicked, _clicked_over, _disabled) are asked
// for without an extension, so their ids drop it.
#include "tools/content/atlas/Packer.h"
#include "tools/content/common/Image.h"
#include "tools/content/common/Text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each image is surrounded by one copy of its own edge pixels: the engine widens every
// rectangle by half a texel, and filtering there must see the image's own colour.
constexpr int kBorder = 1;

// Order does not matter here: a name ending in _clicked_over also matches _over, and both matches
// cut the same extension.
const char* const kStateSuffixes[] = {"_clicked_over", "_normal", "_over", "_clicked", "_disabled"};

void PrintUsage()
{
    std::printf(
        "usage: xal-atlas INPUT_FOLDER OUTPUT_PREFIX [--max-size N]\n"
        "\n"
        "Packs every .png under INPUT_FOLDER into OUTPUT_PREFIX.png (RGBA) and writes\n"
        "OUTPUT_PREFIX.xml: <atlas width height> with one <image id x y width height\n"
        "u1 v1 u2 v2 atlas ox oy> per picture, sorted by id. The id is the path inside\n"
        "INPUT_FOLDER with '/' separators; names ending in _normal, _over, _clicked,\n"
        "_clicked_over or _disabled lose their extension (button and check-box states).\n"
        "u/v are the exact pixel rectangle divided by the page size; every image keeps a\n"
        "one-pixel border copied from its edges. The page is the smallest power of two\n"
        "that fits, at most --max-size (default 2048) on a side.\n");
}

// The size test must come first, because the unsigned subtraction would wrap for a text shorter
// than the suffix.
bool EndsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The suffix is tested on the name without its extension, then the extension's length is cut from
// the whole path: "ui/ok_normal.png" becomes "ui/ok_normal", while "ui/star.png" stays as it is.
std::string IdFor(const fs::path& relative)
{
    std::string id = relative.generic_string();
    const std::string stem = relative.stem().string();
    for (const char* suffix : kStateSuffixes)
        if (EndsWith(stem, suffix)) return id.substr(0, id.size() - relative.extension().string().size());
    return id;
}

// Copies `image` into `page` at (x, y) and repeats its edge pixels into the border.
void Blit(content::SImage& page, const content::SImage& image, int x, int y)
{
    for (int dy = -kBorder; dy < image.height + kBorder; ++dy) {
        // Clamping sends the border rows back into the image: row -1 reads row 0, and row height
        // reads row height - 1. The image must be at least one pixel on each side, since clamp
        // needs its lower bound not to exceed the upper.
        const int sy = std::clamp(dy, 0, image.height - 1);
        for (int dx = -kBorder; dx < image.width + kBorder; ++dx) {
            const int sx = std::clamp(dx, 0, image.width - 1);
            const uint8_t* from = image.At(sx, sy);
            std::copy(from, from + 4, page.At(x + dx, y + dy));
        }
    }
}

} // namespace

// Exit codes: 0 for success or help, 2 for bad arguments, 1 when reading, packing or writing
// fails.
int main(int argc, char** argv)
{
    std::vector<std::string> positional;
    int maxSide = 2048;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintUsage();
            return 0;
        } else if (arg == "--max-size" && i + 1 < argc) {
            // atoi gives 0 for text that is not a number, so the range check rejects that too. A
            // --max-size with no value after it fails the condition above and is reported as an
            // unknown option.
            maxSide = std::atoi(argv[++i]);
            if (maxSide < 16 || maxSide > 8192) {
                std::fprintf(stderr, "xal-atlas: --max-size must be 16..8192\n");
                return 2;
            }
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "xal-atlas: unknown option %s\n", arg.c_str());
            return 2;
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2) {
        PrintUsage();
        return 2;
    }
    const fs::path input = positional[0];
    const std::string prefix = positional[1];
    std::error_code ec;
    if (!fs::is_directory(input, ec)) {
        std::fprintf(stderr, "xal-atlas: %s is not a folder\n", input.c_str());
        return 1;
    }

    // Keyed by id, so the map both detects duplicates and feeds the packer in a fixed order,
    // whatever order the folder is walked in.
    std::map<std::string, content::SImage> images;
    // An error while walking ends the loop and leaves ec set, which the check after the loop turns
    // into a failure.
    for (auto it = fs::recursive_directory_iterator(input, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // The comparison is case-sensitive, so a file ending in ".PNG" is skipped.
        if (!it->is_regular_file() || it->path().extension() != ".png") continue;
        const fs::path relative = fs::relative(it->path(), input);
        const std::string id = IdFor(relative);
        // Must run before images[id] below, which creates the entry that ReadPng fills.
        if (images.count(id)) {
            std::fprintf(stderr, "xal-atlas: two images give the id %s\n", id.c_str());
            return 1;
        }
        std::string error;
        if (!content::ReadPng(it->path().string(), images[id], error)) {
            std::fprintf(stderr, "xal-atlas: %s\n", error.c_str());
            return 1;
        }
    }
    if (ec || images.empty()) {
        std::fprintf(stderr, "xal-atlas: no PNG images in %s\n", input.c_str());
        return 1;
    }

    std::vector<content::SPackItem> items;
    for (const auto& [id, image] : images) items.push_back({id, image.width, image.height});
    int pageWidth = 0, pageHeight = 0;
    if (!content::Pack(items, kBorder, maxSide, pageWidth, pageHeight)) {
        std::fprintf(stderr, "xal-atlas: the images of %s do not fit on a %dx%d page; split the folder\n",
                     input.c_str(), maxSide, maxSide);
        return 1;
    }

    // The result is not tested here: a prefix without a folder part gives an empty path, and real
    // trouble is left for the writes below to report.
    fs::create_directories(fs::path(prefix).parent_path(), ec);
    content::SImage page(pageWidth, pageHeight);
    // Pack has reordered the items by height, so pictures are found by id and not by position.
    for (const auto& item : items)
        if (images.count(item.id)) Blit(page, images[item.id], item.x, item.y);
    // Back to id order for the description; this has to follow Pack, which leaves the items
    // tallest first.
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.id < b.id; });

    // The description names the page without its folder: the prefix "out/ui" writes out/ui.png but
    // records "ui.png".
    const std::string pageFile = fs::path(prefix).filename().string() + ".png";
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    xml += "<atlas width=\"" + std::to_string(pageWidth) + "\" height=\"" + std::to_string(pageHeight) + "\">\n";
    // Doubles keep the divisions below from being integer ones. An image at x = 1, 30 wide, on a
    // 32-pixel page gets u1 = 1/32 = 0.03125 and u2 = 31/32 = 0.96875, with the border left
    // outside.
    const double W = pageWidth, H = pageHeight;
    for (const auto& item : items) {
        xml += "  <image id=\"" + content::XmlEscape(item.id) + "\" x=\"" + std::to_string(item.x) + "\" y=\"" +
               std::to_string(item.y) + "\" width=\"" + std::to_string(item.width) + "\" height=\"" +
               std::to_string(item.height) + "\" u1=\"" + content::FormatFloat(item.x / W) + "\" v1=\"" +
               content::FormatFloat(item.y / H) + "\" u2=\"" + content::FormatFloat((item.x + item.width) / W) +
               "\" v2=\"" + content::FormatFloat((item.y + item.height) / H) + "\" atlas=\"" +
               content::XmlEscape(pageFile) + "\" ox=\"0\" oy=\"0\"/>\n";
    }
    xml += "</atlas>\n";

    std::string error;
    // The page goes first, so if it cannot be written the description is not touched.
    if (!content::WritePng(prefix + ".png", page, error)) {
        std::fprintf(stderr, "xal-atlas: %s\n", error.c_str());
        return 1;
    }
    if (!content::WriteFile(prefix + ".xml", xml)) {
        std::fprintf(stderr, "xal-atlas: cannot write %s.xml\n", prefix.c_str());
        return 1;
    }
    return 0;
}
