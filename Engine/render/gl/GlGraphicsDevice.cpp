#include "Engine/render/gl/GlGraphicsDevice.h"

#include "Engine/core/Log.h"
#include "Engine/render/gl/GlShaders.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#include <SDL.h>
#include <algorithm>
#include <cstddef>
#include <cstring>

namespace Xal {

namespace {

// Four full batches of vertices and of indices: a ring turns over every few frames of a
// busy scene, so the driver rarely has to allocate a new store.
constexpr size_t kVertexRingBytes = size_t(4) * 12000 * sizeof(SVertex);
constexpr size_t kIndexRingBytes = size_t(4) * 18000 * sizeof(uint16_t);
// The longest wait for the previous frame: a stuck driver must not freeze the loop.
constexpr GLuint64 kFrameWaitNs = 1000000000;

GLenum ToGl(EBlendFactor factor)
{
    switch (factor) {
    case EBlendFactor::Zero: return GL_ZERO;
    case EBlendFactor::One: return GL_ONE;
    case EBlendFactor::SourceAlpha: return GL_SRC_ALPHA;
    case EBlendFactor::InverseSourceAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case EBlendFactor::InverseDestinationColor: return GL_ONE_MINUS_DST_COLOR;
    }
    return GL_ONE;
}

GLenum ToGl(EStencilFunction function)
{
    switch (function) {
    case EStencilFunction::Never: return GL_NEVER;
    case EStencilFunction::Less: return GL_LESS;
    case EStencilFunction::Always: return GL_ALWAYS;
    }
    return GL_ALWAYS;
}

GLuint Compile(GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
        Info("OpenGL shader does not compile: %s", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

std::unique_ptr<CGlGraphicsDevice> CGlGraphicsDevice::Create(SDL_Window* window, int width, int height, bool vsync)
{
    if (!window) return nullptr;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return nullptr;
    std::unique_ptr<CGlGraphicsDevice> device(new CGlGraphicsDevice());
    device->window = window;
    device->context = context;
    if (SDL_GL_MakeCurrent(window, context) != 0 || !device->CreateObjects()) return nullptr;
    int stencilBits = 0;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE,
                                          &stencilBits);
    if (stencilBits < 2) Info("The OpenGL back buffer has no stencil; the design band does not clip");
    device->Resize(width, height, vsync);
    return device;
}

CGlGraphicsDevice::~CGlGraphicsDevice()
{
    if (!context) return;
    SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(context));
    DeleteReleasedTextures();
    if (lastFrameDone) glDeleteSync(static_cast<GLsync>(lastFrameDone));
    if (whiteTexture) glDeleteTextures(1, &whiteTexture);
    if (sampler) glDeleteSamplers(1, &sampler);
    if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
    if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
    if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
    if (program) glDeleteProgram(program);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
}

bool CGlGraphicsDevice::CreateObjects()
{
    const GLuint vertexShader = Compile(GL_VERTEX_SHADER, GlShaders::kVertex);
    const GLuint fragmentShader = Compile(GL_FRAGMENT_SHADER, GlShaders::kFragment);
    if (!vertexShader || !fragmentShader) {
        if (vertexShader) glDeleteShader(vertexShader);
        if (fragmentShader) glDeleteShader(fragmentShader);
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glLinkProgram(program);
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        Info("OpenGL shader program does not link");
        return false;
    }
    glUseProgram(program);
    transformLocation = glGetUniformLocation(program, "transform");
    glUniform1i(glGetUniformLocation(program, "image"), 0);

    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    const GLsizei stride = sizeof(SVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(SVertex, x)));
    // GL_BGRA as the size reads the little-endian 0xAARRGGBB bytes (B, G, R, A) into r, g, b, a.
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(SVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(SVertex, u)));

    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindSampler(0, sampler);
    SetTextureWrap(false);

    const uint8_t white[4] = {255, 255, 255, 255};
    glActiveTexture(GL_TEXTURE0);
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, white);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    SetBlend(EBlendFactor::SourceAlpha, EBlendFactor::InverseSourceAlpha);
    SetTransform(SMatrix4());
    return glGetError() == GL_NO_ERROR;
}

void CGlGraphicsDevice::Resize(int w, int h, bool vsync)
{
    width = w;
    height = h;
    SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(context));
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    glViewport(0, 0, width, height);
}

void CGlGraphicsDevice::Clear()
{
    DeleteReleasedTextures();
    glStencilMask(0xFF);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(0.0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void CGlGraphicsDevice::ClearStencil(uint8_t value)
{
    glStencilMask(0xFF);
    glClearStencil(value);
    glClear(GL_STENCIL_BUFFER_BIT);
}

void CGlGraphicsDevice::Present()
{
    SDL_GL_SwapWindow(window);
    // At most one frame in flight: the previous frame must be done before this one is
    // handed over. An offscreen surface's swap neither flushes nor waits, and without
    // this the software driver keeps the data of every queued frame (memory grew by the
    // frame); a display driver overlaps one frame with the next as before.
    if (lastFrameDone) {
        glClientWaitSync(static_cast<GLsync>(lastFrameDone), GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitNs);
        glDeleteSync(static_cast<GLsync>(lastFrameDone));
    }
    lastFrameDone = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
}

void CGlGraphicsDevice::SetMode(int kind)
{
    // Lights and materials have no counterpart here: kind 1 draws untextured, kind 2 as
    // sprites. Kind 0's states are the ones the shader and CreateObjects fix.
    if (kind == 1) BindTexture(nullptr);
}

void CGlGraphicsDevice::SetTransform(const SMatrix4& matrix)
{
    glUniformMatrix4fv(transformLocation, 1, GL_FALSE, matrix.m);
}

void CGlGraphicsDevice::SetBlend(EBlendFactor source, EBlendFactor destination)
{
    // The back buffer's alpha is kept at 1, as on a display format without alpha.
    glBlendFuncSeparate(ToGl(source), ToGl(destination), GL_ZERO, GL_ONE);
}

void CGlGraphicsDevice::SetTextureWrap(bool wrap)
{
    const GLint mode = wrap ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, mode);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, mode);
}

