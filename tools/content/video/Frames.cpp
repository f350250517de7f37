/*
 * Turns parsed movie directives into a checked list of shots, then paints numbered frames from it.
 * ReadMovie has to succeed first, because the drawing code divides by zooms and sizes its buffers
 * from dimensions that only ReadMovie checks. DrawFrame keeps nothing between calls, so frames can
 * be drawn in any order. It blends in premultiplied doubles and rounds to bytes once at the end.
 * StoredFrame then lays the result out for the file.
 */
#include "tools/content/video/Frames.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace content {

namespace {

std::string At(int line) { return "line " + std::to_string(line) + ": "; }

// Appends to out as it goes, so after a failure out may hold some of the numbers; callers pass an
// empty vector and drop it on false.
bool Positional(const SDirective& d, size_t count, std::vector<double>& out, std::string& error)
{
    if (d.positional.size() != count) {
        error = At(d.line) + d.word + " takes " + std::to_string(count) + " numbers";
        return false;
    }
    for (const auto& p : d.positional) {
        char* end = nullptr;
        // Clamped so that the later int conversions cannot overflow; the range checks
        // then reject the value.
        out.push_back(std::clamp(std::strtod(p.c_str(), &end), -1e6, 1e6));
        // The end pointer catches text with no number at all as well as trailing text such as
        // "12px". NaN passes through the clamp unchanged and is stopped by isfinite, while
        // infinity has already become 1e6.
        if (end == p.c_str() || *end != '\0' || !std::isfinite(out.back())) {
            error = At(d.line) + p + " is not a number";
            return false;
        }
    }
    return true;
}

// Premultiplied bilinear sample; outside the picture is transparent.
void Sample(const SImage& image, double u, double v, double out[4])
{
    // Pixel centres lie at half coordinates: u = 0.5 gives x0 = 0 and ax = 0, so pixel 0 has full
    // weight. At u = 0, x0 is -1 and pixel 0 counts for half, which gives the picture a soft edge.
    // This needs floor, since a plain int cast would turn -0.5 into 0.
    const double fx = u - 0.5, fy = v - 0.5;
    const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    const double ax = fx - x0, ay = fy - y0;
    for (int c = 0; c < 4; ++c) out[c] = 0;
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            const int x = x0 + i, y = y0 + j;
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            const double w = (i ? ax : 1 - ax) * (j ? ay : 1 - ay);
            const uint8_t* p = image.At(x, y);
            const double a = p[3] / 255.0;
            // Weighting by alpha keeps the colour of transparent pixels from bleeding into the
            // edges. Colour comes out in 0..255 times alpha, alpha itself in 0..1.
            for (int c = 0; c < 3; ++c) out[c] += w * a * p[c];
            out[3] += w * a;
        }
    }
}

} // namespace

// Fills movie in place, so it may be partly changed when this returns false. A repeated setting
// replaces the earlier one, while shots add up, and their order is the painting order. Ranges that
// span the whole movie are checked after the loop, so directives may come in any order.
bool ReadMovie(const std::vector<SDirective>& description, SMovie& movie, std::string& error)
{
    int length = -1;
    for (const auto& d : description) {
        std::vector<double> n;
        if (d.word == "size") {
            if (!Positional(d, 2, n, error)) return false;
            movie.width = int(n[0]);
            movie.height = int(n[1]);
        } else if (d.word == "fps") {
            if (!Positional(d, 1, n, error)) return false;
            movie.fps = int(n[0]);
        } else if (d.word == "length") {
            if (!Positional(d, 1, n, error)) return false;
            length = int(n[0]);
        } else if (d.word == "quality") {
            if (!Positional(d, 1, n, error)) return false;
            movie.quality = int(n[0]);
        } else if (d.word == "background") {
            if (!Positional(d, 4, n, error)) return false;
            for (int c = 0; c < 4; ++c) movie.background[c] = uint8_t(std::clamp(n[size_t(c)], 0.0, 255.0));
        } else if (d.word == "alpha") {
            if (d.positional.size() != 1 || (d.positional[0] != "split" && d.positional[0] != "opaque")) {
                error = At(d.line) + "alpha split|opaque";
                return false;
            }
            movie.splitAlpha = d.positional[0] == "split";
        } else if (d.word == "shot") {
            SShot s;
            s.image = d.Text("image");
            double at = 0, frames = 0;
            // The order of these reads matters: x, y, zoom and alpha serve as defaults for their
            // to_ partners, so a shot that names only the start value stays constant.
            if (!d.Number("at", 0, at, error) || !d.Number("frames", 0, frames, error) ||
                !d.Number("x", 0, s.x, error) || !d.Number("y", 0, s.y, error) || !d.Number("to_x", s.x, s.toX, error) ||
                !d.Number("to_y", s.y, s.toY, error) || !d.Number("zoom", 1, s.zoom, error) ||
                !d.Number("to_zoom", s.zoom, s.toZoom, error) || !d.Number("alpha", 1, s.alpha, error) ||
                !d.Number("to_alpha", s.alpha, s.toAlpha, error))
                return false;
            // Clamping before the cast keeps the conversion in int range and at + frames at no
            // more than 2000000. The lower bound of -1 leaves a negative value for the check below
            // to reject.
            s.at = int(std::clamp(at, -1.0, 1e6));
            s.frames = int(std::clamp(frames, -1.0, 1e6));
            const std::string ease = d.Text("ease", "linear");
            if (ease != "linear" && ease != "smooth") {
                error = At(d.line) + "ease linear|smooth";
                return false;
            }
            s.smooth = ease == "smooth";
            if (s.image.empty() || s.at < 0 || s.frames < 1 || s.at + s.frames > 100000 || s.zoom <= 0 ||
                s.toZoom <= 0 || s.zoom > 64 || s.toZoom > 64) {
                error = At(d.line) + "a shot needs image=, at>=0, frames>=1 and zooms in 0..64";
                return false;
            }
            movie.shots.push_back(s);
        } else {
            error = At(d.line) + "unknown directive " + d.word;
            return false;
        }
    }
    if (movie.width < 16 || movie.height < 16 || movie.width > 2048 || movie.height > 2048 || movie.width % 2 ||
        movie.height % 2) {
        error = "size must be even and 16..2048 on each side";
        return false;
    }
    if (movie.fps < 1 || movie.fps > 60 || movie.quality < 0 || movie.quality > 63) {
        error = "fps must be 1..60 and quality 0..63";
        return false;
    }
    if (movie.shots.empty()) {
        error = "the movie has no shot";
        return false;
    }
    movie.frames = 0;
    // The movie lasts until its last shot ends: shots at 0 for 30 frames and at 20 for 25 give 45.
    // A positive length overrides this, cutting shots off or leaving trailing frames of bare
    // background.
    for (const auto& s : movie.shots) movie.frames = std::max(movie.frames, s.at + s.frames);
    if (length > 0) movie.frames = length;
    return true;
}

