// A single-pass reader of the XML that layout files are written in: elements, attributes in quotes,
// comments, an XML declaration opening the file, and text between elements (skipped: everything a layout
// says is in attributes). It keeps the nesting depth as it goes and hands out names and raw attribute values
// as views into the text, so reading a file allocates nothing here.
//
// Lines are not counted while scanning: every name and value handed out is a view into the text, so its
// position is known, and lineAt() counts the lines up to a position when a message needs one. Errors are rare
// and the scan then only looks at the bytes that shape the markup.
//
// Refused, each with a "malformed XML: ..." message and the line: DOCTYPE (a layout declares no entities of
// its own), CDATA sections, processing instructions other than the declaration, a closing tag that names
// another element, a start tag or value left open, text outside the root element, '<' inside a value,
// nesting deeper than the limit (a message of its own). Entities inside values are not decoded here: a value
// says whether it holds a '&' (see appendDecoded in AttributeValues.h).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::internal {

struct XmlAttribute {
    std::string_view name;   // a view into the text, so name.data() is where the attribute stands
    std::string_view value;  // as written between the quotes
    bool hasAmpersand = false;
};

class XmlScanner {
public:
    enum class Event {
        Start,  // a start tag: name() and attributes() are the element's
        End,    // the end of the innermost open element (its end tag, or "/>" of its start tag)
        Done,   // the end of the file, with every element closed
        Error   // malformed markup: errorLine() and errorMessage() say where and what
    };

    // The text must end with a NUL at `end` and hold no other NUL byte (the reader checks that first).
    // Elements may nest maxDepth levels deep, the outermost counting as level 1.
    XmlScanner(const char* begin, const char* end, int maxDepth);

    // The next start tag or end of an element.
    Event next();

    // The name of the element that the last Start opened: a view into the text, right after its '<'.
    std::string_view name() const { return name_; }
    // The attributes of that start tag, in file order. When one is malformed, the ones before it are here and
    // failed() is true: the next call of next() returns Error.
    std::span<const XmlAttribute> attributes() const { return attributes_; }
    // The line (1 for the first) of a position in the text. Counted at every call: for messages only.
    int lineAt(const char* at) const;
    int line() const { return lineAt(name_.data()); }  // of the last Start's tag
    bool failed() const { return !message_.empty(); }
    int errorLine() const { return lineAt(errorAt_); }
    const std::string& errorMessage() const { return message_; }

private:
    static constexpr int kMaxStack = 128;
    static constexpr size_t kUsualAttributes = 16;  // more are rare: the list grows then

    // The first failure is kept, with the position it is reported at (the scan position unless another is
    // given).
    Event fail(std::string message) { return fail(std::move(message), p_); }
    Event fail(std::string message, const char* at);
    bool skipPast(std::string_view terminator, const char* what);
    // The refusals build their messages out of line ("cold"), which keeps the paths that every element and
    // attribute take small.
    enum class ValueProblem : uint8_t { NoEquals, NotQuoted, EndsInside, LessThan };
    [[gnu::cold]] Event refuseUnclosed();
    [[gnu::cold]] Event refuseText(const char* at);
    [[gnu::cold]] Event refuseDepth();
    [[gnu::cold]] void refuseInStartTag(const char* at);
    [[gnu::cold]] void refuseAttribute(std::string_view name, ValueProblem problem, const char* at);
    Event startTag();
    void readAttributes(const char* p);  // after the element's name
    Event endTag();
    bool markup();  // a comment or the declaration skipped; anything else after "<!" or "<?" refused

    const char* const begin_;
    const char* const end_;
    const char* p_;
    const int maxDepth_;
    int depth_ = 0;
    bool pendingEnd_ = false;  // the last start tag ended with "/>"
    bool rootSeen_ = false;
    bool markupSeen_ = false;  // anything but blanks so far: the declaration may no longer come
    std::string_view name_;
    std::vector<XmlAttribute> attributes_;
    std::string_view open_[kMaxStack];  // names of the open elements, outermost first (views: where they are)
    std::string message_;
    const char* errorAt_ = nullptr;
};

}  // namespace engine::internal