void CGlGraphicsDevice::SetStencil(const SStencilState& state)
{
    if (!state.enabled) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glStencilFunc(ToGl(state.function), state.reference, 0xFF);
    glStencilOp(state.failOp == EStencilFailure::Replace ? GL_REPLACE : GL_KEEP, GL_KEEP, GL_KEEP);
}

void CGlGraphicsDevice::BindTexture(CTexture* texture)
{
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0 || texture->Width() > maxTextureSize ||
        texture->Height() > maxTextureSize) {
        glBindTexture(GL_TEXTURE_2D, whiteTexture);
        return;
    }
    Upload(*texture);
    glBindTexture(GL_TEXTURE_2D, texture->device.handle);
}

void CGlGraphicsDevice::Upload(CTexture& texture)
{
    CTexture::SDeviceCopy& copy = texture.device;
    if (copy.handle == 0 || copy.owner.lock() != releaseQueue) {
        // Missing, or made by another device whose handles mean nothing here.
        copy = {};
        glGenTextures(1, &copy.handle);
        copy.owner = releaseQueue;
        glBindTexture(GL_TEXTURE_2D, copy.handle);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    } else if (copy.revision == texture.Revision()) {
        return;
    }
    texture.LoadPixels();
    const size_t needed = size_t(texture.Width()) * size_t(texture.Height()) * 4;
    if (texture.Pixels().size() < needed) return;
    glBindTexture(GL_TEXTURE_2D, copy.handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (copy.width == texture.Width() && copy.height == texture.Height()) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, copy.width, copy.height, GL_BGRA, GL_UNSIGNED_BYTE,
                        texture.Pixels().data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_BGRA, GL_UNSIGNED_BYTE,
                     texture.Pixels().data());
        copy.width = texture.Width();
        copy.height = texture.Height();
    }
    copy.revision = texture.Revision();
    texture.OnUploaded();
}

void CGlGraphicsDevice::DeleteReleasedTextures()
{
    const std::vector<uint32_t> released = releaseQueue->Take();
    if (!released.empty()) glDeleteTextures(GLsizei(released.size()), released.data());
}

size_t CGlGraphicsDevice::RingSpace(uint32_t target, size_t bytes, size_t capacity, size_t& used)
{
    if (used == 0 || used + bytes > capacity) {
        // Orphaned: draws still reading the old store keep it; we write into a new one.
        glBufferData(target, GLsizeiptr(std::max(bytes, capacity)), nullptr, GL_STREAM_DRAW);
        used = 0;
    }
    const size_t at = used;
    // A store made larger than the ring for one big mesh is orphaned again next time.
    used = bytes > capacity ? capacity : used + bytes;
    return at;
}

void CGlGraphicsDevice::DrawIndexed(const SVertex* vertices, int vertexCount, const uint16_t* indices, int indexCount)
{
    if (vertexCount <= 0 || indexCount <= 0) return;
    const size_t vertexBytes = size_t(vertexCount) * sizeof(SVertex);
    const size_t indexBytes = size_t(indexCount) * sizeof(uint16_t);
    // Parts of the ring already written are never written again before the next orphaning,
    // so the writes need not wait for earlier draws.
    constexpr GLbitfield kAccess = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT;
    const size_t vertexAt = RingSpace(GL_ARRAY_BUFFER, vertexBytes, kVertexRingBytes, vertexRingUsed);
    if (void* out = glMapBufferRange(GL_ARRAY_BUFFER, GLintptr(vertexAt), GLsizeiptr(vertexBytes), kAccess)) {
        std::memcpy(out, vertices, vertexBytes);
        glUnmapBuffer(GL_ARRAY_BUFFER);
    }
    const size_t indexAt = RingSpace(GL_ELEMENT_ARRAY_BUFFER, indexBytes, kIndexRingBytes, indexRingUsed);
    if (void* out = glMapBufferRange(GL_ELEMENT_ARRAY_BUFFER, GLintptr(indexAt), GLsizeiptr(indexBytes), kAccess)) {
        std::memcpy(out, indices, indexBytes);
        glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER);
    }
    // The vertex stride divides every batch's size, so the base vertex is exact.
    glDrawRangeElementsBaseVertex(GL_TRIANGLES, 0, GLuint(vertexCount - 1), indexCount, GL_UNSIGNED_SHORT,
                                  reinterpret_cast<const void*>(indexAt), GLint(vertexAt / sizeof(SVertex)));
}

bool CGlGraphicsDevice::ReadPixels(std::vector<uint8_t>& rgba, int& outWidth, int& outHeight)
{
    if (width <= 0 || height <= 0) return false;
    outWidth = width;
    outHeight = height;
    const size_t stride = size_t(width) * 4;
    rgba.resize(stride * size_t(height));
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // OpenGL rows run bottom-up.
    std::vector<uint8_t> row(stride);
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* top = rgba.data() + size_t(y) * stride;
        uint8_t* bottom = rgba.data() + size_t(height - 1 - y) * stride;
        std::memcpy(row.data(), top, stride);
        std::memcpy(top, bottom, stride);
        std::memcpy(bottom, row.data(), stride);
    }
    // The window shows no transparency.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

} // namespace Xal
