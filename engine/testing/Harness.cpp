/*
 * Builds a fresh engine for one test, runs it frame by frame and plays the user's part. The
 * constructor resets the process state before it installs the view factory, seed, audio and store,
 * so launch() comes after all of that, and the destructor takes the global hooks out again.
 * Touches and keys go into the Director's queue and are followed by step(), so simulated input
 * also moves the clock on. Lookups walk the running scene as it stands at the call and return raw
 * pointers, good only while the tree keeps those nodes.
 */
#include "engine/testing/Harness.h"

#include <cmath>
#include <cstdio>
#include <deque>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/app/Device.h"
#include "engine/app/Log.h"
#include "engine/app/ProcessState.h"
#include "engine/app/Random.h"
#include "engine/app/View.h"
#include "engine/assets/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/layout/LayoutReader.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine::testing {
namespace {
// Built on first use, so a reporter can be installed at any time, even during static
// initialisation. The static is shared by the whole process and outlives each harness.
Harness::FailureReporter& reporter() {
    static Harness::FailureReporter r = [](const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); };
    return r;
}
void fail(const std::string& message) {
    // An empty reporter is allowed and mutes the message; calling an empty std::function would
    // throw.
    if (reporter()) reporter()(message);
}
}  // namespace

void Harness::setFailureReporter(FailureReporter r) { reporter() = std::move(r); }

Harness::Harness(HarnessOptions options) : options_(std::move(options)) {
    if (options_.quiet) silenceLog();
    // A fresh game, as in a new process: every singleton of the engine and the game is built anew on its
    // next use, so nothing an earlier harness in this process left behind is seen.
    ProcessState::reset();
    // Layout templates read from an earlier test's content would stand in for this one's.
    LayoutReader::clearCache();
    // Fetched only after the reset, so the audio and store below go to the new Director.
    Director& d = Director::instance();
    const Size frame = options_.frameSize;
    // The frame is captured by value, so the factory does not depend on this harness's memory. The
    // rectangle the game asks for is ignored in favour of the configured size.
    View::setFactory([frame](const std::string& title, Rect) { return std::make_shared<View>(title, frame); });
    FileUtils& files = FileUtils::instance();
    if (!options_.contentDir.empty()) files.addSearchPath(options_.contentDir);
    seedRandom(options_.seed);
    Device::setLanguage(options_.language);
    Device::setKeepScreenOn(false);
    audio_ = std::make_shared<RecordingAudio>();
    d.setAudio(audio_);
    // A store passed by the caller is shared, not copied: handing the same one to two harnesses in
    // turn lets a test check what a restarted game finds saved.
    store_ = options_.store ? options_.store : std::make_shared<MemoryKeyValueStore>();
    d.setKeyValueStore(store_);
}

Harness::~Harness() {
    Director::instance().reset();
    View::setFactory(nullptr);
    Device::resetLanguage();
    Device::setUrlOpener(nullptr);
}

// Only the address of the app is kept, so it must outlive later calls to enterBackground() and
// enterForeground(), which do nothing until a launch has set it.
bool Harness::launch(Application& app) {
    app_ = &app;
    app.initGLContextAttrs();
    // The game creates its view at launch when there is none, as a desktop build does.
    return app.applicationDidFinishLaunching();
}

void Harness::enterBackground() {
    if (app_) app_->applicationDidEnterBackground();
}

void Harness::enterForeground() {
    if (app_) app_->applicationWillEnterForeground();
}

void Harness::resize(Size frame) {
    if (View* view = Director::instance().getOpenGLView()) view->setFrameSize(frame);
    step();
}

void Harness::step() {
    Director& d = Director::instance();
    // A stopped frame loop still lets the clock pass for the test, but nothing runs.
    d.mainLoop(options_.frameStep);
}

void Harness::advance(float seconds) {
    // Rounds up to whole frames. The small subtraction absorbs float error: half a second at 1/60
    // may divide to slightly over 30 and would otherwise cost a 31st frame, while 0.51 s (30.6
    // frames) still gives 31. Zero or negative time runs no frame.
    const int frames = static_cast<int>(std::ceil(seconds / options_.frameStep - 1e-4f));
    for (int i = 0; i < frames; ++i) step();
}

