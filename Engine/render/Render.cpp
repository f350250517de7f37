/*
 * Queues meshes and quads in draw order and turns them into device draw calls as late as possible.
 * Geometry enters the queue under a key holding its texture, blend and wrap, and Flush replays the
 * batches, sending the device only the key parts that differ from what it last got. Mode and
 * stencil are not in the key, so changing either flushes first. Textures with queued geometry are
 * marked with this renderer until the queue is drawn or dropped. A device must be attached before
 * anything is drawn; without one, draws are ignored and settings are only recorded.
 */
#include "Engine/render/Render.h"

#include "Engine/core/Log.h"
#include "Engine/core/ScreenMetrics.h"
#include "Engine/render/PngWriter.h"
#include "Engine/render/gl/GlGraphicsDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Xal {

CRender::CRender() = default;

// Marked textures hold a raw pointer to this renderer, so the marks must go before it does.
CRender::~CRender() { ResetBatch(); }

// Keeps the device when it already serves this window. Otherwise the old one is released before
// the new one is made, so a failure returns false and leaves no device at all.
bool CRender::InitDevice(SDL_Window* window, int pixelWidth, int pixelHeight, bool vsync)
{
    auto* current = dynamic_cast<CGlGraphicsDevice*>(device.get());
    if (!current || current->Window() != window) {
        ResetBatch();
        device.reset();
        std::unique_ptr<CGlGraphicsDevice> made = CGlGraphicsDevice::Create(window, pixelWidth, pixelHeight, vsync);
        if (!made) return false;
        device = std::move(made);
    }
    Attach(pixelWidth, pixelHeight, vsync);
    return true;
}

bool CRender::InitDevice(std::shared_ptr<IGraphicsDevice> given, int pixelWidth, int pixelHeight, bool vsync)
{
    ResetBatch();
    device = std::move(given);
    if (!device) return false;
    Attach(pixelWidth, pixelHeight, vsync);
    return true;
}

void CRender::Attach(int pixelWidth, int pixelHeight, bool vsync)
{
    device->Resize(pixelWidth, pixelHeight, vsync);
    ResetBatch();
    // Forces the next ApplyKey to bind, even if the texture pointer equals the one bound before.
    bindValid = false;

    SScreenMetrics fit;
    const Vector physical{float(pixelWidth), float(pixelHeight), 0.0f};
    FitDisplay(fit, designSize, physical);
    const float s = fit.scale.y;
    // With a design height of 768 and a fit offset of 100, this gives 768 - 50 = 718, and the
    // world transform shifts by -718.
    screenRef = {0.0f, designSize.y - fit.offset.y / 2, 0.0f};
    // The world transform undoes flipY exactly, so logical (0, 0) sits at the window
    // centre in every fit (for the usual height fit this is a shift by the design height).
    translation = SMatrix4::Translation(0.0f, -screenRef.y, 0.0f);
    scaling = SMatrix4::Scaling(s, s, 1.0f);
    projection = SMatrix4::OrthographicLH(physical.x, physical.y, 0.0f, 1.0f);

    // The next flush sets every sprite state on the new device.
    mode = -1;
    // SetStencil skips a state equal to the recorded one, so a new device would never get it
    // unless it is sent here.
    device->SetStencil(stencil);
}

// Drops queued geometry without drawing it; use Flush where it must still appear.
void CRender::ResetBatch()
{
    Untrack();
    queue.Clear();
}

void CRender::Untrack()
{
    for (CTexture* texture : tracked)
        if (texture->pendingDraws == this) texture->pendingDraws = nullptr;
    tracked.clear();
}

void CRender::BeginFrame()
{
    ResetBatch();
    drawCalls = 0;
    triangles = 0;
    if (!device) return;
    device->Clear();
}

// The order matters: the flush completes both the counts and the picture, and the screenshot is
// read before Present, after which the back buffer's content can't be relied on. A screenshot
// request is cleared even when saving fails, so it is tried once.
void CRender::EndFrame()
{
    Flush(false);
    drawCallsLastFrame = drawCalls;
    trianglesLastFrame = triangles;
    if (!pendingScreenshot.empty()) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        lastScreenshotSaved = ReadFrame(rgba, w, h) && WritePng(pendingScreenshot, rgba.data(), w, h);
        pendingScreenshot.clear();
    }
    if (device) device->Present();
}

bool CRender::ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height)
{
    return device && device->ReadPixels(rgba, width, height);
}

