/*
 * Passes open and close requests through to the real window, but runs initializers itself, because
 * the content is already open when they arrive. Window and content are held weakly: with the
 * window gone every request answers false, and with the content gone an initializer is stored
 * without its onInit.
 */
#include "puzzles/apply_tools_and_un_block_strategy/InnerPuzzleWindow.h"

#include "engine/core/Node.h"

InnerPuzzleWindow::InnerPuzzleWindow(std::weak_ptr<IModal> window, engine::Node* content)
    : window_(std::move(window)) {
    if (content) content_ = content->shared_from_this();
}

bool InnerPuzzleWindow::tryOpen() {
    std::shared_ptr<IModal> window = window_.lock();
    return window && window->tryOpen();
}

bool InnerPuzzleWindow::tryOpenAnywhere() {
    std::shared_ptr<IModal> window = window_.lock();
    return window && window->tryOpenAnywhere();
}

bool InnerPuzzleWindow::tryClose() {
    std::shared_ptr<IModal> window = window_.lock();
    return window && window->tryClose();
}

bool InnerPuzzleWindow::isOpen() const {
    std::shared_ptr<IModal> window = window_.lock();
    return window && window->isOpen();
}

void InnerPuzzleWindow::addFieldInitializerToAll(std::shared_ptr<IFIeildInitializer> initializer) {
    if (!initializer) return;
    forAll_.push_back(initializer);
    if (std::shared_ptr<engine::Node> content = content_.lock()) initializer->onInit(content.get());
}

void InnerPuzzleWindow::setFieldInitializerByTag(std::shared_ptr<IFIeildInitializer> initializer,
                                                 const std::string& tag) {
    if (!initializer) {
        // A null initializer frees the tag; the one held before is let go without an onDestroy
        // call.
        byTag_.erase(tag);
        return;
    }
    byTag_[tag] = initializer;
    if (std::shared_ptr<engine::Node> content = content_.lock()) initializer->onInit(content.get());
}

void InnerPuzzleWindow::destroyAll(engine::Node* content) {
    // Moved out first: an initializer told onDestroy may register again, which must not touch the walk.
    std::vector<std::shared_ptr<IFIeildInitializer>> forAll = std::move(forAll_);
    std::map<std::string, std::shared_ptr<IFIeildInitializer>> byTag = std::move(byTag_);
    // A moved-from container may still hold elements, so both are emptied explicitly.
    forAll_.clear();
    byTag_.clear();
    // Dropped before the walk, so an initializer registered from inside an onDestroy is stored but
    // not run on content that is going away.
    content_.reset();
    for (const auto& initializer : forAll) initializer->onDestroy(content);
    for (const auto& entry : byTag) entry.second->onDestroy(content);
}
