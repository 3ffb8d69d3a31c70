// The autoplayer's account of a run: one line per step (room, scenario action, what was done, simulated
// time), kept and handed to a sink as it is written.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct TranscriptLine {
    int step = 0;
    std::string room;        // empty outside a room
    int actionNumber = 0;    // 0: no action left
    std::string actionType;  // OTHER, APPLY, UNION, NONE
    std::string what;
    double simulatedSeconds = 0.0;

    // "step 12  t=301.5s  room third  action 7 (APPLY)  dragged the tool ..."
    std::string format() const;
};

class Transcript {
public:
    using Sink = std::function<void(const std::string& line)>;
    explicit Transcript(Sink sink = {}) : sink_(std::move(sink)) {}

    void add(TranscriptLine line);
    const std::vector<TranscriptLine>& lines() const { return lines_; }
    // Every room that appears, in order of first appearance.
    std::vector<std::string> rooms() const;

private:
    Sink sink_;
    std::vector<TranscriptLine> lines_;
};
