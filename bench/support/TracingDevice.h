/*
 * State setters add a word to one pending string; DrawIndexed stores that string with the bound
 * texture as a record and then empties it, so a change is charged to the first draw after it.
 * Records pile up until TakeCalls removes them. Resize, Clear, Present and ReadPixels leave no
 * trace in the records.
 */
#pragma once
// A graphics device that hands every call to another one and notes, for each draw call,
// the texture bound and what changed since the draw before it: what splits a frame into
// batches.
#include "Engine/render/GraphicsDevice.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct SDrawCall {
    // Not owned; null when the draw had no texture bound.
    const Xal::CTexture* texture = nullptr;
    int triangles = 0;
    std::string changed; // "texture", "blend", "stencil", "mode", "wrap", "transform" joined by '+'
};

class CTracingDevice : public Xal::IGraphicsDevice {
public:
    explicit CTracingDevice(std::shared_ptr<Xal::IGraphicsDevice> inner) : inner(std::move(inner)) {}

    // Pending changes and the bound texture survive this, so the next list's first draw may name
    // changes made earlier.
    std::vector<SDrawCall> TakeCalls() { return std::exchange(calls, {}); }

    void Resize(int width, int height, bool vsync) override { inner->Resize(width, height, vsync); }
    void Clear() override { inner->Clear(); }
    void ClearStencil(uint8_t value) override
    {
        Note("stencil");
        inner->ClearStencil(value);
    }
    void Present() override { inner->Present(); }
    void SetMode(int kind) override
    {
        Note("mode");
        inner->SetMode(kind);
    }
    void SetTransform(const Xal::SMatrix4& m) override
    {
        Note("transform");
        inner->SetTransform(m);
    }
    void SetBlend(Xal::EBlendFactor s, Xal::EBlendFactor d) override
    {
        // Noted even if the factors are the same as before; only BindTexture compares.
        Note("blend");
        inner->SetBlend(s, d);
    }
    void SetTextureWrap(bool wrap) override
    {
        Note("wrap");
        inner->SetTextureWrap(wrap);
    }
    void SetStencil(const Xal::SStencilState& state) override
    {
        Note("stencil");
        inner->SetStencil(state);
    }
    void BindTexture(Xal::CTexture* texture) override
    {
        // Compares with the last bind, not the last draw: binding A, B, A between two draws still
        // notes "texture".
        if (texture != bound) Note("texture");
        bound = texture;
        inner->BindTexture(texture);
    }
    void DrawIndexed(const Xal::SVertex* vertices, int vertexCount, const uint16_t* indices, int indexCount) override
    {
        // Counts a triangle list: 6 indices give 2 triangles.
        calls.push_back({bound, indexCount / 3, changed.empty() ? "nothing" : changed});
        changed.clear();
        inner->DrawIndexed(vertices, vertexCount, indices, indexCount);
    }
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override
    {
        return inner->ReadPixels(rgba, width, height);
    }

private:
    void Note(const char* what)
    {
        // A substring search is enough because no word used here contains another.
        if (changed.find(what) != std::string::npos) return;
        if (!changed.empty()) changed += '+';
        changed += what;
    }

    std::shared_ptr<Xal::IGraphicsDevice> inner;
    Xal::CTexture* bound = nullptr;
    std::string changed;
    std::vector<SDrawCall> calls;
};

} // namespace bench