void CRender::Flush(bool /*relock*/)
{
    if (queue.Empty() || !device) {
        ResetBatch();
        return;
    }
    // Marks go first: an upload below may replace a texture's pixels (an image that no
    // longer decodes), which must not flush again.
    Untrack();
    // Queued geometry is drawn in mode 0 whichever mode was set when it was queued, and the
    // renderer stays in mode 0 afterwards.
    UseMode0();
    for (int i = 0; i < queue.BatchCount(); ++i) {
        const CDrawQueue::SBatchView batch = queue.Batch(i);
        ApplyKey(batch.key);
        // The view lasts only until the next Batch call, so each batch is drawn before the next is
        // gathered.
        device->DrawIndexed(batch.vertices, batch.vertexCount, batch.indices, batch.indexCount);
        drawCalls += 1;
        triangles += batch.indexCount / 3;
    }
    queue.Clear();
}

// Flush can't call SetMode(0) instead: SetMode flushes, and with the queue still full the two
// would call each other without end.
void CRender::UseMode0()
{
    if (mode == 0) return;
    mode = 0;
    ApplyModeStates(0);
}

void CRender::SetMode(int kind)
{
    if (kind == mode) return;
    Flush(true);
    mode = kind;
    ApplyModeStates(kind);
}

void CRender::ApplyModeStates(int kind)
{
    if (!device) return;
    device->SetMode(kind);
    bindValid = false;
    if (kind == 0 || kind == 1) {
        device->SetTransform(Transform());
        // The blend factors and the wrap mode follow what was last asked for, so that a
        // mode change never leaves them out of step with drawBlend and wrap.
        ApplyBlend(drawBlend);
        appliedBlend = drawBlend;
        device->SetTextureWrap(wrap);
        appliedWrap = wrap;
    }
}

void CRender::ApplyBlend(int kind)
{
    switch (kind) {
    case kBlendNormal: device->SetBlend(EBlendFactor::SourceAlpha, EBlendFactor::InverseSourceAlpha); break;
    case kBlendAdditive: device->SetBlend(EBlendFactor::SourceAlpha, EBlendFactor::One); break;
    // Gives source * (1 - destination) + destination: 0.5 over 0.5 becomes 0.75, and the sum never
    // passes 1.
    case kBlendScreen: device->SetBlend(EBlendFactor::InverseDestinationColor, EBlendFactor::One); break;
    default: break; // other kinds are only recorded
    }
}

void CRender::ApplyKey(const SDrawKey& key)
{
    if (key.blend != appliedBlend) {
        ApplyBlend(key.blend);
        appliedBlend = key.blend;
    }
    if (key.wrap != appliedWrap) {
        device->SetTextureWrap(key.wrap);
        appliedWrap = key.wrap;
    }
    // The handle catches a new texture made where a freed one lived; the revision, new
    // pixels (a video frame) that must be uploaded.
    CTexture* texture = key.texture;
    if (texture) texture->MarkDrawn();
    if (bindValid && texture == boundTexture &&
        (!texture || (texture->device.handle == boundHandle && texture->Revision() == boundRevision)))
        return;
    device->BindTexture(texture);
    boundTexture = texture;
    bindValid = true;
    // Read after BindTexture, since an upload there may give the texture a new handle.
    boundHandle = texture ? texture->device.handle : 0;
    boundRevision = texture ? texture->Revision() : 0;
}

// No flush is needed, as queued geometry carries its own blend in its key. An unlisted kind
// changes blendMode but leaves drawBlend at the last drawable one.
void CRender::SetBlendMode(int kind)
{
    blendMode = kind;
    if (kind == kBlendNormal || kind == kBlendAdditive || kind == kBlendScreen) drawBlend = kind;
}

void CRender::SetTextureWrap(bool on) { wrap = on; }

void CRender::ClearStencil(uint8_t value)
{
    Flush(true);
    if (device) device->ClearStencil(value);
}

// Queued geometry must be drawn under the old test before the new state reaches the device.
void CRender::SetStencil(const SStencilState& state)
{
    if (state == stencil) return;
    Flush(true);
    stencil = state;
    if (device) device->SetStencil(state);
}

