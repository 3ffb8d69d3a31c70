// A problem in a content file, as the readers report it and the executables print it: the asset name of the
// file, the line (1-based; 0 when the reader cannot tell) and what is wrong, in words an author can act on.
#pragma once

#include <string>

namespace engine {

struct ContentError {
    std::string file;
    int line = 0;
    std::string message;

    // "file:line: message", or "file: message" when the line is unknown.
    std::string toString() const {
        std::string s = file;
        if (line > 0) s += ':' + std::to_string(line);
        s += ": ";
        s += message;
        return s;
    }
};

}  // namespace engine
