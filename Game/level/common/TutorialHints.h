#pragma once

namespace velkar {

// The tutorial as the level's objects see it: hints they ask for at their moments (the
// thief's first point, the first raided tower), each shown once a level.
class ITutorialHints {
public:
    virtual ~ITutorialHints() = default;
    virtual void ShowTutorial(int hint) = 0;
    // Whether the hint has been shown (asked for) in this level.
    virtual bool WasShown(int hint) const = 0;
    // A hint on screen that holds the level (clocks and workers) until it is read.
    virtual bool HoldsLevel() const { return false; }
};

} // namespace velkar
