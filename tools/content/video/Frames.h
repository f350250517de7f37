#pragma once

#include "tools/content/common/Image.h"
#include "tools/content/common/Text.h"

#include <map>
#include <string>
#include <vector>

namespace content {

// One picture moving over a stretch of frames.
struct SShot {
    std::string image;
    int at = 0, frames = 1;
    double x = 0, y = 0, toX = 0, toY = 0;
    double zoom = 1, toZoom = 1;
    double alpha = 1, toAlpha = 1;
    bool smooth = false;
};

struct SMovie {
    int width = 0, height = 0; // the visible picture
    int fps = 15;
    int frames = 0;
    int quality = 48;
    bool splitAlpha = false;
    uint8_t background[4] = {0, 0, 0, 255};
    std::vector<SShot> shots;
};

// Reads a movie description (see xal-video --help). False with "line N: ..." on error.
bool ReadMovie(const std::vector<SDirective>& description, SMovie& movie, std::string& error);

// Draws frame `index`: premultiplied shots over the background, returned with straight
// alpha. `images` holds every picture a shot names.
SImage DrawFrame(const SMovie& movie, const std::map<std::string, SImage>& images, int index);

// The frame as the file stores it: opaque movies as they are; split-alpha movies twice as
// wide, colour on the left and the alpha as grey on the right.
SImage StoredFrame(const SMovie& movie, const SImage& frame);

} // namespace content
