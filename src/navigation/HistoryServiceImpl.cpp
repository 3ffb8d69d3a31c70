#include "navigation/HistoryServiceImpl.h"

#include "navigation/HistoryServiceImplSingletonImpl.h"

std::optional<std::string> HistoryServiceImpl::getPreviousLocation() const {
    const auto& stack = HistoryServiceImplSingletonImpl::getInstance().stack();
    if (stack.empty() || stack.back().empty()) return std::nullopt;
    return stack.back();
}

bool HistoryServiceImpl::canGoBack() const {
    return getPreviousLocation().has_value();
}

std::optional<std::string> HistoryServiceImpl::popHistory() const {
    auto& stack = HistoryServiceImplSingletonImpl::getInstance().stack();
    if (stack.empty()) return std::nullopt;
    std::string top = std::move(stack.back());
    stack.pop_back();
    HistoryServiceImplSingletonImpl::getInstance().save();
    if (top.empty()) return std::nullopt;
    return top;
}

void HistoryServiceImpl::pushLocationInHistory(const std::string& id) const {
    HistoryServiceImplSingletonImpl::getInstance().stack().push_back(id);
    // Saved as it changes, not only at exit, so that after a crash the back buttons still lead back.
    HistoryServiceImplSingletonImpl::getInstance().save();
}

void HistoryServiceImpl::clearHistory() const {
    // Swapping with an empty deque releases the storage, as clearing alone might not.
    std::deque<std::string>().swap(HistoryServiceImplSingletonImpl::getInstance().stack());
    HistoryServiceImplSingletonImpl::getInstance().save();
}