Scene* Harness::scene() const { return Director::instance().getRunningScene(); }

namespace {
// Breadth-first search below root (root excluded) for a node with this name; a visible match wins over a
// hidden one found earlier.
Node* searchBelow(Node* root, const std::string& name) {
    if (!root) return nullptr;
    Node* hidden = nullptr;
    std::deque<Node*> queue;
    for (const auto& c : root->getChildren()) queue.push_back(c.get());
    while (!queue.empty()) {
        Node* n = queue.front();
        queue.pop_front();
        if (n->getName() == name) {
            if (n->isVisibleInTree()) return n;
            // Only the first hidden match is kept, as the fallback if the whole search meets no
            // visible one.
            if (!hidden) hidden = n;
        }
        for (const auto& c : n->getChildren()) queue.push_back(c.get());
    }
    return hidden;
}

// An empty path gives no parts, so findBelow() returns its root unchanged. A doubled dot gives an
// empty part, which matches a node without a name; a single trailing dot adds nothing.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(path);
    while (std::getline(in, part, '.')) parts.push_back(part);
    return parts;
}
}  // namespace

Node* Harness::find(const std::string& dottedPath) const { return findBelow(scene(), dottedPath); }

Node* Harness::findBelow(Node* root, const std::string& dottedPath) {
    Node* current = root;
    if (!current) return nullptr;
    // Each part settles on one node and the search never backs up: if the node chosen for "a" has
    // no "b" below it, "a.b" is null even when another "a" has one.
    for (const std::string& part : splitPath(dottedPath)) {
        current = searchBelow(current, part);
        if (!current) return nullptr;
    }
    return current;
}

// Unlike find(), this takes in the scene node itself, treats the name as one plain string without
// dots, and returns hidden and visible matches alike in breadth-first order.
std::vector<Node*> Harness::findAll(const std::string& name) const {
    std::vector<Node*> found;
    std::deque<Node*> queue;
    if (scene()) queue.push_back(scene());
    while (!queue.empty()) {
        Node* n = queue.front();
        queue.pop_front();
        if (n->getName() == name) found.push_back(n);
        for (const auto& c : n->getChildren()) queue.push_back(c.get());
    }
    return found;
}

// Tests the scene node first, then level by level, and stops at the first hit, so the predicate
// sees hidden nodes too. The predicate must not alter the tree, since the queue holds raw
// pointers.
Node* Harness::findFirst(const std::function<bool(Node*)>& predicate) const {
    std::deque<Node*> queue;
    if (scene()) queue.push_back(scene());
    while (!queue.empty()) {
        Node* n = queue.front();
        queue.pop_front();
        if (predicate(n)) return n;
        for (const auto& c : n->getChildren()) queue.push_back(c.get());
    }
    return nullptr;
}

bool Harness::isShown(const std::string& dottedPath) const {
    Node* n = find(dottedPath);
    return n && n->isVisibleInTree();
}

std::string Harness::textOf(const std::string& dottedPath) const {
    Node* n = find(dottedPath);
    // A missing node needs no check of its own: dynamic_cast of null is null, so both casts fail
    // and the empty string is returned.
    if (auto* text = dynamic_cast<Text*>(n)) return text->getString();
    if (auto* button = dynamic_cast<Button*>(n)) return button->getTitleText();
    return {};
}

namespace {
void dump(const Node* n, int depth, int maxDepth, std::ostringstream& out) {
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << n->typeName();
    if (!n->getName().empty()) out << " \"" << n->getName() << '"';
    // Reads the node's own flag, not that of its ancestors, so the mark shows where hiding starts;
    // children of a hidden node may appear unmarked.
    if (!n->isVisible()) out << " (hidden)";
    if (auto* text = dynamic_cast<const Text*>(n)) out << " text=\"" << text->getString() << '"';
    out << '\n';
    // A node at the limit is printed but its children are not; with a limit of 0 only the scene's
    // line appears.
    if (depth >= maxDepth) return;
    for (const auto& c : n->getChildren()) dump(c.get(), depth + 1, maxDepth, out);
}
}  // namespace

