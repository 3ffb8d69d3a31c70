#include "inventory/ListTools.h"

#include "app/ServiceProvider.h"
#include "engine/core/Director.h"
#include "hints/RoomMessage.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Sprite.h"
#include "inventory/HelperListTools.h"
#include "inventory/ToolItem.h"
#include "windows/CacheWindow.h"

// One cell of the bar. The nodes belong to the scene; the cell only watches them, so a rebuild or the end
// of the scene during a drag leaves the handlers with nothing to touch rather than with dangling nodes.
struct ListTools::Cell {
    std::shared_ptr<ToolItem> tool;
    std::weak_ptr<engine::Node> picture;
    std::weak_ptr<engine::Node> copy;
    engine::Vec2 home;
};

ListTools::~ListTools() = default;

engine::ListView* ListTools::getListView() const {
    return listView_.lock().get();
}

void ListTools::init(engine::Node* container) {
    if (!container) return;
    auto listView = engine::ListView::create();
    listView->setPosition(engine::Vec2{0.f, 0.f});
    listView->setDirection(engine::ScrollView::Direction::HORIZONTAL);
    listView->setBounceEnabled(false);
    listView->setScrollBarEnabled(false);
    listView->setSwallowTouches(false);
    listView->setContentSize(container->getContentSize());
    container->addChild(listView);
    listView_ = listView;
    build();
}

void ListTools::removeCopies() {
    for (const auto& weak : copies_)
        if (std::shared_ptr<engine::Node> copy = weak.lock()) copy->removeFromParent();
    copies_.clear();
}

void ListTools::build() {
    std::shared_ptr<engine::ListView> listView = listView_.lock();
    if (!listView) return;
    listView->removeAllItems();
    listView->removeAllChildren();
    // Copies of earlier builds would never be shown again; they go with their cells.
    removeCopies();
    listView->forceDoLayout();
    std::shared_ptr<ToolService> tools = ServiceProvider::getInstance().getToolService();
    if (tools) {
        int index = 0;
        for (const std::shared_ptr<ToolItem>& tool : tools->getToolInInventary())
            addItem(listView.get(), tool, index++);
    }
    listView->forceDoLayout();
}

void ListTools::addItem(engine::ListView* listView, std::shared_ptr<ToolItem> tool, int index) {
    if (!listView || !tool) return;
    const engine::Size unit = HelperListTools::Instance().getSize();

    auto cellNode = engine::Layout::create();
    cellNode->setBackGroundColorEnabled(false);
    cellNode->setTouchEnabled(false);
    cellNode->setContentSize(engine::Size{unit.width * kCellWidthUnits, unit.height * kCellHeightUnits});
    cellNode->setTag(index);

    auto picture = engine::Sprite::create(tool->getImage());
    picture->setScale(kPictureScale);
    const engine::Size cellSize = cellNode->getContentSize();
    picture->setPosition(engine::Vec2{cellSize.width / 2.f, cellSize.height / 2.f});
    cellNode->addChild(picture, kPictureZOrder);

    auto copy = engine::Sprite::create(tool->getImage());
    copy->setScale(kPictureScale);
    copy->setVisible(false);
    copy->setName(kCopyPrefix + tool->getID());
    if (engine::Node* container = listView->getParent()) container->addChild(copy);
    copies_.push_back(copy);

    auto cell = std::make_shared<Cell>();
    cell->tool = tool;
    cell->picture = picture;
    cell->copy = copy;
    cell->home = picture->getPosition();

    // The bar may go before its cells' nodes do (the registry replaces it): the handlers then do nothing.
    std::weak_ptr<ListTools> self = weak_from_this();
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [self, cell](engine::Touch* touch) {
        std::shared_ptr<ListTools> bar = self.lock();
        return bar && bar->onPress(cell, touch);
    };
    listener->onTouchMoved = [self, cell](engine::Touch* touch) {
        if (std::shared_ptr<ListTools> bar = self.lock()) bar->onMove(cell, touch);
    };
    listener->onTouchEnded = [self, cell](engine::Touch*) {
        if (std::shared_ptr<ListTools> bar = self.lock()) bar->onRelease(cell);
    };
    // A tool in the bar always answers a press (a drag, a close-up, or a word about it).
    listener->reachAt = [picture = std::weak_ptr<engine::Node>(picture)](engine::Vec2 world) {
        using Reach = engine::EventListenerTouchOneByOne::Reach;
        std::shared_ptr<engine::Node> shown = picture.lock();
        return shown && ListTools::isInside(*shown, world) ? Reach::Presses : Reach::Passes;
    };
    // A drag the platform cancels puts the tool back, as a release that nobody takes does.
    listener->onTouchCancelled = [self, cell](engine::Touch*) {
        if (std::shared_ptr<ListTools> bar = self.lock()) bar->onCancel(cell);
    };
    engine::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                             picture.get());

    listView->pushBackCustomItem(cellNode);
}

bool ListTools::isInside(const engine::Node& picture, engine::Vec2 world) {
    const engine::Vec2 local = picture.convertToNodeSpace(world);
    const engine::Size size = picture.getContentSize();
    return engine::Rect{0.f, 0.f, size.width, size.height}.containsPoint(local);
}

