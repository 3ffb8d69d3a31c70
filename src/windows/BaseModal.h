// A pop-up window: described once (layout file, opening policy, button bindings, field initializers,
// listeners, animator) and then opened and closed any number of times. Its content is built afresh from the
// layout file at every opening and thrown away at every closing; bindings, initializers, listeners, policy
// and animator persist.
//
// Ownership: a window is always owned by a shared pointer (getCurrentPtr() relies on it). It does not own
// its layer or its content: both belong to the engine's node tree, and the window only watches them, so a
// scene torn down under an open window leaves nothing dangling (closing it then releases nothing).
//
// Touches: the content layouts are full-screen frames added to a layer that also holds the room. While
// swallow touches is on (the default), the content root claims and swallows every touch that begins inside
// its bounding box and that no widget of the content claimed first, so a tap on the window never reaches the
// room behind it; controls drawn in front of the window's layer (the HUD, the inventory bar) still work.
//
// Nesting: every open and close holds one process-wide lock, m_isOpenMutex, from start to end. Field
// initializers and listeners run inside it and may ask windows to open or close on the spot:
// - an open request on a window that is opening or open returns false;
// - an open request on a window that is closing returns false;
// - a close request on a window that is opening returns true and takes effect right after the opening has
//   finished (the initializers still running see a complete content until then);
// - requests on other windows are answered as usual (the lock may be taken again by its own thread).
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "windows/ButtonData.h"
#include "windows/ICreatorAnimationModal.h"
#include "windows/IListenerAnimator.h"
#include "windows/IModal.h"
#include "windows/IModalOpenListener.h"
#include "windows/IPolicyOpeningModalWindow.h"

namespace engine {
class Node;
}

class BaseModal : public IModal, public IListenerAnimator {
public:
    // Local z-order of the content opened by tryOpenAnywhere().
    static constexpr int kZOrderAnywhere = 9999;

    // Without a policy the window gets a BasePolicyOpeningWindow. The animator starts as a CommonAnimator.
    explicit BaseModal(std::string layoutPath, std::shared_ptr<IPolicyOpeningModalWindow> policy = nullptr);
    ~BaseModal() override;

    bool tryOpen() override;
    bool tryOpenAnywhere() override;
    bool tryClose() override;
    bool isOpen() const override { return opened; }
    void addFieldInitializerToAll(std::shared_ptr<IFIeildInitializer> initializer) override;
    void setFieldInitializerByTag(std::shared_ptr<IFIeildInitializer> initializer,
                                  const std::string& tag) override;

    void onEndAnimationOpen() override;
    // Removes the content from its parent (with cleanup) once the hide animation has ended.
    void onEndAnimationClose() override;
    // Called by setCurrentLayer; subclasses bind their close button here.
    virtual void afterInitCall();
    // Appends a weak reference; the same listener may be added twice (and is then told twice).
    virtual void addListener(std::shared_ptr<IModalOpenListener> listener);
    // The window itself, from its own shared ownership.
    virtual std::shared_ptr<BaseModal> getCurrentPtr() = 0;

    // The node the content is added to at opening. Owners call it once after construction.
    void setCurrentLayer(engine::Node* layer);
    void setPolicy(std::shared_ptr<IPolicyOpeningModalWindow> policy);
    void setAnimatorModalWindow(std::shared_ptr<ICreatorAnimationModal> animator);
    // While closed: stores the binding under path (replacing an earlier one) for every later opening. While
    // open: applies it to the current content only. A button the content lacks is skipped silently.
    void setCbOnBtn(const std::string& path, ButtonData data);
    // Binds the button at path to closing this window (with the empty string's translation as title).
    void activateCloseOnTap(const std::string& path);
    // Dotted path inside the current content; null while closed or when any part is missing.
    engine::Node* tryGetNodeFromName(const std::string& path) const;
    void setSwallowTouches(bool swallow) { swallowTouches = swallow; }
    bool isSwallowTouches() const { return swallowTouches; }

    // The root of the content built at the last opening; null while closed (or once its scene is gone).
    engine::Node* getContentNode() const;
    engine::Node* getCurrentLayer() const;
    const std::string& getLayoutPath() const { return layoutPath; }
    const std::shared_ptr<IPolicyOpeningModalWindow>& getPolicy() const { return policy; }

    // The lock held through every open and close of every window.
    static std::recursive_mutex m_isOpenMutex;

private:
    bool open(bool anywhere);
    void closeNow();
    void applyButton(engine::Node* root, const std::string& path, const ButtonData& data) const;
    void makeContentSwallowTouches(engine::Node* root) const;

    std::vector<std::shared_ptr<IFIeildInitializer>> initializersForAll;
    std::map<std::string, std::shared_ptr<IFIeildInitializer>> initializersByTag;
    std::weak_ptr<engine::Node> currentLayer;
    bool opened = false;
    std::vector<std::weak_ptr<IModalOpenListener>> listeners;
    std::weak_ptr<engine::Node> contentNode;
    std::shared_ptr<IPolicyOpeningModalWindow> policy;
    std::string layoutPath;
    std::shared_ptr<ICreatorAnimationModal> animator;
    std::map<std::string, ButtonData> buttons;

    bool swallowTouches = true;
    bool opening = false;           // between the start and the end of an opening
    bool closing = false;           // between the start and the end of a closing
    bool closeRequested = false;    // a close asked for while opening, run when the opening ends
    bool awaitingCloseEnd = false;  // a hide animation runs; its end removes the content
};
