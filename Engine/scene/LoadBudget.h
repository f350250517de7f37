#pragma once

#include <string>

namespace Xal {

// Objects one load may build: a screen file and all it loads while it loads (list rows and
// the lists inside them). The game's screens build a few hundred; list templates nesting
// lists would otherwise multiply a small file into millions (6 levels of 10 took 1.3 GB).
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

// Takes one object from the budget of the load under way. False once it is spent, after
// one message a load naming where the load stopped.
bool TakeFromLoadBudget(const std::string& where);

} // namespace Xal
