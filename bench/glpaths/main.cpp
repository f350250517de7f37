// glpaths: which way of handing 50 000 tiny sprites to OpenGL costs Mesa's llvmpipe the
// least main-thread CPU. Every form draws the same squares of one texture (2x2 pixels unless
// --side), alpha-blended, at new positions every frame, into a 1024x768 offscreen window; the
// forms run in turn, round after round, so that the machine's load falls on all of them.
// One JSON line per form: main-thread CPU per sprite (the form's GL calls, then the swap
// and glFinish), frames per second, ratios to the first form, and how far its check frame
// is from the first form's.
//
//   SDL_VIDEODRIVER=offscreen build/bin/glpaths [--count 50000] [--side 2] [--frames 40]
//       [--warmup 5] [--rounds 5] [--forms a_ring_map_u16_3000,d_instanced,...] [--tolerance 2]
#include "bench/glpaths/Check.h"
#include "bench/glpaths/Forms.h"

#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sstream>

namespace {

using namespace glpaths;

// Every field but checkFrame has a flag, and a flag not given leaves its default. checkFrame is
// the scene frame that both checks draw; the timed frames are numbered from the one after it.
struct SOptions {
    int count = 50000;
    int side = 2;
    int frames = 40;
    int warmup = 5;
    int rounds = 5;
    int tolerance = 2;
    int checkFrame = 7;
    std::vector<std::string> forms;
};

// Reads flag and value pairs. A repeated flag keeps its last value, but repeated --forms lists add
// up. False makes main print the usage and exit with 2. std::atoi turns text that is not a number
// into 0, which the range test at the end refuses for count, side, frames and rounds.
bool Parse(int argc, char** argv, SOptions& options)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        const char* value = argv[i + 1];
        if (arg == "--count") options.count = std::atoi(value);
        else if (arg == "--side") options.side = std::atoi(value);
        else if (arg == "--frames") options.frames = std::atoi(value);
        else if (arg == "--warmup") options.warmup = std::atoi(value);
        else if (arg == "--rounds") options.rounds = std::atoi(value);
        else if (arg == "--tolerance") options.tolerance = std::atoi(value);
        else if (arg == "--forms") {
            std::stringstream in(value);
            for (std::string name; std::getline(in, name, ',');)
                if (!name.empty()) options.forms.push_back(name);
        } else return false;
    }
    // argc includes the program's name, so whole pairs make it odd: "--count 100" gives 3. The
    // loop stops short of a last flag without a value, and this test catches it.
    if (argc % 2 == 0) return false;
    // No names at all, or only commas, selects every form in the table's order.
    if (options.forms.empty())
        for (const SFormInfo& info : AllForms()) options.forms.push_back(info.name);
    return options.count > 0 && options.side >= 1 && options.side <= kTextureSide && options.frames > 0 &&
           options.rounds > 0 && options.warmup >= 0;
}