void CRender::BeginDesignBand(SMesh& quad, float width, float height)
{
    ClearStencil(0);
    // The test never passes: the quad only writes its reference into the stencil.
    SetStencil({true, EStencilFunction::Never, 2, EStencilFailure::Replace});
    SetRectangle(quad, -width / 2, -height / 2, width / 2, height / 2, FlipY(), 0xFF000000u);
    DrawMesh(nullptr, quad);
    // Setting this state flushes the queued quad while the Never test is still active, leaving 2
    // inside it and 0 outside. Later fragments pass where 1 < stored: 1 < 2 holds inside, 1 < 0
    // fails outside. A failure writes 1, and 1 < 1 fails as well, so the outside stays closed.
    SetStencil({true, EStencilFunction::Less, 1, EStencilFailure::Replace});
}

void CRender::EndDesignBand() { SetStencil({}); }

// The early return keeps each texture in the list once. Only another renderer can be flushed here,
// so vertices already written to this queue but not yet committed are not disturbed.
void CRender::Track(CTexture* texture)
{
    if (!texture || texture->pendingDraws == this) return;
    if (texture->pendingDraws) texture->pendingDraws->Flush(true); // another renderer's draws go first
    texture->pendingDraws = this;
    tracked.push_back(texture);
}

void CRender::DrawMesh(CTexture* texture, const SMesh& mesh)
{
    if (!device) return;
    const int vertexCount = mesh.VertexCount();
    const int meshTriangles = mesh.TriangleCount();
    const int indexCount = meshTriangles * 3;
    if (vertexCount == 0 || meshTriangles == 0) return;

    // Only this exact index order takes the short path; the same two triangles listed differently
    // go through the general one. The pattern stays below 4, so no index check is needed.
    if (vertexCount == 4 && indexCount == 6 && std::equal(mesh.indices.begin(), mesh.indices.begin() + 6, kQuadIndices)) {
        // A sprite: four vertices behind the others, in the quad pattern.
        if (!queue.HasRoom(4, 6)) Flush(true);
        std::memcpy(queue.Next(), mesh.vertices.data(), 4 * sizeof(SVertex));
        Track(texture);
        queue.CommitQuads(KeyFor(texture), 1);
        return;
    }

    // A mesh that points past its own vertices is dropped before it can make the device
    // read outside the batch.
    for (int i = 0; i < indexCount; ++i) {
        if (mesh.indices[i] < vertexCount) continue;
        if (!reportedBadMesh) Info("A mesh with indices past its %d vertices was not drawn", vertexCount);
        reportedBadMesh = true;
        return;
    }

    if (vertexCount > kBatchVertices || indexCount > kBatchIndices) {
        // Larger than a whole batch: drawn alone, straight from the mesh.
        Flush(true);
        // Flush returns early on an empty queue without setting the mode, so it is set here too.
        UseMode0();
        ApplyKey(KeyFor(texture));
        device->DrawIndexed(mesh.vertices.data(), vertexCount, mesh.indices.data(), indexCount);
        drawCalls += 1;
        triangles += meshTriangles;
        return;
    }

    if (!queue.HasRoom(vertexCount, indexCount)) Flush(true);
    Track(texture);
    queue.CommitMesh(KeyFor(texture), mesh);
}

// Hands out arena space for up to room quads, four vertices each; room may be less than wanted.
// The caller fills it and calls CommitQuads before any other draw or flush, which could reuse the
// same space. The key is fixed now, so later blend or wrap changes don't affect these quads.
SVertex* CRender::ReserveQuads(CTexture* texture, int wanted, int& room)
{
    room = 0;
    if (!device || wanted <= 0) return nullptr;
    if (queue.QuadRoom() <= 0) Flush(true);
    room = std::min(wanted, queue.QuadRoom());
    reservedKey = KeyFor(texture);
    return queue.Next();
}

void CRender::CommitQuads(int quads)
{
    if (quads <= 0) return;
    Track(reservedKey.texture);
    queue.CommitQuads(reservedKey, quads);
}

void CRender::DrawQuads(CTexture* texture, std::span<const SVertex> vertices)
{
    const int total = int(vertices.size() / 4);
    // Each round fills what room there is. The arena's 12000 vertices hold 3000 quads, so 7000
    // quads on an empty queue go as 3000, 3000 and 1000. Vertices beyond the last whole quad are
    // ignored.
    for (int done = 0; done < total;) {
        int room = 0;
        SVertex* out = ReserveQuads(texture, total - done, room);
        if (!out) return;
        std::memcpy(out, vertices.data() + size_t(done) * 4, size_t(room) * 4 * sizeof(SVertex));
        CommitQuads(room);
        done += room;
    }
}

