// The headless harness every test, the autoplayer and the benchmarks run the engine with: a fresh Director on
// a content folder, a fixed clock (60 steps a second), a seeded random generator, the recording audio backend,
// an in-memory key-value store (or one the caller passes), and input driven through the real touch dispatcher.
//
// Nodes are named by dotted paths: each part is looked up among the descendants of the previous match (the
// first part among the descendants of the running scene), breadth first, preferring nodes the player can see.
// "interface_1.hint" thus finds the node "hint" somewhere below the node "interface_1".
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudio.h"
#include "engine/core/Director.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/store/KeyValueStore.h"

namespace engine {
class Application;
class Text;
}  // namespace engine

namespace engine::testing {

struct HarnessOptions {
    // Content folder added as the only asset search path (empty: none).
    std::string contentDir;
    // Frame the views that the game creates get, in pixels (the game asks for a window; this is its size).
    Size frameSize{1480.f, 768.f};
    uint32_t seed = 1;
    float frameStep = 1.f / 60.f;
    // The key-value store to install; null = a fresh in-memory one.
    std::shared_ptr<KeyValueStore> store;
    // Language code the device reports ("en" unless told otherwise).
    std::string language = "en";
    // Silence the engine log (the test runner already does unless DREAD_TEST_LOG is set).
    bool quiet = false;
};

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Starts the game: its context attributes, then its launch callback. Returns what the launch returned.
    bool launch(Application& app);
    void enterBackground();
    void enterForeground();

    // The window is resized to a frame of this many pixels, as a player drags its edge; the running scene
    // hears of it on the next frame, which this runs.
    void resize(Size frame);

    // The clock.
    void step();                    // one frame
    void advance(float seconds);    // whole frames covering the time
    float frameStep() const { return options_.frameStep; }

    // Looking at the screen.
    Scene* scene() const;
    Node* find(const std::string& dottedPath) const;
    // The same search below any node (the browser build's debug hook asks it of the running scene).
    static Node* findBelow(Node* root, const std::string& dottedPath);
    std::vector<Node*> findAll(const std::string& name) const;
    // True when the node exists and it and all its ancestors are visible.
    bool isShown(const std::string& dottedPath) const;
    // The string of a Text node (or the title of a Button); empty when missing.
    std::string textOf(const std::string& dottedPath) const;
    template <class T>
    T* findOfType() const {
        return dynamic_cast<T*>(findFirst([](Node* n) { return dynamic_cast<T*>(n) != nullptr; }));
    }
    Node* findFirst(const std::function<bool(Node*)>& predicate) const;
    // A readable dump of the running scene's tree (names, types, visibility), for failure messages.
    std::string dumpTree(int maxDepth = 12) const;

    // Input through the real dispatcher, one frame per touch event (as fingers do). Points are world units.
    // tap() and drag() fail the running test (and return false) when the node is missing, hidden or (for a
    // tap) off screen.
    bool tap(const std::string& dottedPath);
    bool tap(Node* node);
    void tapAt(Vec2 world);
    bool drag(const std::string& fromPath, const std::string& toPath, int steps = 12);
    void dragFromTo(Vec2 from, Vec2 to, int steps = 12);
    // A key press through the Director's input queue, and the frame that delivers it.
    void pressKey(Director::Key key);
    // Two fingers about a centre, their distance changing from `from` to `to`.
    void pinch(Vec2 center, float from, float to, int steps = 12);
    void touchDown(int id, Vec2 world);
    void touchMove(int id, Vec2 world);
    void touchUp(int id, Vec2 world);
    void touchCancel(int id);
    // World centre of a node's bounding box.
    static Vec2 centerOf(const Node* node);

    // Where a failed tap or drag is reported: stderr by default; the test runner installs its own so that
    // the test that asked fails.
    using FailureReporter = std::function<void(const std::string& message)>;
    static void setFailureReporter(FailureReporter reporter);

    RecordingAudio& audio() const { return *audio_; }
    KeyValueStore& store() const { return *store_; }

private:
    void queue(Director::TouchPhase phase, int id, Vec2 world);

    HarnessOptions options_;
    std::shared_ptr<RecordingAudio> audio_;
    std::shared_ptr<KeyValueStore> store_;
    Application* app_ = nullptr;
};

}  // namespace engine::testing
