// The history service: every operation works on HistoryServiceImplSingletonImpl's stack.
#pragma once

#include "navigation/IHistoryService.h"

class HistoryServiceImpl : public IHistoryService {
public:
    // The top when the stack is not empty and the top is not empty; absent otherwise.
    std::optional<std::string> getPreviousLocation() const override;
    bool canGoBack() const override;
    // Removes the top and returns it (absent when it was the empty entry); an empty stack stays as it is.
    std::optional<std::string> popHistory() const override;
    void pushLocationInHistory(const std::string& id) const override;
    void clearHistory() const override;
};
