#pragma once
// Small OpenGL helpers the forms share: programs from sources and streamed buffers.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <cstddef>
#include <cstdint>

namespace glpaths {

// A linked program from a vertex, an optional geometry and a fragment source; 0 (and a
// message on stderr) when one does not compile or link.
GLuint MakeProgram(const char* vertex, const char* geometry, const char* fragment);

enum class EUpload {
    RingMap,    // the device's way: orphan when full, map unsynchronised, copy
    SubData,    // orphan when full, glBufferSubData
    Persistent, // one persistently mapped store of three frames, fenced (GL 4.4)
};

// A buffer that takes each frame's data. Ring modes orphan the store when the rest is too
// short (a store made larger for a bigger write is orphaned the next time, as in the
// device); Persistent writes frame after frame into thirds of one mapped store.
class CStream {
public:
    CStream(GLenum target, size_t capacity, EUpload mode);
    ~CStream();
    CStream(const CStream&) = delete;
    CStream& operator=(const CStream&) = delete;

    GLuint Buffer() const { return buffer; }
    // Waits for the third about to be reused (Persistent only).
    void BeginFrame();
    // Fences the frame's third (Persistent only).
    void EndFrame();
    // The next Write starts a new store at offset 0 (ring modes): for readers that cannot
    // be given an offset, such as a buffer texture in OpenGL 3.3.
    void Restart() { used = 0; }
    // Copies bytes in and returns the offset they are at in the buffer.
    size_t Write(const void* data, size_t bytes);

private:
    GLenum target;
    size_t capacity;
    EUpload mode;
    GLuint buffer = 0;
    size_t used = 0;
    uint8_t* mapped = nullptr;
    int third = 0;
    GLsync fences[3] = {};
};

} // namespace glpaths
