// The stack of locations the player came from; the top is the most recent. An empty entry means "no way
// back" (the back button is hidden).
#pragma once

#include <optional>
#include <string>

class IHistoryService {
public:
    virtual ~IHistoryService() = default;
    virtual std::optional<std::string> getPreviousLocation() const = 0;
    virtual bool canGoBack() const = 0;
    virtual std::optional<std::string> popHistory() const = 0;
    virtual void pushLocationInHistory(const std::string& id) const = 0;
    virtual void clearHistory() const = 0;
};
