#pragma once

#include <memory>

namespace Xal {

// Lets holders of a plain pointer (script handles) learn that the object has been
// deleted. The flag is made on the first Watch, so objects nobody watches pay one
// empty pointer. Copies of an object get a signal of their own.
class CLifeSignal {
public:
    CLifeSignal() = default;
    CLifeSignal(const CLifeSignal&) {}
    CLifeSignal& operator=(const CLifeSignal&) { return *this; }
    ~CLifeSignal()
    {
        if (alive) *alive = false;
    }

    // True while the object lives; false from its destruction on.
    std::shared_ptr<const bool> Watch() const
    {
        if (!alive) alive = std::make_shared<bool>(true);
        return alive;
    }

private:
    mutable std::shared_ptr<bool> alive;
};

} // namespace Xal