std::string Harness::dumpTree(int maxDepth) const {
    std::ostringstream out;
    if (scene()) dump(scene(), 0, maxDepth, out);
    return out.str();
}

Vec2 Harness::centerOf(const Node* node) { return node->getWorldBoundingBox().center(); }

// Converts the world point to the UI coordinates the touch queue takes, then runs one frame, so
// two touch events never share a frame.
void Harness::queue(Director::TouchPhase phase, int id, Vec2 world) {
    Director& d = Director::instance();
    d.queueTouch(phase, id, d.convertToUI(world));
    step();
}

void Harness::pressKey(Director::Key key) {
    Director::instance().queueKey(key);
    step();
}

void Harness::touchDown(int id, Vec2 world) { queue(Director::TouchPhase::Began, id, world); }
void Harness::touchMove(int id, Vec2 world) { queue(Director::TouchPhase::Moved, id, world); }
void Harness::touchUp(int id, Vec2 world) { queue(Director::TouchPhase::Ended, id, world); }
void Harness::touchCancel(int id) { queue(Director::TouchPhase::Cancelled, id, Vec2{}); }

bool Harness::tap(const std::string& dottedPath) {
    Node* n = find(dottedPath);
    if (!n) {
        fail("tap: no node \"" + dottedPath + "\" on screen\n" + dumpTree());
        return false;
    }
    return tap(n);
}

// True means the touches were sent, not that this node took them: another node over its centre may
// have received them. The checks run before any input, so a failed tap leaves the clock where it
// was.
bool Harness::tap(Node* node) {
    if (!node || !node->isVisibleInTree()) {
        fail("tap: node \"" + (node ? node->getName() : std::string("(null)")) + "\" is not shown\n" + dumpTree());
        return false;
    }
    const Vec2 at = centerOf(node);
    const Vec2 origin = Director::instance().getVisibleOrigin();
    const Size size = Director::instance().getVisibleSize();
    if (!Rect{origin, size}.containsPoint(at)) {
        // A player cannot tap what the screen does not show.
        fail("tap: node \"" + node->getName() + "\" is off screen at (" + std::to_string(at.x) + ", " +
             std::to_string(at.y) + ")");
        return false;
    }
    tapAt(at);
    return true;
}

void Harness::tapAt(Vec2 world) {
    touchDown(0, world);
    touchUp(0, world);
}

bool Harness::drag(const std::string& fromPath, const std::string& toPath, int steps) {
    Node* from = find(fromPath);
    Node* to = find(toPath);
    if (!from || !to) {
        // When both ends are missing, the message names the start.
        fail("drag: no node \"" + (from ? toPath : fromPath) + "\" on screen\n" + dumpTree());
        return false;
    }
    // Both centres are worked out before the first touch, so a target that moves during the drag
    // is not followed.
    dragFromTo(centerOf(from), centerOf(to), steps);
    return true;
}

void Harness::dragFromTo(Vec2 from, Vec2 to, int steps) {
    // Keeps the division below from dividing by zero and guarantees at least one move before the
    // release.
    if (steps < 1) steps = 1;
    touchDown(0, from);
    // The last move lands on the end point itself. From x 0 to 100 in 4 steps the finger visits
    // 25, 50, 75 and 100, and the whole drag takes 6 frames with the press and release.
    for (int i = 1; i <= steps; ++i) touchMove(0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    touchUp(0, to);
}

void Harness::pinch(Vec2 center, float from, float to, int steps) {
    if (steps < 1) steps = 1;
    // Each finger sits half the distance from the centre: at centre x 400 and distance 100 they
    // are at 350 and 450.
    auto finger = [&](float distance, float side) { return center + Vec2{side * distance * 0.5f, 0.f}; };
    touchDown(0, finger(from, -1.f));
    touchDown(1, finger(from, 1.f));
    for (int i = 1; i <= steps; ++i) {
        const float d = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
        // The fingers move in separate frames, so the game also sees in-between distances: going
        // from 100 to 150, the gap is 125 after the first finger's move.
        touchMove(0, finger(d, -1.f));
        touchMove(1, finger(d, 1.f));
    }
    touchUp(0, finger(to, -1.f));
    touchUp(1, finger(to, 1.f));
}

}  // namespace engine::testing
