#pragma once

#include "Engine/core/Types.h"
#include "Engine/scene/BaseObject.h"
#include "Engine/scene/ObjectRef.h"

#include <deque>
#include <functional>
#include <string>

namespace Xal {
class CActionQueue;
class CGraphicsObject;
class CLabelObject;
} // namespace Xal

namespace velkar {

// "g_GameDialog": a story conversation over the level. A picture with up to two speakers;
// speech balloons slide in one after another, each for the time the script chose, and a
// click hurries the current one. While shown it takes every click and freezes the level
// below it; after the last balloon it closes and the level's start label appears.
class CGameDialog : public Xal::CBaseObject {
public:
    static constexpr float kDimTarget = 170.0f;
    static constexpr float kDimSeconds = 0.5f;
    static constexpr float kSlideSeconds = 0.3f;
    // Reading times past this are cut, so a script's typo cannot hold the player for hours.
    static constexpr float kMaxReadSeconds = 60.0f;

    struct Phrase {
        std::u16string text;
        float duration = 0.0f;
        bool left = false;
    };

    CGameDialog();
    ~CGameDialog() override;

    // Script methods.
    virtual void AddPhrase(const std::string& key, bool left, float duration);
    virtual void ClearDialog();
    virtual void RunDialog(float delay);
    virtual void SetBackground(const std::string& texture);
    virtual void SetLeftPerson(const std::string& texture, Xal::Vector position);
    virtual void SetImagePos(float x, float y);
    virtual void SetRightPerson(const std::string& texture, Xal::Vector position);

    int OnMouseMove() override;
    int OnMouseDown(int button) override;
    int OnMouseUp(int button) override;
    int Update() override;
    int Draw() override;

    void ShowDialog();
    // Shows the front phrase, or closes the dialog when none is left.
    void NextPhrase();
    // Waiting for its delay or on screen: the start label waits for it.
    bool IsRunning() const { return pending || IsVisible(); }
    bool IsBusy() const { return busy; }
    float Dim() const { return dim; }
    size_t PendingPhrases() const { return phrases.size(); }
    const std::u16string& BalloonText() const;
    Xal::CGraphicsObject* Balloon() const { return balloon; }

    // Runs when the last balloon is gone; the level scene shows its start label then.
    std::function<void()> onFinished;

private:
    void Finished();
    void ReadingDone() { busy = false; }
    void SetPerson(Xal::CGraphicsObject* person, const std::string& texture, Xal::Vector position, const char* side);

    Xal::CGraphicsObject* background = nullptr;
    Xal::CGraphicsObject* border = nullptr;
    Xal::CGraphicsObject* leftPerson = nullptr;
    Xal::CGraphicsObject* rightPerson = nullptr;
    Xal::CGraphicsObject* balloon = nullptr;
    Xal::CGraphicsObject* tail = nullptr;
    Xal::CLabelObject* label = nullptr;
    bool busy = false;
    bool pending = false; // RunDialog's delay is still running
    float dim = 0.0f;
    float dimTarget = 0.0f;
    std::deque<Phrase> phrases;
    Xal::CObjectRef<Xal::CActionQueue> phraseQueue;
    Xal::CObjectRef<Xal::CActionQueue> delayQueue;
};

// A reading time a script gave, made safe: NaN, zero and negative become the shortest
// readable time, huge ones are cut; the message says which.
float SafeReadingTime(float seconds, const std::string& key);

} // namespace velkar
