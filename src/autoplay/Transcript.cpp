/*
 * Writes one run's steps as text, hands them to the sink and keeps them in order, so that the
 * rooms visited can be listed afterwards.
 */
#include "autoplay/Transcript.h"

#include <algorithm>
#include <cstdio>

std::string TranscriptLine::format() const {
    char time[32];
    std::snprintf(time, sizeof time, "%.1fs", simulatedSeconds);
    std::string text = "step " + std::to_string(step) + "  t=" + time + "  room " + (room.empty() ? "-" : room);
    if (actionNumber > 0)
        text += "  action " + std::to_string(actionNumber) + " (" + actionType + ")";
    else
        text += "  no action left";
    return text + "  " + what;
}

void Transcript::add(TranscriptLine line) {
    // The sink must get its text first: the next line moves the strings out of `line`.
    if (sink_) sink_(line.format());
    lines_.push_back(std::move(line));
}

std::vector<std::string> Transcript::rooms() const {
    std::vector<std::string> rooms;
    for (const TranscriptLine& line : lines_)
        if (!line.room.empty() && std::find(rooms.begin(), rooms.end(), line.room) == rooms.end())
            rooms.push_back(line.room);
    return rooms;
}
