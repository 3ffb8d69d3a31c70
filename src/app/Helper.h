// Number and text conversions used by the content readers, and the scroll-view variant of preparing a label.
#pragma once

#include <charconv>
#include <sstream>
#include <string>
#include <type_traits>

namespace engine {
class Node;
class Text;
}  // namespace engine

class Helper {
public:
    // Reads a number from the start of text as a stream would: leading blanks skipped, an optional sign,
    // digits; whatever follows is ignored ("3 apples" gives 3). When nothing can be read, or the number does
    // not fit the type, gives defaultValue.
    template <class T>
    static T getValFromString(const std::string& text, T defaultValue) {
        if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            // The content readers read every number through here: a stream per number costs more than the
            // parse of the whole file around it.
            const char* p = text.data();
            const char* end = p + text.size();
            while (p != end && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) ++p;
            if (p != end && *p == '+') {
                ++p;
                if (p != end && *p == '-') return defaultValue;  // "+-5" is no number
            }
            T value{};
            auto [stop, error] = std::from_chars(p, end, value);
            (void)stop;
            return error == std::errc() ? value : defaultValue;
        }
        std::istringstream in(text);
        T value{};
        if (!(in >> value)) return defaultValue;
        return value;
    }

    // Decimal text of a value, as a stream writes it ("-7").
    template <class T>
    static std::string getStringFromType(T value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }

    // The scroll view scrollName (a direct child of root) grows its inner container's height by factor; its
    // label textName is sized (scroll width - 20, scroll height x factor) and stops adapting to its content.
    // The text is left as it is. Null when either is missing.
    static engine::Text* handleListView(engine::Node* root, const std::string& scrollName, const std::string& textName,
                                        int factor);
};
