#include "engine/layout/internal/XmlScan.h"

#include <cassert>
#include <cstdint>
#include <cstring>

#include "engine/layout/internal/AttributeValues.h"

namespace engine::internal {
namespace {

// Byte classes. The distances between interesting bytes are short (a name, a value, an indentation), so a
// plain loop over a table beats vector searches, which pay for their set-up at every stop.
enum : uint8_t {
    kBlank = 1,
    kNameStart = 2,  // may begin an element or attribute name
    kName = 4,       // may continue one
    kValueStop = 8,  // ends or interrupts the scan of a quoted value
};

struct ByteClasses {
    uint8_t of[256] = {};
    constexpr ByteClasses() {
        for (unsigned char c : {' ', '\t', '\r', '\n'}) of[c] |= kBlank;
        for (int c = 0; c < 256; ++c) {
            const bool letter =
                (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
            if (letter) of[c] |= kNameStart | kName;
            if ((c >= '0' && c <= '9') || c == '-' || c == '.') of[c] |= kName;
        }
        for (unsigned char c : {'"', '\'', '\n', '&', '<', '\0'}) of[c] |= kValueStop;
    }
    bool is(char c, uint8_t cls) const { return (of[static_cast<unsigned char>(c)] & cls) != 0; }
};
constexpr ByteClasses kBytes;

bool startsWith(const char* p, std::string_view s) {
    return std::strncmp(p, s.data(), s.size()) == 0;  // stops at the terminating NUL
}

}  // namespace

XmlScanner::XmlScanner(const char* begin, [[maybe_unused]] const char* end, int maxDepth)
    : p_(begin), maxDepth_(maxDepth) {
    assert(maxDepth > 0 && maxDepth <= kMaxStack && "the scanner keeps at most kMaxStack open elements");
    assert(*end == '\0' && "the text must be NUL-terminated");
    if (startsWith(p_, "\xEF\xBB\xBF")) p_ += 3;  // a UTF-8 byte order mark
}

XmlScanner::Event XmlScanner::fail(const char* message) {
    return fail(std::string(message));
}

XmlScanner::Event XmlScanner::fail(std::string message, int line) {
    if (!failed()) {
        message_ = std::move(message);
        errorLine_ = line > 0 ? line : line_;
    }
    inStartTag_ = false;
    return Event::Error;
}

// The loops below work on a local copy of p_: a char read may alias the scanner itself, so a loop on the
// member would store it back at every byte.
void XmlScanner::skipBlanks() {
    const char* p = p_;
    while (kBytes.is(*p, kBlank)) {
        if (*p == '\n') ++line_;
        ++p;
    }
    p_ = p;
}

bool XmlScanner::skipPast(std::string_view terminator, const char* what) {
    const int opened = line_;
    for (const char* p = p_; *p; ++p) {
        if (*p == '\n') {
            ++line_;
        } else if (*p == terminator[0] && startsWith(p, terminator)) {
            p_ = p + terminator.size();
            return true;
        }
    }
    fail(std::string("malformed XML: ") + what + " opened here is not closed (no \"" +
             std::string(terminator) + "\")",
         opened);
    return false;
}

XmlScanner::Event XmlScanner::next() {
    if (failed()) return Event::Error;
    if (inStartTag_) {
        XmlAttribute skipped;
        while (nextAttribute(skipped)) {
        }
        if (failed()) return Event::Error;
    }
    if (pendingEnd_) {
        pendingEnd_ = false;
        --depth_;
        return Event::End;
    }
    for (;;) {
        // Text up to the next tag: ignored inside elements, only blanks allowed outside them.
        const char* p = p_;
        for (;; ++p) {
            const char c = *p;
            if (c == '<') break;
            if (c == '\n') {
                ++line_;
            } else if (c == '\0') {
                if (depth_ == 0) return Event::Done;
                return fail("malformed XML: the file ends before " + element(open_[depth_ - 1]) + " (line " +
                            std::to_string(openLine_[depth_ - 1]) + ") is closed");
            } else if (depth_ == 0 && !kBytes.is(c, kBlank)) {
                return fail(rootSeen_ ? "malformed XML: text after the end of the root element"
                                      : "malformed XML: text before the first element");
            }
        }
        p_ = p;
        const char c = p[1];
        if (c == '/') return endTag();
        if (c != '!' && c != '?') return startTag();
        if (!markup()) return Event::Error;
    }
}

XmlScanner::Event XmlScanner::startTag() {
    const char* at = p_ + 1;
    if (!kBytes.is(*at, kNameStart)) return fail("malformed XML: expected an element name after '<'");
    const char* name = at;
    while (kBytes.is(*at, kName)) ++at;  // a local: see skipBlanks
    if (depth_ >= maxDepth_)
        return fail("elements are nested deeper than " + std::to_string(maxDepth_) + " levels");
    name_ = std::string_view(name, static_cast<size_t>(at - name));
    elementLine_ = line_;
    open_[depth_] = name_;
    openLine_[depth_] = line_;
    ++depth_;
    rootSeen_ = markupSeen_ = true;
    p_ = at;
    inStartTag_ = true;
    return Event::Start;
}

bool XmlScanner::nextAttribute(XmlAttribute& a) {
    if (!inStartTag_) return false;
    const std::string_view owner = open_[depth_ - 1];
    skipBlanks();
    const char c = *p_;
    if (c == '>') {
        ++p_;
        inStartTag_ = false;
        return false;
    }
    if (c == '/') {
        if (p_[1] != '>') {
            fail("malformed XML: expected \"/>\" or '>' to end the start tag of " + element(owner));
            return false;
        }
        p_ += 2;
        inStartTag_ = false;
        pendingEnd_ = true;
        return false;
    }
    if (!kBytes.is(c, kNameStart)) {
        fail(c == '\0' ? "malformed XML: the file ends inside the start tag of " + element(owner)
                       : "malformed XML: expected an attribute name, \"/>\" or '>' in the start tag of " +
                             element(owner));
        return false;
    }
    const char* p = p_;
    const char* name = p;
    while (kBytes.is(*p, kName)) ++p;
    a.name = std::string_view(name, static_cast<size_t>(p - name));
    a.line = line_;
    if (*p != '=') {  // blanks around '=' are rare: only then a call
        p_ = p;
        skipBlanks();
        p = p_;
        if (*p != '=') {
            fail("malformed XML: attribute " + quoted(a.name) + " has no value (expected '=')");
            return false;
        }
    }
    ++p;
    if (*p != '"' && *p != '\'') {
        p_ = p;
        skipBlanks();
        p = p_;
    }
    const char quote = *p;
    if (quote != '"' && quote != '\'') {
        p_ = p;
        fail("malformed XML: the value of attribute " + quoted(a.name) + " must be in quotes");
        return false;
    }
    const char* value = ++p;
    bool ampersand = false;
    for (;; ++p) {
        const char b = *p;
        if (!kBytes.is(b, kValueStop)) continue;
        if (b == quote) break;
        if (b == '\n') {
            ++line_;
        } else if (b == '&') {
            ampersand = true;
        } else if (b == '<' || b == '\0') {
            p_ = p;
            fail(b == '<' ? "malformed XML: '<' in the value of attribute " + quoted(a.name) + " (write &lt;)"
                          : "malformed XML: the file ends inside the value of attribute " + quoted(a.name));
            return false;
        }
    }
    a.value = std::string_view(value, static_cast<size_t>(p - value));
    a.hasAmpersand = ampersand;
    p_ = p + 1;
    return true;
}

XmlScanner::Event XmlScanner::endTag() {
    const char* at = p_ + 2;
    const char* name = at;
    while (kBytes.is(*at, kName)) ++at;
    const std::string_view closing(name, static_cast<size_t>(at - name));
    const std::string tag = "</" + std::string(closing) + ">";
    if (depth_ == 0) return fail("malformed XML: " + tag + " closes no open element");
    if (closing != open_[depth_ - 1])
        return fail("malformed XML: " + tag + " does not close " + element(open_[depth_ - 1]) +
                    " (opened on line " + std::to_string(openLine_[depth_ - 1]) + ")");
    p_ = at;
    skipBlanks();
    if (*p_ != '>') return fail("malformed XML: expected '>' to end " + tag);
    ++p_;
    --depth_;
    return Event::End;
}

bool XmlScanner::markup() {
    if (startsWith(p_, "<!--")) {
        p_ += 4;
        markupSeen_ = true;
        return skipPast("-->", "a comment");
    }
    if (startsWith(p_, "<?xml") && (kBytes.is(p_[5], kBlank) || p_[5] == '?')) {
        if (markupSeen_) {
            fail("malformed XML: the XML declaration <?xml ...?> may only open the file");
            return false;
        }
        markupSeen_ = true;
        p_ += 5;
        return skipPast("?>", "the XML declaration");
    }
    if (p_[1] == '?') {
        fail("malformed XML: processing instructions (<?...?>) are not part of the layout format");
    } else if (startsWith(p_, "<![CDATA[")) {
        fail(
            "malformed XML: CDATA sections are not part of the layout format (a layout says everything in "
            "attributes)");
    } else if (startsWith(p_, "<!DOCTYPE")) {
        fail(
            "malformed XML: a layout file takes no DOCTYPE (values know the five predefined entities and "
            "character references, and nothing else needs declaring)");
    } else {
        fail("malformed XML: unknown markup after \"<!\" (only comments <!-- ... --> may stand here)");
    }
    return false;
}

}  // namespace engine::internal
