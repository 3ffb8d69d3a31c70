// The navigation history for the whole process: a stack of location ids (top = the location the player
// came from most recently). An empty entry means "no way back".
//
// Created on the first history operation, it restores itself from the save key "history_service" (the ids
// from top to bottom, each followed by "|"); at process exit it writes itself back. Entries below an empty
// entry are not saved. It fetches the service provider while it is being built, so the provider outlives it.
#pragma once

#include <deque>
#include <string>

class HistoryServiceImplSingletonImpl {
public:
    static constexpr const char* kSaveKey = "history_service";

    static HistoryServiceImplSingletonImpl& getInstance();
    ~HistoryServiceImplSingletonImpl();

    // The stack, bottom first; the top is back().
    std::deque<std::string>& stack() { return stack_; }
    const std::deque<std::string>& stack() const { return stack_; }

    // The saved form of the stack: top to bottom, each id followed by "|", up to the first empty entry.
    std::string toSaveString() const;
    // Writes toSaveString() under "history_service" now (the exit does it too); the stack is unchanged.
    void save() const;
    // Replaces the stack with the one saved in the store, as at creation (tests, a replaced store).
    void load();

private:
    HistoryServiceImplSingletonImpl();
    std::deque<std::string> stack_;
};
