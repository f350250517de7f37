#pragma once

namespace Xal {

// The Lua state. Until scripting lands no state is created.
class CScriptManager {
public:
    void Init() {}
};

} // namespace Xal
