#pragma once

#include <string>

namespace Xal {

// Objects one load may build: a screen file and all it makes while it loads (list rows, the
// lists inside them, the pieces of panels, the parts of clips). The game's screens build a
// few hundred; list templates nesting lists would otherwise multiply a small file into
// millions (6 levels of 10 took 1.3 GB).
inline constexpr int kMaxObjectsPerLoad = 20000;

// A load under way on this thread. The outermost one starts a new budget, and the depth
// bound of screen files reports again.
class CLoadScope {
public:
    CLoadScope();
    ~CLoadScope();
    CLoadScope(const CLoadScope&) = delete;
    CLoadScope& operator=(const CLoadScope&) = delete;
};

// Every scene object made while a load is under way on this thread counts against its
// budget (the object constructor calls this).
void CountBuiltObject();
// Whether the load under way may build more. False once its budget is spent, after one
// message a load naming where the load stopped.
bool WithinLoadBudget(const std::string& where);

} // namespace Xal
