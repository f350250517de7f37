#pragma once

#include "Engine/core/Types.h"
#include "Engine/render/DrawQueue.h"
#include "Engine/render/GraphicsDevice.h"
#include "Engine/render/Matrix.h"
#include "Engine/render/Mesh.h"
#include "Engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct SDL_Window;

namespace Xal {

// Draws every frame as textured, coloured triangles. Scene objects hand meshes in
// logical coordinates to DrawMesh; meshes that share texture, blend and wrap are copied
// into one batch (see CDrawQueue: a mesh may join an earlier batch of its kind when nothing
// drawn in between overlaps it). The batches are drawn, in order, when a stencil or mode
// change, a full queue or the end of the frame asks for it, or before a texture they use
// changes or goes.
class CRender {
public:
    // One batch holds 3000 sprites: 12000 vertices (288000 bytes) and 18000 indices.
    static constexpr int kBatchVertices = CDrawQueue::kVertices;
    static constexpr int kBatchIndices = CDrawQueue::kIndices;
    static constexpr int kBatchQuads = kBatchVertices / 4;
    // Blend kinds: 3 normal (source alpha over), 0 additive, 1 screen-like.
    static constexpr int kBlendNormal = 3;
    static constexpr int kBlendAdditive = 0;
    static constexpr int kBlendScreen = 1;
    // Largest video frame or pixel upload side.
    static constexpr int kMaxTextureSide = 8192;

    CRender();
    virtual ~CRender();
    CRender(const CRender&) = delete;
    CRender& operator=(const CRender&) = delete;

    // Sets the states of kind 0 (sprites), 1 (lit untextured geometry) or 2 (white
    // material), flushing first; the current kind is ignored.
    virtual void SetMode(int kind);
    // Draws what the batches hold. relock is kept for callers that mean "the frame goes
    // on"; the batches live in memory and are always writable.
    virtual void Flush(bool relock);

    // Makes (or resizes) the OpenGL device on window for a back buffer of the given
    // pixels. False, with no device, when no OpenGL 3.3 context can be made.
    bool InitDevice(SDL_Window* window, int pixelWidth, int pixelHeight, bool vsync);
    // The same with a device made elsewhere (the null device of headless runs and tests).
    bool InitDevice(std::shared_ptr<IGraphicsDevice> device, int pixelWidth, int pixelHeight, bool vsync = false);
    // An OpenGL context is never lost while the program runs: nothing to recover.
    void CheckDevice() {}
    bool HasDevice() const { return device != nullptr; }
    IGraphicsDevice* Device() const { return device.get(); }

    void BeginFrame();
    void EndFrame();

    void DrawMesh(CTexture* texture, const SMesh& mesh);
    // Sprite quads, four vertices each in the corner order of kQuadIndices, joined to the
    // batch as if each were a one-quad mesh, over as many batches as they need.
    void DrawQuads(CTexture* texture, std::span<const SVertex> vertices);
    // Lets a caller write quads straight into the batch: room for up to wanted quads of
    // texture with the blend and wrap in force (at least one when there is a device; room
    // says how many), whose vertices start at the returned pointer. CommitQuads(n) keeps
    // the first n of them. Null with room 0 without a device.
    SVertex* ReserveQuads(CTexture* texture, int wanted, int& room);
    void CommitQuads(int quads);
    // Blend and wrap apply to what is drawn from now on; unknown blend kinds are recorded
    // and draw with the kind before them.
    void SetBlendMode(int kind);
    int BlendMode() const { return blendMode; }
    void SetTextureWrap(bool on);
    bool TextureWrap() const { return wrap; }
    int Mode() const { return mode; }
    // Stencil changes flush first, so geometry already in the batch keeps the stencil
    // it was drawn for.
    void ClearStencil(uint8_t value);
    void SetStencil(const SStencilState& state);