bool ListTools::onPress(const std::shared_ptr<Cell>& cell, engine::Touch* touch) {
    std::shared_ptr<engine::Node> picture = cell->picture.lock();
    if (!picture || !touch) return false;
    if (!isInside(*picture, touch->getLocation())) return false;

    const std::string& zoneId = cell->tool->getIdZoomZoneForOpenOnClick();
    if (!zoneId.empty()) {
        if (!offerZoomZone(zoneId)) offerTool(picture.get(), cell->tool->getID());
        return false;  // a tool that opens a zone is never dragged
    }

    picture->setOpacity(kDraggedOpacity);
    if (std::shared_ptr<engine::Node> copy = cell->copy.lock()) {
        if (engine::Node* parent = copy->getParent())
            copy->setPosition(parent->convertToNodeSpace(touch->getLocation()));
        copy->setVisible(true);
    }
    return true;
}

void ListTools::onMove(const std::shared_ptr<Cell>& cell, engine::Touch* touch) {
    if (!touch) return;
    const engine::Vec2 delta = touch->getDelta();
    if (std::shared_ptr<engine::Node> picture = cell->picture.lock())
        picture->setPosition(picture->getPosition() + delta);
    if (std::shared_ptr<engine::Node> copy = cell->copy.lock())
        copy->setPosition(copy->getPosition() + delta);
}

void ListTools::onRelease(const std::shared_ptr<Cell>& cell) {
    if (std::shared_ptr<engine::Node> picture = cell->picture.lock()) picture->setVisible(false);
    std::shared_ptr<engine::Node> copy = cell->copy.lock();
    // A listener that takes the tool normally uses it up, which rebuilds the bar under this handler; after
    // that only the copy may be touched, and only if it is still there.
    const bool taken = offerTool(copy.get(), cell->tool->getID());
    // Dropped on the room and nothing there wanted it: say so, rather than let the tool slip back unseen.
    // A drop back onto the bar is only putting it back; an open close-up's tool slot gives its own answer.
    if (!taken && copy && !droppedOnBar(*copy) && !CacheWindow::Instance().isOpen()) tellNothingHappens();
    if (!taken) {
        if (std::shared_ptr<engine::Node> picture = cell->picture.lock()) {
            picture->setPosition(cell->home);
            picture->setVisible(true);
            picture->setOpacity(255);
        }
    }
    if (copy) copy->setVisible(false);
}

bool ListTools::droppedOnBar(const engine::Node& copy) const {
    std::shared_ptr<engine::ListView> listView = listView_.lock();
    if (!listView) return false;
    return listView->getWorldBoundingBox().containsPoint(copy.getWorldBoundingBox().center());
}

void ListTools::tellNothingHappens() {
    showRoomMessage(kNothingHappensMessage, kNothingHappensSeconds);
}

void ListTools::onCancel(const std::shared_ptr<Cell>& cell) {
    if (std::shared_ptr<engine::Node> picture = cell->picture.lock()) {
        picture->setPosition(cell->home);
        picture->setVisible(true);
        picture->setOpacity(255);
    }
    if (std::shared_ptr<engine::Node> copy = cell->copy.lock()) copy->setVisible(false);
}

void ListTools::onFoundTool(std::shared_ptr<ToolItem> /*tool*/) {
    build();
}

void ListTools::onUseTool(std::shared_ptr<ToolItem> tool) {
    std::shared_ptr<engine::ListView> listView = listView_.lock();
    if (tool && listView) {
        if (engine::Node* container = listView->getParent())
            if (engine::Node* copy = container->getChildByName(kCopyPrefix + tool->getID()))
                copy->removeFromParent();
    }
    build();
}

void ListTools::addListener(std::shared_ptr<IListenerListTools> listener) {
    listeners_.push_back(listener);
}

void ListTools::removeListener(std::shared_ptr<IListenerListTools> listener) {
    size_t i = 0;
    while (i < listeners_.size()) {
        std::shared_ptr<IListenerListTools> entry = listeners_[i].lock();
        if (!entry || entry == listener)
            listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

void ListTools::remove() {
    if (std::shared_ptr<engine::ListView> listView = listView_.lock()) listView->removeFromParent();
    removeCopies();
    listView_.reset();
}

// Both passes walk by index and read the length again at every step, as the safe walk over weak listeners
// does: a listener may register or drop listeners while it is being asked.
bool ListTools::offerZoomZone(const std::string& zoneId) {
    size_t i = 0;
    while (i < listeners_.size()) {
        std::shared_ptr<IListenerListTools> listener = listeners_[i].lock();
        if (!listener) {
            listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (listener->onTouchActivatorZoomZone(zoneId)) return true;
        ++i;
    }
    return false;
}

bool ListTools::offerTool(engine::Node* node, const std::string& toolId) {
    size_t i = 0;
    while (i < listeners_.size()) {
        std::shared_ptr<IListenerListTools> listener = listeners_[i].lock();
        if (!listener) {
            listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (listener->onTouchAndReturnTrueIfWillHandle(node, toolId)) return true;
        ++i;
    }
    return false;
}

void ListTools::tryOpenForUnion(std::shared_ptr<ToolItem> tool) {
    if (tool && !tool->getIdZoomZoneForOpenOnClick().empty())
        offerZoomZone(tool->getIdZoomZoneForOpenOnClick());
}

void ListTools::tryUseProgrammatically(std::shared_ptr<ToolItem> tool) {
    if (tool) offerTool(nullptr, tool->getID());
}
