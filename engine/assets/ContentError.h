// A problem in a content file, as the readers report it and the executables print it: the asset name of the
// file, the line (1-based; 0 when the reader cannot tell) and what is wrong, in words an author can act on.
#pragma once

#include <string>

namespace engine {

struct ContentError {
    std::string file;
    int line = 0;
    std::string message;
    // A warning is content that the game reads past (an element or attribute it does not know): worth an
    // author's look, not a reason to refuse the content, unless the checker is asked to be strict.
    bool warning = false;

    // "file:line: message", or "file: message" when the line is unknown; "warning: " before a warning's
    // message.
    std::string toString() const {
        std::string s = file;
        if (line > 0) s += ':' + std::to_string(line);
        s += warning ? ": warning: " : ": ";
        s += message;
        return s;
    }
};

}  // namespace engine
