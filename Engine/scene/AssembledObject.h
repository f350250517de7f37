#pragma once

#include "Engine/scene/BaseObject.h"

#include <string>

namespace Xal {

class CGraphicsObject;

// A nine-slice panel of any size from the pictures of a folder: four corners (ul, ur, dl,
// dr), four edges (mu, md, ml, mr) and a centre (mid), each "<name>.png". Edges and centre
// are stretched or tiled to fill the space between the corners.
class CAssembledObject : public CBaseObject {
public:
    // Tiled pieces of one panel: past it the rest is stretched, since a tiled panel far
    // larger than any screen makes an object per tile (one 1e7 wide took 13 GB).
    static constexpr int kMaxPieces = 4096;

    explicit CAssembledObject(std::string name = "UnnamedObject");

    void LoadAttributes(const pugi::xml_node& element) override;
    // Rebuilds the pieces for the folder at (at least) width x height.
    void Assemble(const std::string& folder, float width, float height, bool stretch);

private:
    CGraphicsObject* Piece(const std::string& file, int corner, float x, float y);
    void Fill(const std::string& file, int corner, float x, float y, float w, float h, bool stretch);

    std::string folder;
    int piecesLeft = kMaxPieces;
    bool budgetReported = false;
};

} // namespace Xal
