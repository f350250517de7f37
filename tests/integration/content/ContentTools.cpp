/*
 * Gives the content tests their plumbing: running a tool through the shell, a scratch folder, and
 * reading and writing files. A test creates a CScratch, writes its input there, hands paths from
 * Path to RunTool and reads the result back with ReadFile or ReadPng. ReadPng goes through the
 * engine's decoder while WritePng calls libpng directly, so fixtures do not depend on engine code.
 */
#include "tests/integration/content/ContentTools.h"

#include "Engine/render/image/PngDecoder.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <png.h>
#include <unistd.h>

namespace content_test {

namespace {

std::filesystem::path FreshFolder()
{
    static int counter = 0;
    // The process id keeps test programs running side by side apart, and the counter separates
    // several scratch folders within one process.
    const auto root = std::filesystem::temp_directory_path() /
                      ("xal_content_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
    // Process ids are reused, so a folder left by an earlier run may have this name.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    return root;
}

std::string Quote(const std::string& s)
{
    std::string out = "'";
    for (char c : s) {
        // Within single quotes the shell takes everything literally but the quote itself, so the
        // string is closed, an escaped quote added and the string reopened: it's becomes
        // 'it'\''s'.
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

} // namespace

SRun RunTool(const std::string& tool, const std::vector<std::string>& args)
{
    std::string command = Quote(std::string(XAL_BIN_DIR) + "/" + tool);
    for (const auto& a : args) command.append(" ").append(Quote(a)); // " " + a temporary trips GCC 12's -Wrestrict
    command += " 2>&1";
    SRun run;
    FILE* pipe = popen(command.c_str(), "r");
    // exitCode keeps its initial -1, which no exited tool can return.
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    // The output is read to its end first, so the tool is not cut off while writing; pclose then
    // waits for it and gives its status.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// m_resources is built from m_files and m_files from m_root, so the declaration order in the class
// must stay as it is.
CScratch::CScratch() : m_root(FreshFolder()), m_files(m_root.string() + "/", nullptr), m_resources(m_files, nullptr) {}

CScratch::~CScratch()
{
    // With an error code remove_all reports failure instead of throwing, which in a destructor
    // would end the program.
    std::error_code ec;
    std::filesystem::remove_all(m_root, ec);
}

std::string CScratch::Path(const std::string& relative) const { return (m_root / relative).string(); }

void CScratch::Write(const std::string& relative, const std::string& bytes) const
{
    const auto path = m_root / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

SPng ReadPng(const std::string& path)
{
    const std::string bytes = ReadFile(path);
    SPng png;
    png.result = Xal::DecodePng({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, png.image);
    return png;
}

void WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, bool rgb)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here with a non-zero value, which leads straight to
    // the cleanup.
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                     rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<uint8_t> row(size_t(width) * 4);
        for (int y = 0; y < height; ++y) {
            const uint8_t* src = rgba.data() + size_t(y) * size_t(width) * 4;
            if (rgb) {
                // Drops alpha by packing pixel x from offset 4x to offset 3x.
                for (int x = 0; x < width; ++x)
                    for (int c = 0; c < 3; ++c) row[size_t(x) * 3 + size_t(c)] = src[x * 4 + c];
                png_write_row(png, row.data());
            } else {
                png_write_row(png, const_cast<png_bytep>(src));
            }
        }
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

// XAL_TEST_FIXTURES must name a folder directly below the root, without a trailing slash, or
// parent_path would return that folder itself.
std::string SourceDir() { return std::filesystem::path(XAL_TEST_FIXTURES).parent_path().string(); }

} // namespace content_test
