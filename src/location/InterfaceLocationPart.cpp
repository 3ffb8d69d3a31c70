/*
 * Builds a room's HUD from a layout, hangs it on the scene root and wires its buttons. The
 * constructor only stores the path; init() creates the nodes, then the menu and hint buttons, the
 * hint restorer and finally the back buttons. The scene owns the node tree, while root_ and
 * searchPanel_ are plain pointers into it that removeFromParent() clears. A hint command can be
 * set only after init(), because the restorer that receives it does not exist before.
 */
#include "location/InterfaceLocationPart.h"

#include "app/GlobalTimer.h"
#include "app/ServiceProvider.h"
#include "engine/app/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Widget.h"
#include "hints/CommandHint.h"
#include "hints/RestoreHint.h"
#include "location/CommandGoMenu.h"
#include "location/RegistryComponent.h"
#include "windows/CacheWindow.h"
#include "windows/ButtonItem.h"

InterfaceLocationPart::InterfaceLocationPart(const std::string& layoutPath) : layoutPath_(layoutPath) {}

InterfaceLocationPart::~InterfaceLocationPart() = default;

engine::Node* InterfaceLocationPart::getLayerGame() const {
    return root_ ? root_->getChildByName(kGameLayerName) : nullptr;
}

engine::Node* InterfaceLocationPart::getLayerCtrl() const {
    return root_ ? root_->getChildByName(kCtrlLayerName) : nullptr;
}

engine::Vec2 InterfaceLocationPart::getPosHint() const {
    return hintButton_ ? hintButton_->getPosition() : engine::Vec2{};
}

void InterfaceLocationPart::init(engine::Node* root) {
    std::shared_ptr<engine::Node> hud = engine::LayoutReader::createNode(layoutPath_);
    // A null root returns without a log line. Nothing has been assigned yet at this point, so a
    // first init() that fails leaves all members as they were constructed.
    if (!hud || !root) {
        if (!hud) engine::log("location HUD: its layout \"%s\" cannot be built", layoutPath_.c_str());
        return;
    }
    // The panel starts hidden and nothing in this class shows it again; that is left to the users
    // of getInterface().
    searchPanel_ = hud->getChildByName(kSearchPanelName);
    if (searchPanel_) searchPanel_->setVisible(false);

    hud->setPositionY(0.f);
    root->addChild(hud);
    hud->setLocalZOrder(kZOrder);
    if (searchPanel_) searchPanel_->setLocalZOrder(kZOrder);
    // The shared pointer hud ends with this function, so from here the parent's child list keeps
    // the tree alive. root_ has to be set before the button and back-button setup below, which
    // look their nodes up from it.
    root_ = hud.get();

    menuButton_ =
        std::make_shared<ButtonItem>(kMenuButtonPath, std::make_shared<CommandGoMenu>(), kMenuButtonTitle);
    hintButton_ =
        std::make_shared<ButtonItem>(kHintButtonPath, std::make_shared<CommandHint>(), std::string());
    menuButton_->init(root_);
    hintButton_->init(root_);

    // The restorer replaces the hint button item's callback, so it is initialised after that item.
    restoreHint_ = std::make_shared<RestoreHint>();
    restoreHint_->init(root_);
    GlobalTimer::Instance().addTimer(restoreHint_);

    initBackButtons();
}

void InterfaceLocationPart::initBackButtons() {
    engine::Node* back = root_->getChildByName(kBackButtonName);
    engine::Node* duplicate = root_->getChildByName(kBackDuplicateButtonName);
    if (back) {
        std::shared_ptr<IHistoryService> history = ServiceProvider::getInstance().getHistoryService();
        // Captures by reference, which is fine because it runs only inside this call. The
        // scheduled lambda further down outlives the call and therefore copies its pointer.
        auto setShown = [&](bool shown) {
            back->setVisible(shown);
            if (duplicate) duplicate->setVisible(shown);
        };
        // The buttons end up visible only when the history can go back and also knows a previous
        // location. With no history service, nothing to go back to or no previous location, both
        // are hidden and get no listener.
        if (history && history->canGoBack()) {
            setShown(true);
            if (history->getPreviousLocation()) {
                // The top back button sits where a close-up's frame has its corner: it steps aside while a
                // window is open (the one in the strip stays, and Esc still closes the window first).
                if (duplicate)
                    duplicate->schedule(
                        [duplicate](float) { duplicate->setVisible(!CacheWindow::Instance().isOpen()); }, 0.f,
                        kDuplicateWatchKey);
                for (engine::Node* node : {back, duplicate}) {
                    auto* button = dynamic_cast<engine::Widget*>(node);
                    // The cast gives null both for a missing duplicate and for a node that is not
                    // a widget, so one check skips either.
                    if (!button) continue;
                    button->addTouchEventListener([](engine::Widget*, engine::Widget::TouchEventType type) {
                        if (type != engine::Widget::TouchEventType::ENDED) return;
                        if (auto game = ServiceProvider::getInstance().getGameService())
                            game->goBackLocation();
                    });
                }
            } else {
                setShown(false);
            }
        } else {
            setShown(false);
        }
    }
    // Registered even when it is null or hidden.
    RegistryComponent::Instance().registryBackButton(back);
}

void InterfaceLocationPart::setCommandHint(std::shared_ptr<ICommand> command) {
    // The hint button's presses go through the restorer (it replaced the button item's callback), so the
    // restorer's command is the one that runs.
    if (restoreHint_) restoreHint_->setCommand(std::move(command));
}

void InterfaceLocationPart::removeFromParent() {
    // Detaching may destroy the whole tree, so both pointers into it are cleared right after. A
    // second call then does nothing.
    if (root_) root_->removeFromParent();
    root_ = nullptr;
    searchPanel_ = nullptr;
}