SImage DrawFrame(const SMovie& movie, const std::map<std::string, SImage>& images, int index)
{
    const int W = movie.width, H = movie.height;
    std::vector<double> acc(size_t(W) * size_t(H) * 4);
    const double ba = movie.background[3] / 255.0;
    for (size_t i = 0; i < acc.size(); i += 4) {
        for (int c = 0; c < 3; ++c) acc[i + size_t(c)] = movie.background[c] * ba;
        acc[i + 3] = ba;
    }
    for (const auto& s : movie.shots) {
        // A shot covers at up to but not including at + frames, so at=10 with frames=5 shows on 10
        // to 14.
        if (index < s.at || index >= s.at + s.frames) continue;
        const auto found = images.find(s.image);
        if (found == images.end()) continue;
        const SImage& img = found->second;
        // Divides by frames - 1 so that the last frame lands exactly on the end values; a
        // one-frame shot stays at its start.
        double t = s.frames > 1 ? double(index - s.at) / (s.frames - 1) : 0;
        if (s.smooth) t = t * t * (3 - 2 * t);
        // Offsets are measured from the frame's centre to the picture's centre, so x=0, y=0
        // centres the picture.
        const double cx = W / 2.0 + s.x + (s.toX - s.x) * t, cy = H / 2.0 + s.y + (s.toY - s.y) * t;
        // Zoom moves by equal ratios, not equal steps: from 1 to 4 it is 2 halfway. Both ends must
        // be above zero.
        const double zoom = s.zoom * std::pow(s.toZoom / s.zoom, t);
        const double alpha = std::clamp(s.alpha + (s.toAlpha - s.alpha) * t, 0.0, 1.0);
        // Only the pixels the picture covers (plus the sampling border) are visited: a
        // figure over a full-screen film costs its own size, not the frame's.
        const double halfW = img.width * zoom / 2.0 + 2.0, halfH = img.height * zoom / 2.0 + 2.0;
        const int x0 = std::max(0, int(std::floor(cx - halfW))), x1 = std::min(W, int(std::ceil(cx + halfW)));
        const int y0 = std::max(0, int(std::floor(cy - halfH))), y1 = std::min(H, int(std::ceil(cy + halfH)));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const double u = (x + 0.5 - cx) / zoom + img.width / 2.0;
                const double v = (y + 0.5 - cy) / zoom + img.height / 2.0;
                double src[4];
                Sample(img, u, v, src);
                if (src[3] <= 0) continue;
                double* dst = &acc[(size_t(y) * size_t(W) + size_t(x)) * 4];
                const double a = src[3] * alpha;
                // Source-over on premultiplied values; the shot's alpha must scale colour and
                // coverage alike. Red 255 at alpha 0.25 over opaque black gives 63.75, with dst
                // alpha still 1.
                for (int c = 0; c < 3; ++c) dst[c] = src[c] * alpha + dst[c] * (1 - a);
                dst[3] = a + dst[3] * (1 - a);
            }
        }
    }
    SImage frame(W, H);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const double* p = &acc[(size_t(y) * size_t(W) + size_t(x)) * 4];
            uint8_t* out = frame.At(x, y);
            for (int c = 0; c < 3; ++c)
                out[c] = uint8_t(std::lround(std::clamp(p[3] > 0 ? p[c] / p[3] : 0.0, 0.0, 255.0)));
            out[3] = uint8_t(std::lround(std::clamp(p[3] * 255.0, 0.0, 255.0)));
        }
    }
    return frame;
}

SImage StoredFrame(const SMovie& movie, const SImage& frame)
{
    if (!movie.splitAlpha) return frame;
    // Both halves are written opaque, since the alpha now travels as grey. With a width of 320,
    // pixel (10, 5) keeps its colour there and puts its alpha at (330, 5).
    SImage stored(frame.width * 2, frame.height);
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const uint8_t* p = frame.At(x, y);
            uint8_t* left = stored.At(x, y);
            uint8_t* right = stored.At(x + frame.width, y);
            std::copy(p, p + 3, left);
            left[3] = 255;
            right[0] = right[1] = right[2] = p[3];
            right[3] = 255;
        }
    }
    return stored;
}

} // namespace content
