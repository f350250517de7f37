/*
 * Builds shader programs and streams per-frame data into one GL buffer. A persistent stream needs
 * BeginFrame, its writes, the draws that read them and EndFrame in that order, since the fence
 * must follow those draws. Ring modes ignore both frame calls and start a new store when the
 * current one has no room.
 */
#include "bench/glpaths/GlKit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace glpaths {

namespace {

GLuint Compile(GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
        std::fprintf(stderr, "glpaths: shader does not compile: %s\n", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GLuint MakeProgram(const char* vertex, const char* geometry, const char* fragment)
{
    const GLuint shaders[3] = {Compile(GL_VERTEX_SHADER, vertex),
                               geometry ? Compile(GL_GEOMETRY_SHADER, geometry) : 0,
                               Compile(GL_FRAGMENT_SHADER, fragment)};
    // A zero in the geometry slot is a failure only when a geometry source was given.
    const bool compiled = shaders[0] && shaders[2] && (!geometry || shaders[1]);
    const GLuint program = compiled ? glCreateProgram() : 0;
    for (GLuint shader : shaders) {
        if (!shader) continue;
        if (program) glAttachShader(program, shader);
        // An attached shader is only marked for deletion and lives until the program lets it go;
        // after a failed compile this frees the ones that did succeed.
        glDeleteShader(shader);
    }
    if (!program) return 0;
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof(log) - 1, nullptr, log);
        std::fprintf(stderr, "glpaths: program does not link: %s\n", log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

CStream::CStream(GLenum target, size_t capacity, EUpload mode) : target(target), capacity(capacity), mode(mode)
{
    glGenBuffers(1, &buffer);
    glBindBuffer(target, buffer);
    // Ring modes get no store here: used is 0, so the first Write allocates it.
    if (mode == EUpload::Persistent) {
        constexpr GLbitfield kFlags = GL_MAP_WRITE_BIT | GL_MAP_PERSISTENT_BIT | GL_MAP_COHERENT_BIT;
        glBufferStorage(target, GLsizeiptr(capacity * 3), nullptr, kFlags);
        mapped = static_cast<uint8_t*>(glMapBufferRange(target, 0, GLsizeiptr(capacity * 3), kFlags));
    }
}

CStream::~CStream()
{
    for (GLsync fence : fences)
        if (fence) glDeleteSync(fence);
    if (mapped) {
        glBindBuffer(target, buffer);
        glUnmapBuffer(target);
    }
    glDeleteBuffers(1, &buffer);
}

void CStream::BeginFrame()
{
    if (mode != EUpload::Persistent) return;
    // Thirds are taken in the order 1, 2, 0, so a third comes round again after two other frames.
    third = (third + 1) % 3;
    used = 0;
    if (GLsync fence = fences[third]) {
        // Waits at most one second (the timeout is in nanoseconds); the flush bit sends the fence
        // to the device, without which the wait might never see it signalled.
        glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000);
        glDeleteSync(fence);
        fences[third] = nullptr;
    }
}

void CStream::EndFrame()
{
    if (mode == EUpload::Persistent) fences[third] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

size_t CStream::Write(const void* data, size_t bytes)
{
    if (mode == EUpload::Persistent) {
        // Sized by the caller for a whole frame: a longer frame is a bug in the form.
        const size_t at = third * capacity + used;
        // Data that does not fit, or a store that was not mapped, is not copied, yet the offset is
        // still returned.
        if (used + bytes > capacity || !mapped) return at;
        std::memcpy(mapped + at, data, bytes);
        used += bytes;
        return at;
    }
    glBindBuffer(target, buffer);
    // With capacity 100 and 80 used, a write of 30 starts a new store at offset 0, while one of 20
    // goes in at 80.
    if (used == 0 || used + bytes > capacity) {
        // Draws still reading the old store keep it; we write into a new one.
        glBufferData(target, GLsizeiptr(std::max(bytes, capacity)), nullptr, GL_STREAM_DRAW);
        used = 0;
    }
    const size_t at = used;
    // Capping at capacity makes the next non-empty write orphan an oversized store, bringing it
    // back to the usual size.
    used = bytes > capacity ? capacity : used + bytes;
    if (mode == EUpload::SubData) {
        glBufferSubData(target, GLintptr(at), GLsizeiptr(bytes), data);
        return at;
    }
    // Offsets only grow within a store, so no earlier draw reads this range and the driver need
    // not wait for the device.
    constexpr GLbitfield kAccess = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT;
    if (void* out = glMapBufferRange(target, GLintptr(at), GLsizeiptr(bytes), kAccess)) {
        std::memcpy(out, data, bytes);
        glUnmapBuffer(target);
    }
    return at;
}

} // namespace glpaths
