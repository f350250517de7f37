#pragma once

namespace Xal {

// A node of the scene tree. The tree itself lands with the scene code; until then this
// is the bare type the registries hand out.
class CBaseObject {
public:
    virtual ~CBaseObject() = default;
};

} // namespace Xal
