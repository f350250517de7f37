#pragma once

#include "Engine/actions/BaseAction.h"
#include "Engine/scene/BaseObject.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Xal {
class CButtonObject;
class CContainerObject;
class CGraphicsObject;
class CLabelObject;
class CVideoObject;
} // namespace Xal

namespace velkar {

// A story film over whatever is below it: the video of a small XML file with its timed
// subtitles in a band under it, side frames, and a skip button that asks first. At the end
// (or a confirmed skip) it fades out, lets input through and runs its finishing action,
// then the script callback, once. It stays in the tree, hidden.
class CCutScene : public Xal::CBaseObject {
public:
    static constexpr const char* kName = "Cutscene";
    // Above everything else of a level.
    static constexpr int kTopLayer = 1410065407;
    static constexpr float kFadeSeconds = 0.4f;
    static constexpr int kEscape = 0x1B;

    struct SSubtitle {
        std::u16string text;
        float start = 0.0f;
        float end = 0.0f;
        bool shown = false;
    };

    explicit CCutScene(std::string name = kName);
    ~CCutScene() override;

    // Takes input from now on; reads the file and builds the film, band, button and frames.
    // A file without a video that plays is reported, and the scene ends as soon as it is
    // attached.
    void LoadCutScene(const std::string& file);
    void SetFinishAction(std::function<void()> action) { finishAction = std::move(action); }
    void SetScriptCallback(std::function<void()> callback) { scriptCallback = std::move(callback); }

    void OnAttached() override;
    int Update() override;
    int OnMouseMove() override;
    int OnMouseDown(int button) override;
    int OnMouseUp(int button) override;
    int OnKeyDown(int key) override;
    void DispatchEvent(Xal::Event event, Xal::CBaseObject* sender) override;

    // Pauses the film and asks whether to skip it.
    void AskSkip();
    // The film ended or the skip was confirmed: fade out, then the finishing actions.
    void EndCutScene();

    bool HasEnded() const { return ended; }
    // The subtitle now shown, empty when none.
    std::u16string ShownSubtitle() const;
    const std::deque<SSubtitle>& Subtitles() const { return subtitles; }
    Xal::CVideoObject* Video() const { return video; }
    Xal::CButtonObject* SkipButton() const { return skipButton; }
    Xal::CBaseObject* Container() const;

private:
    void Build(const std::string& videoPath, const std::string& audio);
    void StartVideo();
    void FollowSubtitles();
    void RunFinish();
    void StopMusic();
    int Blocking(int result) const;
    void RunQueue(std::vector<std::unique_ptr<Xal::CBaseAction>> actions);

    Xal::CContainerObject* container = nullptr;
    Xal::CVideoObject* video = nullptr;
    Xal::CButtonObject* skipButton = nullptr;
    Xal::CGraphicsObject* subtitleBand = nullptr;
    Xal::CLabelObject* subtitleLabel = nullptr;
    std::deque<SSubtitle> subtitles;
    std::function<void()> finishAction;
    std::function<void()> scriptCallback;
    // Queues do not own their actions; these live as long as the scene.
    std::vector<std::unique_ptr<Xal::CBaseAction>> steps;
    std::string file;
    std::string music;
    bool playable = false;
    bool ended = false;
    bool finished = false;
    // Seconds the film has played, against a film that never reports its end.
    float playedSeconds = 0.0f;
};

} // namespace velkar
