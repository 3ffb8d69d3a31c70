#include "navigation/HistoryServiceImplSingletonImpl.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "app/ServiceProvider.h"
#include "app/Utility.h"
#include "engine/app/ProcessState.h"

namespace {
constexpr char kSeparator = '|';
}

HistoryServiceImplSingletonImpl& HistoryServiceImplSingletonImpl::getInstance() {
    return engine::ProcessState::get<HistoryServiceImplSingletonImpl>([] { return new HistoryServiceImplSingletonImpl(); });
}

HistoryServiceImplSingletonImpl::HistoryServiceImplSingletonImpl() {
    load();
}

HistoryServiceImplSingletonImpl::~HistoryServiceImplSingletonImpl() {
    save();
}

void HistoryServiceImplSingletonImpl::load() {
    stack_.clear();
    auto db = ServiceProvider::getInstance().getDbService();
    if (!db) return;
    std::vector<std::string> pieces;
    Utility::split(db->getStringByKey(kSaveKey), kSeparator, std::back_inserter(pieces));
    std::reverse(pieces.begin(), pieces.end());
    for (std::string& id : pieces) stack_.push_back(std::move(id));
}

std::string HistoryServiceImplSingletonImpl::toSaveString() const {
    // Reads the stack from the top down instead of popping it, so saving early (before closing the window)
    // leaves the history as it is for the save at exit.
    std::string saved;
    for (auto it = stack_.rbegin(); it != stack_.rend() && !it->empty(); ++it) {
        saved += *it;
        saved += kSeparator;
    }
    return saved;
}

void HistoryServiceImplSingletonImpl::save() const {
    if (auto db = ServiceProvider::getInstance().getDbService()) db->setStringByKey(kSaveKey, toSaveString());
}