// Builds a quad around the line by moving both ends along its unit normal, width to each side, so
// the line is 2 * width thick. For dx = 3, dy = 4 the normal is (1, -0.75), of length 1.25, which
// scales to (0.8, -0.6). Equal ends take the dx == 0 branch, avoiding a division by zero, and give
// a quad without area.
void CRender::DrawLine(const Vector& from, const Vector& to, float width, Color color)
{
    SetMode(0);
    const float flipY = FlipY();
    const float x1 = from.x, y1 = flipY - from.y;
    const float x2 = to.x, y2 = flipY - to.y;
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    float nx, ny;
    if (dx == 0.0f) {
        nx = dy > 0.0f ? 1.0f : -1.0f;
        ny = 0.0f;
    } else if (dy == 0.0f) {
        nx = 0.0f;
        ny = dx > 0.0f ? -1.0f : 1.0f;
    } else if (dy < 0.0f) {
        nx = -1.0f;
        ny = dx / dy;
    } else {
        nx = 1.0f;
        ny = -dx / dy;
    }
    const float length = std::sqrt(nx * nx + ny * ny);
    nx = nx / length * width;
    ny = ny / length * width;

    SMesh mesh;
    const uint32_t c = color.argb;
    mesh.vertices = {
        {x1 + nx, y1 + ny, 0.0f, c, 0.0f, 0.0f},
        {x1 - nx, y1 - ny, 0.0f, c, 1.0f, 0.0f},
        {x2 + nx, y2 + ny, 0.0f, c, 1.0f, 1.0f},
        {x2 - nx, y2 - ny, 0.0f, c, 0.0f, 1.0f},
    };
    mesh.indices.assign(std::begin(kQuadIndices), std::end(kQuadIndices));
    DrawMesh(nullptr, mesh);
}

// Copies tightly packed pixels, swapping the first and third bytes: 10, 20, 30 becomes 30, 20, 10
// with alpha 255. Unusable sizes or too little data leave target untouched; a texture of the same
// size is rewritten in place.
void CRender::CreateTextureFromPixels(std::span<const uint8_t> pixels, int bytesPerPixel, int width, int height,
                                      std::unique_ptr<CTexture>& target)
{
    if ((bytesPerPixel != 3 && bytesPerPixel != 4) || width <= 0 || height <= 0 || width > kMaxTextureSide ||
        height > kMaxTextureSide)
        return;
    const size_t count = size_t(width) * size_t(height);
    if (pixels.size() < count * size_t(bytesPerPixel)) return;
    if (!target) target = std::make_unique<CTexture>();
    if (target->Width() != width || target->Height() != height)
        target->Replace(width, height, std::vector<uint8_t>(count * 4));
    uint8_t* out = target->EditPixels().data();
    const uint8_t* in = pixels.data();
    for (size_t i = 0; i < count; ++i, in += bytesPerPixel, out += 4) {
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
        out[3] = bytesPerPixel == 4 ? in[3] : 255;
    }
    target->MarkChanged();
}

// Each row holds colour in its left half and alpha in its right, three bytes per pixel. With width
// 640, output column 10 takes colour from column 10 and alpha from the first byte of column 330.
// An odd width leaves its last column unread.
void CRender::CreateTextureFromSplitAlpha(std::span<const uint8_t> pixels, int width, int height,
                                          std::unique_ptr<CTexture>& target)
{
    const int half = width / 2;
    if (half <= 0 || height <= 0 || width > 2 * kMaxTextureSide || height > kMaxTextureSide) return;
    if (pixels.size() < size_t(width) * size_t(height) * 3) return;
    if (!target) target = std::make_unique<CTexture>();
    if (target->Width() != half || target->Height() != height)
        target->Replace(half, height, std::vector<uint8_t>(size_t(half) * size_t(height) * 4));
    uint8_t* out = target->EditPixels().data();
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = pixels.data() + size_t(y) * size_t(width) * 3;
        for (int x = 0; x < half; ++x, out += 4) {
            const uint8_t* colour = row + size_t(x) * 3;
            const uint8_t* alpha = row + size_t(x + half) * 3;
            out[0] = colour[2];
            out[1] = colour[1];
            out[2] = colour[0];
            out[3] = alpha[0];
        }
    }
    target->MarkChanged();
}

} // namespace Xal
