// xal-art: turns one art source into a PNG the engine accepts. SVG sources are drawn by
// rsvg-convert; every result is rewritten as 8-bit RGBA with no varying chunks, because
// the engine refuses PNGs without alpha and the pack must not change between builds.
#include "tools/content/common/Image.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

// POSIX leaves this declaration to the program. It is handed to the renderer, which so runs with
// the same environment as this tool.
extern char** environ;

namespace {

void PrintUsage()
{
    std::printf(
        "usage: xal-art SOURCE OUTPUT.png [--size WxH] [--rsvg PROGRAM]\n"
        "\n"
        "SOURCE is an .svg file (drawn at its own width and height, or at --size) or a\n"
        ".png file. OUTPUT is always written as 8-bit RGBA.\n"
        "  --size WxH     draw the SVG at this pixel size; for a PNG source, check the size\n"
        "  --rsvg PROGRAM the SVG renderer to run (default: rsvg-convert from PATH)\n");
}

// Accepts sides from 1 to 8192. On failure w and h may already hold a part of the text, so they
// must not be used then.
bool ParseSize(const char* text, int& w, int& h)
{
    return std::sscanf(text, "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 8192 && h <= 8192;
}

// Runs the renderer, waits for it and returns its exit code, or -1 when it could not be started,
// could not be waited for or was ended by a signal. No shell is involved, so spaces in file names
// need no quoting. A width of 0 leaves the size options out, and the SVG is drawn at its own size.
int RunRsvg(const std::string& program, const std::string& svg, const std::string& png, int w, int h)
{
    std::vector<std::string> args = {program, "--format=png", "-o", png};
    if (w > 0) {
        args.push_back("--width=" + std::to_string(w));
        args.push_back("--height=" + std::to_string(h));
    }
    args.push_back(svg);
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not change from here until the
    // program has been started.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

// Returns 2 for a wrong command line, 1 when drawing, reading, the size check or writing fails,
// and 0 once the output is written.
int main(int argc, char** argv)
{
    std::vector<std::string> positional;
    std::string rsvg = "rsvg-convert";
    int w = 0, h = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintUsage();
            return 0;
        } else if (arg == "--size" && i + 1 < argc) {
            if (!ParseSize(argv[++i], w, h)) {
                std::fprintf(stderr, "xal-art: bad --size %s\n", argv[i]);
                return 2;
            }
        } else if (arg == "--rsvg" && i + 1 < argc) {
            rsvg = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            // A --size or --rsvg at the very end also lands here, because the branches above want
            // an argument after it.
            std::fprintf(stderr, "xal-art: unknown option %s\n", arg.c_str());
            return 2;
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2) {
        PrintUsage();
        return 2;
    }
    const std::string source = positional[0], output = positional[1];
    // For a PNG this stays the caller's own file, which is why the removals below are tied to SVG
    // sources.
    std::string raster = source;
    const bool isSvg = std::filesystem::path(source).extension() == ".svg";
    if (isSvg) {
        // The drawing goes to a file beside the output first: for out/a.png that is
        // out/a.png.rsvg.png.
        raster = output + ".rsvg.png";
        const int rc = RunRsvg(rsvg, source, raster, w, h);
        if (rc != 0) {
            std::fprintf(stderr, "xal-art: %s failed on %s (exit %d)\n", rsvg.c_str(), source.c_str(), rc);
            // A failed renderer may have left part of a file behind.
            std::filesystem::remove(raster);
            return 1;
        }
    }
    content::SImage image;
    std::string error;
    const bool read = content::ReadPng(raster, image, error);
    // Removed before the result is tested, so the intermediate file goes away when reading fails
    // as well.
    if (isSvg) std::filesystem::remove(raster);
    if (!read) {
        std::fprintf(stderr, "xal-art: %s\n", error.c_str());
        return 1;
    }
    // Without --size w is 0 and any size passes. For an SVG this confirms that the renderer kept
    // to the size it was given; a PNG is not scaled, only refused.
    if (w > 0 && (image.width != w || image.height != h)) {
        std::fprintf(stderr, "xal-art: %s is %dx%d, expected %dx%d\n", source.c_str(), image.width, image.height, w, h);
        return 1;
    }
    if (!content::WritePng(output, image, error)) {
        std::fprintf(stderr, "xal-art: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
