// xal-houses: draws the houses' art (every house at each level and climate, the elevator's
// parts, worker faces, upgrade markers, the producers' figures) from a manifest of
// pictures, one SVG per picture drawn by rsvg-convert and stored as 8-bit RGBA.
#include "tools/content/common/Image.h"
#include "tools/content/common/RsvgToolArgs.h"
#include "tools/content/houses/HouseArt.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

void PrintUsage()
{
    std::printf(
        "usage: xal-houses MANIFEST OUTPUT_ROOT [--rsvg PROGRAM]\n"
        "\n"
        "Each manifest line is OUTPUT_PATH KIND WORDS... ('#' starts a comment):\n"
        "  house FOLDER LEVEL CLIMATE   a house (level 0: ruin or building site)\n"
        "  elevator PART CLIMATE        base, broken, cabine_back, cabine_front, cabine_snow\n"
        "  face WORKER_TYPE             a worker's face badge (0-5, 8)\n"
        "  marker ready|unready|home    the upgrade marker; the at-home lamp on a face\n"
        "  figure NAME                  baker, wooder, wooder_base, miner, golder, marketer,\n"
        "                               parachute, gold\n"
        "Pictures are written below OUTPUT_ROOT; the total texture size is printed.\n");
}

int Fail(const std::string& message)
{
    std::fprintf(stderr, "xal-houses: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    const content::SRsvgToolArgs args = content::ParseRsvgToolArgs(argc, argv);
    if (args.help) {
        PrintUsage();
        return 0;
    }
    if (!args.error.empty()) return Fail(args.error);
    const std::vector<std::string>& positional = args.positional;
    const std::string& rsvg = args.rsvg;
    // Both the manifest and the output root are required; --help returned 0 earlier, while a wrong
    // count prints the same text and returns 1.
    if (positional.size() != 2) {
        PrintUsage();
        return 1;
    }
    std::ifstream manifest(positional[0]);
    if (!manifest) return Fail("cannot read " + positional[0]);
    const std::filesystem::path root = positional[1];
    std::string line;
    int number = 0;
    size_t bytes = 0, count = 0;
    while (std::getline(manifest, line)) {
        // Counted before blank and comment lines are skipped, so the number in an error message
        // matches the line in the manifest file.
        ++number;
        // A '#' cuts the line wherever it stands, even inside a word. What is left may be empty,
        // and the first-word test below then skips it.
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string output;
        if (!(words >> output)) continue;
        std::vector<std::string> kind;
        for (std::string word; words >> word;) kind.push_back(word);
        content::SHousePicture picture;
        std::string error;
        // The first bad line ends the whole run. Pictures from earlier lines stay on disk and no
        // total is printed.
        if (!content::DrawHousePicture(kind, picture, error))
            return Fail(positional[0] + ":" + std::to_string(number) + ": " + error);
        const std::filesystem::path png = root / output;
        std::filesystem::create_directories(png.parent_path());
        // Both working files sit beside the target: a/b.png uses a/b.png.svg and a/b.png.raw.png.
        // They are removed only after the final PNG is written, so a failure leaves them for
        // inspection.
        const std::string svgPath = png.string() + ".svg", rawPath = png.string() + ".raw.png";
        // The unnamed stream closes at the end of this statement, which flushes the SVG before the
        // renderer opens it. The viewBox equals the size, so one SVG unit is one pixel.
        std::ofstream(svgPath) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << picture.width << "\" height=\""
                               << picture.height << "\" viewBox=\"0 0 " << picture.width << " " << picture.height
                               << "\">" << picture.svgBody << "</svg>\n";
        const std::string command = rsvg + " -o '" + rawPath + "' '" + svgPath + "'";
        if (std::system(command.c_str()) != 0) return Fail("the SVG renderer failed: " + command);
        content::SImage image;
        // WritePng runs only if ReadPng succeeded, so `error` describes the step that failed
        // first.
        if (!content::ReadPng(rawPath, image, error) || !content::WritePng(png.string(), image, error)) return Fail(error);
        std::filesystem::remove(svgPath);
        std::filesystem::remove(rawPath);
        // Counts uncompressed pixels at 4 bytes each, not PNG file size: a 64 x 64 picture adds
        // 16384 bytes, or 16 KiB.
        bytes += size_t(image.width) * size_t(image.height) * 4;
        ++count;
    }
    std::printf("xal-houses: %zu pictures, %zu KiB of texture\n", count, bytes / 1024);
    return 0;
}