// CPU seconds of the calling thread alone: its sleep and the work of the driver's other threads
// are not in it. Only the difference of two readings means anything.
double ThreadCpu()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Unlike ThreadCpu this also counts waiting, and a change of the system's date does not move it.
double Wall()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Takes a copy because nth_element reorders its input. An even number of values gives the upper
// middle one: 1, 2, 3, 4 gives 3. No values give 0.
double Median(std::vector<double> values)
{
    if (values.empty()) return 0.0;
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// Null means the name is unknown. Print uses the result untested, which holds because main makes a
// run only for a name found here.
const SFormInfo* Info(const std::string& name)
{
    for (const SFormInfo& info : AllForms())
        if (info.name == name) return &info;
    return nullptr;
}

// One form's results over all rounds. The five timing vectors grow together, one entry per timed
// frame, so an index means the same frame in each; Print relies on this when it adds them.
struct SRun {
    std::string name;
    std::unique_ptr<IForm> form;
    // Seconds per frame: main-thread CPU in Build, in Submit, in the swap and glFinish;
    // wall time of the swap and glFinish, and of the whole frame.
    std::vector<double> build, submit, finishCpu, finishWall, frameWall;
    std::vector<double> roundCpu; // the median main-thread CPU of each round
    SPixelDiff diff;
    // The first error found stays; later ones do not replace it.
    GLenum error = GL_NO_ERROR;
};

// Must run before the swap, which leaves the back buffer's contents undefined. The vector is
// resized to 4 bytes per pixel with no padding between rows.
void ReadFrame(std::vector<uint8_t>& rgba)
{
    rgba.resize(size_t(kWidth) * kHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

void Clear()
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Needs a current context. The texture, sampler, blending and viewport are set up once here,
// before the first form is made.
SShared MakeShared()
{
    SShared shared;
    const std::vector<uint32_t> pixels = MakeTexturePixels();
    glActiveTexture(GL_TEXTURE0);
    glGenTextures(1, &shared.texture);
    glBindTexture(GL_TEXTURE_2D, shared.texture);
    // Only level 0 is uploaded, so the cap keeps the texture complete without further mipmap
    // levels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // GL_BGRA with unsigned bytes means blue comes first in memory, which on a little-endian
    // machine is a uint32_t of the form 0xAARRGGBB.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kTextureSide, kTextureSide, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
    glGenSamplers(1, &shared.sampler);
    glSamplerParameteri(shared.sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(shared.sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(shared.sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(shared.sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A bound sampler overrides the texture's own filter and wrap settings on unit 0.
    glBindSampler(0, shared.sampler);
    // The device's states: blending on, the back buffer's alpha kept at 1.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Colour mixes by the source's alpha: 200 at alpha 0.5 over 100 gives 150. Alpha is 0 times
    // the source plus 1 times the target, so the 1 written by Clear survives every sprite.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glViewport(0, 0, kWidth, kHeight);
    return shared;
}

// Returns the lit pixels of the first form's frame; keeps each run's worst difference.
int Check(std::vector<SRun>& runs, CScene& scene, SDL_Window* window, const SOptions& options)
{
    // The front run is drawn first and fills first, which the later runs are compared with. The
    // list must not be empty; main sees to that.
    std::vector<uint8_t> first, frame;
    for (SRun& run : runs) {
        scene.Update(options.checkFrame);
        run.form->Build(scene);
        Clear();
        run.form->Submit();
        glFinish();
        const bool base = &run == &runs.front();
        ReadFrame(base ? first : frame);
        if (run.error == GL_NO_ERROR) run.error = glGetError();
        if (!base) {
            const SPixelDiff diff = Compare(first, frame, options.tolerance);
            // main calls Check twice, so the maximum keeps the worse result of the two.
            run.diff.pixels = std::max(run.diff.pixels, diff.pixels);
            run.diff.touched = std::max(run.diff.touched, diff.touched);
            run.diff.maxDiff = std::max(run.diff.maxDiff, diff.maxDiff);
        }
        SDL_GL_SwapWindow(window);
    }
    return LitPixels(first);
}

void Print(const SRun& run, const SRun& base, int count, int side, int glVersion, int lit)
{
    // Turns seconds per frame into nanoseconds per sprite: with 50000 sprites the factor is 20000,
    // so 0.005 s becomes 100 ns.
    const double perSprite = 1e9 / count;
    // Adds the two parts frame by frame and then takes the median. A median of sums can differ
    // from the sum of medians, so the printed submit and finish figures need not add up to this
    // one.
    auto cpu = [&](const SRun& r) {
        std::vector<double> sums(r.submit.size());
        for (size_t i = 0; i < sums.size(); ++i) sums[i] = r.submit[i] + r.finishCpu[i];
        return Median(sums) * perSprite;
    };
    const double mine = cpu(run), theirs = cpu(base);
    std::vector<double> totals(run.submit.size());
    for (size_t i = 0; i < totals.size(); ++i) totals[i] = run.build[i] + run.submit[i] + run.finishCpu[i];
    const double total = Median(totals) * perSprite;
    const double fps = 1.0 / Median(run.frameWall), baseFps = 1.0 / Median(base.frameWall);
    const SFormInfo* info = Info(run.name);
    std::string rounds;
    // Adding 0.5 before the cut to int rounds to the nearest: 99.6 prints as 100.
    for (double r : run.roundCpu) rounds += (rounds.empty() ? "" : ",") + std::to_string(int(r * perSprite + 0.5));
    std::printf("{\"form\":\"%s\",\"needs_gl\":\"%d.%d\",\"context_gl\":\"%d.%d\",\"n\":%d,\"side\":%d,\"frames\":%zu,"
                "\"draw_calls\":%d,\"cpu_ns_per_sprite\":%.1f,\"submit_ns_per_sprite\":%.1f,"
                "\"finish_cpu_ns_per_sprite\":%.1f,\"build_ns_per_sprite\":%.1f,\"total_ns_per_sprite\":%.1f,"
                "\"finish_wall_ms\":%.2f,"
                "\"fps\":%.1f,\"ratio_to_a\":%.3f,\"fps_ratio_to_a\":%.3f,\"round_cpu_ns\":[%s],"
                "\"diff_pixels\":%d,\"touched_pixels\":%d,\"max_diff\":%d,\"lit_pixels_a\":%d,\"gl_error\":%u}\n",
                run.name.c_str(), info->glVersion / 10, info->glVersion % 10, glVersion / 10, glVersion % 10, count,
                side, run.submit.size(), run.form->DrawCalls(), mine, Median(run.submit) * perSprite,
                Median(run.finishCpu) * perSprite, Median(run.build) * perSprite, total, Median(run.finishWall) * 1e3,
                fps, mine / theirs, fps / baseFps, rounds.c_str(), run.diff.pixels, run.diff.touched, run.diff.maxDiff,
                lit, unsigned(run.error));
}

} // namespace

int main(int argc, char** argv)
{
    SOptions options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: glpaths [--count N] [--side PIXELS] [--frames N] [--warmup N] [--rounds N] "
                             "[--forms a,b,...] [--tolerance CHANNEL]\n");
        return 2;
    }
    // Must come before SDL_Init, which picks the video driver. A driver already set by the user is
    // kept.
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "glpaths: no display (%s)\n", SDL_GetError());
        return 2;
    }
    // The engine's context: it asks for 3.3 core; Mesa may hand out a later core version.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow("glpaths", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    // Null covers both a failed window and a failed context, so one test is enough.
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "glpaths: no OpenGL 3.3 core context (%s)\n", SDL_GetError());
        return 2;
    }
    // Without this the swap could wait for the display's refresh and cap the frame rate.
    SDL_GL_SetSwapInterval(0);
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // The same form as SFormInfo's glVersion: 4.5 becomes 45, so versions compare as plain
    // integers.
    const int glVersion = major * 10 + minor;
    const char* threads = std::getenv("LP_NUM_THREADS");
    double load[3] = {};
    if (FILE* file = std::fopen("/proc/loadavg", "r")) {
        // A line that cannot be read in full shows as -1 in the first place; a missing file leaves
        // three zeros.
        if (std::fscanf(file, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3) load[0] = -1.0;
        std::fclose(file);
    }
    std::printf("{\"renderer\":\"%s\",\"version\":\"%s\",\"lp_num_threads\":\"%s\",\"load\":[%.2f,%.2f,%.2f]}\n",
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                reinterpret_cast<const char*>(glGetString(GL_VERSION)), threads ? threads : "default", load[0],
                load[1], load[2]);

    const SShared shared = MakeShared();
    CScene scene(options.count, options.side);
    std::vector<SRun> runs;
    for (const std::string& name : options.forms) {
        const SFormInfo* info = Info(name);
        if (!info) {
            std::fprintf(stderr, "glpaths: unknown form %s\n", name.c_str());
            return 2;
        }
        // A form too new for this context is reported and left out, while an unknown name ends the
        // program.
        if (info->glVersion > glVersion) {
            std::printf("{\"form\":\"%s\",\"skipped\":\"needs OpenGL %d.%d\"}\n", name.c_str(), info->glVersion / 10,
                        info->glVersion % 10);
            continue;
        }
        SRun run;
        run.name = name;
        run.form = MakeForm(name, shared, options.count);
        if (!run.form) {
            std::fprintf(stderr, "glpaths: form %s cannot be made\n", name.c_str());
            return 2;
        }
        runs.push_back(std::move(run));
    }
    // Check and Print both use the front run, so an empty list must stop here.
    if (runs.empty()) return 2;

    // The check, before and after the timed frames (when rings stand elsewhere): every form
    // draws the same frame, compared with the first form's.
    int lit = Check(runs, scene, window, options);
    // Counts on through warm-up, forms and rounds, so no two frames of the timed loop share a
    // number.
    int frameNumber = options.checkFrame + 1;
    for (int round = 0; round < options.rounds; ++round) {
        for (SRun& run : runs) {
            std::vector<double> cpu;
            // The warm-up is repeated at each form's turn in each round: 5 and 40 draw 45 frames
            // and record the last 40.
            for (int i = 0; i < options.warmup + options.frames; ++i) {
                // Stands before the first clock reading, so moving the sprites is charged to no
                // form.
                scene.Update(frameNumber++);
                const double c0 = ThreadCpu(), w0 = Wall();
                run.form->Build(scene);
                const double c1 = ThreadCpu();
                Clear();
                run.form->Submit();
                const double c2 = ThreadCpu(), w2 = Wall();
                SDL_GL_SwapWindow(window);
                // Waits until the drawing is complete, so that no work is left over for the next
                // frame or the next form.
                glFinish();
                const double c3 = ThreadCpu(), w3 = Wall();
                if (i < options.warmup) continue;
                run.build.push_back(c1 - c0);
                run.submit.push_back(c2 - c1);
                run.finishCpu.push_back(c3 - c2);
                run.finishWall.push_back(w3 - w2);
                run.frameWall.push_back(w3 - w0);
                // From c1 to c3: the clear, the submission, the swap and the finish, but not
                // Build.
                cpu.push_back(c3 - c1);
            }
            run.roundCpu.push_back(Median(cpu));
            if (run.error == GL_NO_ERROR) run.error = glGetError();
        }
    }
    // Run for the differences it stores in the runs; the lit count printed is the first check's.
    Check(runs, scene, window, options);
    for (const SRun& run : runs) Print(run, runs.front(), options.count, options.side, glVersion, lit);

    // The forms go while the context still exists, as any GL object they release needs it.
    runs.clear();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
