// A single-pass reader of the XML that layout files are written in: elements, attributes in quotes,
// comments, an XML declaration opening the file, and text between elements (skipped: everything a layout
// says is in attributes). It keeps the open elements as it goes, so nesting is bounded while reading, and
// hands out names and raw attribute values as views into the text.
//
// Lines are not counted while scanning: every name and value handed out is a view into the text, so its
// position is known, and lineAt() counts the lines up to a position when a message needs one.
//
// Refused, each with a "malformed XML: ..." message and the line: DOCTYPE (a layout declares no entities of
// its own), CDATA sections, processing instructions other than the declaration, a closing tag that names
// another element, a start tag or value left open, text outside the root element, '<' inside a value,
// nesting deeper than the limit (a message of its own). Entities inside values are not decoded here: a value
// says whether it holds a '&' (see appendDecoded in AttributeValues.h).
#pragma once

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

    // `text` must be followed by a NUL (text.data()[text.size()] == '\0') and hold no NUL of its own (the
    // reader checks that first): the scan stops at that NUL. Elements may nest maxDepth levels deep, the
    // outermost counting as level 1.
    XmlScanner(std::string_view text, int maxDepth);

    // The next start tag or end of an element.
    Event next();

    // The name of the element that the last Start opened: a view into the text, right after its '<'.
    std::string_view name() const { return name_; }
    // The attributes of that start tag, in file order. When one is malformed, the ones before it are here and
    // failed() is true: the next call of next() returns Error.
    const std::vector<XmlAttribute>& attributes() const { return attributes_; }
    // The line (1 for the first) of a position in the text. Counted at every call: for messages only.
    int lineAt(const char* at) const;
    bool failed() const { return !message_.empty(); }
    int errorLine() const { return lineAt(errorAt_); }
    const std::string& errorMessage() const { return message_; }

private:
    // The first failure is kept, with the position it is reported at (the scan position unless another is
    // given).
    Event fail(std::string message) { return fail(std::move(message), p_); }
    Event fail(std::string message, const char* at);
    bool skipPast(std::string_view terminator, const char* what);
    Event startTag();
    void readAttributes();  // from p_, just after the element's name, to the end of the start tag
    bool readValue(std::string_view name);  // from p_, after the attribute's name
    // "malformed XML: ", then the three parts with the attribute's name quoted: false.
    bool failAttribute(const char* before, std::string_view name, const char* after);
    Event endTag();
    bool markup();  // a comment or the declaration skipped; anything else after "<!" or "<?" refused

    const std::string_view text_;
    const char* p_;
    const int maxDepth_;
    bool pendingEnd_ = false;  // the last start tag ended with "/>"
    bool rootSeen_ = false;
    bool markupSeen_ = false;  // anything but blanks so far: the declaration may no longer come
    std::string_view name_;
    std::vector<std::string_view> open_;  // names of the open elements, outermost first
    std::vector<XmlAttribute> attributes_;
    std::string message_;
    const char* errorAt_ = nullptr;
};

}  // namespace engine::internal