    // The design band: writes 2 into the stencil under quad (rebuilt as a rectangle of
    // width x height logical units centred on the origin) and from then on lets drawing
    // through only where 1 < stored value. EndDesignBand turns the stencil test off.
    void BeginDesignBand(SMesh& quad, float width, float height);
    void EndDesignBand();

    // A quad of 2 x width around the segment between two logical points, untextured.
    void DrawLine(const Vector& from, const Vector& to, float width, Color color);

    // Copies R, G, B(, A) pixels (bytesPerPixel 3 or 4) into target as B, G, R, A,
    // making the texture when target is empty or of another size.
    void CreateTextureFromPixels(std::span<const uint8_t> pixels, int bytesPerPixel, int width, int height,
                                 std::unique_ptr<CTexture>& target);
    // RGB frames whose right half carries the alpha of the left half in its red channel:
    // target becomes width / 2 x height.
    void CreateTextureFromSplitAlpha(std::span<const uint8_t> pixels, int width, int height,
                                     std::unique_ptr<CTexture>& target);
    std::vector<uint8_t> ReadAlphaMask(const CTexture* texture, const SRect& rect) const
    {
        return Xal::ReadAlphaMask(texture, rect);
    }

    // A logical point (x, y) goes into a vertex as (x, FlipY() - y, 0).
    float FlipY() const { return screenRef.y; }
    // world x view x projection: vertex position -> clip space.
    SMatrix4 Transform() const { return translation * scaling * projection; }

    // The frame being drawn (before it is presented), top row first, RGBA.
    bool ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height);
    // The next EndFrame writes the finished frame to pngPath before presenting it.
    void RequestScreenshot(const std::string& pngPath) { pendingScreenshot = pngPath; }
    bool LastScreenshotSaved() const { return lastScreenshotSaved; }

    // Counts of the last finished frame, and of the frame being drawn.
    int DrawCallsLastFrame() const { return drawCallsLastFrame; }
    int TrianglesLastFrame() const { return trianglesLastFrame; }
    int DrawCallsThisFrame() const { return drawCalls; }
    int TrianglesThisFrame() const { return triangles; }

    // The logical screen the transforms map onto the back buffer.
    Vector designSize{1024, 768, 0};

private:
    void Attach(int pixelWidth, int pixelHeight, bool vsync);
    void ApplyModeStates(int kind);
    void ApplyBlend(int kind);
    // Drops what the batches hold, undrawn (a new frame or device).
    void ResetBatch();
    // Texture, blend and wrap of one batch on the device; a texture that is bound already
    // is bound again only when its pixels or its device copy changed.
    void ApplyKey(const SDrawKey& key);
    void UseMode0();
    // The texture holds draws of this renderer until they are drawn (see CTexture).
    void Track(CTexture* texture);
    void Untrack();
    SDrawKey KeyFor(CTexture* texture) const
    {
        return {texture, drawBlend, wrap, drawBlend == kBlendNormal || drawBlend == kBlendAdditive};
    }

    std::shared_ptr<IGraphicsDevice> device;
    CDrawQueue queue;
    std::vector<CTexture*> tracked;
    SDrawKey reservedKey;
    Vector screenRef;
    SMatrix4 scaling, projection, translation;
    int mode = -1;
    int blendMode = kBlendNormal;
    int drawBlend = kBlendNormal; // the last known kind asked for
    bool wrap = false;
    // What the device has: bindValid is false after a mode change or a new device, which
    // may bind a texture of their own.
    int appliedBlend = -1;
    bool appliedWrap = false;
    bool bindValid = false;
    CTexture* boundTexture = nullptr;
    uint32_t boundHandle = 0;
    uint64_t boundRevision = 0;
    SStencilState stencil;

    int drawCalls = 0;
    int triangles = 0;
    int drawCallsLastFrame = 0;
    int trianglesLastFrame = 0;
    std::string pendingScreenshot;
    bool lastScreenshotSaved = false;
    bool reportedBadMesh = false;
};

} // namespace Xal
