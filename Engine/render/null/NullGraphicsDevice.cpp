/*
 * Records calls instead of drawing them. The setters overwrite the state in force and DrawIndexed
 * copies that state into a new record, so a state must be set before the draw it should affect.
 * BindTexture hands out invented handles and counts an upload whenever a texture's revision
 * differs from its device copy's.
 */
#include "Engine/render/null/NullGraphicsDevice.h"

namespace Xal {

CNullGraphicsDevice::CNullGraphicsDevice() : releaseQueue(std::make_shared<CTextureReleaseQueue>()) {}

void CNullGraphicsDevice::Clear()
{
    // Only the per-frame lists are dropped; the counters and the states in force carry over.
    ++clears;
    draws.clear();
    modes.clear();
    stencilStates.clear();
    stencilClears.clear();
}

void CNullGraphicsDevice::Resize(int w, int h, bool)
{
    width = w;
    height = h;
}

void CNullGraphicsDevice::SetBlend(EBlendFactor s, EBlendFactor d)
{
    source = s;
    destination = d;
    ++blendChanges;
}

void CNullGraphicsDevice::BindTexture(CTexture* texture)
{
    bound = texture;
    if (!texture) return;
    CTexture::SDeviceCopy& copy = texture->device;
    // A copy that belongs to another device gets a new handle, and its revision 0 makes a texture
    // with any other revision upload again.
    if (copy.owner.lock() != releaseQueue || copy.handle == 0) {
        copy = {};
        copy.handle = nextHandle++;
        copy.owner = releaseQueue;
        copy.revision = 0;
    }
    if (copy.revision != texture->Revision()) {
        texture->LoadPixels(); // a real device reads them here
        copy.revision = texture->Revision();
        copy.width = texture->Width();
        copy.height = texture->Height();
        ++uploads;
        texture->OnUploaded();
    }
}

void CNullGraphicsDevice::DrawIndexed(const SVertex* vertices, int vertexCount, const uint16_t* indices, int indexCount)
{
    SDraw draw;
    draw.texture = bound;
    if (keepVertices) {
        draw.vertices.assign(vertices, vertices + vertexCount);
        draw.indices.assign(indices, indices + indexCount);
    }
    draw.mode = mode;
    draw.source = source;
    draw.destination = destination;
    draw.wrap = wrap;
    draw.stencil = stencil;
    draw.transform = transform;
    draws.push_back(std::move(draw));
}

} // namespace Xal
