// A single-pass reader of the XML that layout files are written in: elements, attributes in quotes,
// comments, an XML declaration opening the file, and text between elements (skipped: everything a layout
// says is in attributes). It counts lines and nesting depth as it goes and hands out names and raw
// attribute values as views into the text, so reading a file allocates nothing here.
//
// Refused, each with a "malformed XML: ..." message and the line: DOCTYPE (a layout declares no entities of
// its own), CDATA sections, processing instructions other than the declaration, a closing tag that names
// another element, a start tag or value left open, text outside the root element, '<' inside a value,
// nesting deeper than the limit (a message of its own). Entities inside values are not decoded here: a value
// says whether it holds a '&' (see appendDecoded in AttributeValues.h).
#pragma once

#include <string>
#include <string_view>

namespace engine::internal {

struct XmlAttribute {
    std::string_view name;
    std::string_view value;  // as written between the quotes
    int line = 0;            // of the name
    bool hasAmpersand = false;
};

class XmlScanner {
public:
    enum class Event {
        Start,  // a start tag: name() and line() are the element's; its attributes follow (nextAttribute)
        End,    // the end of the innermost open element (its end tag, or "/>" of its start tag)
        Done,   // the end of the file, with every element closed
        Error   // malformed markup: errorLine() and errorMessage() say where and what
    };

    // The text must end with a NUL at `end` and hold no other NUL byte (the reader checks that first).
    // Elements may nest maxDepth levels deep, the outermost counting as level 1.
    XmlScanner(const char* begin, const char* end, int maxDepth);

    // The next start tag or end of an element. Attributes of a start tag that were not read are skipped.
    Event next();
    // The next attribute of the start tag just returned; false once there is none left, or on an error
    // (then failed() is true and the next call of next() returns Error).
    bool nextAttribute(XmlAttribute& attribute);

    std::string_view name() const { return name_; }  // of the element that the last Start opened
    int line() const { return elementLine_; }        // of that element's start tag
    bool failed() const { return !message_.empty(); }
    int errorLine() const { return errorLine_; }
    const std::string& errorMessage() const { return message_; }

private:
    static constexpr int kMaxStack = 128;

    // The first failure is kept; it is reported at the current line unless another is given.
    Event fail(const char* message);
    Event fail(std::string message, int line = 0);
    void skipBlanks();
    bool skipPast(std::string_view terminator, const char* what);  // counting lines on the way
    Event startTag();
    Event endTag();
    bool markup();  // a comment or the declaration skipped; anything else after "<!" or "<?" refused

    const char* p_;
    int line_ = 1;
    const int maxDepth_;
    int depth_ = 0;
    bool inStartTag_ = false;  // attributes of the last start tag not all read yet
    bool pendingEnd_ = false;  // the last start tag ended with "/>"
    bool rootSeen_ = false;
    bool markupSeen_ = false;  // anything but blanks so far: the declaration may no longer come
    std::string_view name_;
    int elementLine_ = 0;
    std::string_view open_[kMaxStack];  // names of the open elements, outermost first
    int openLine_[kMaxStack] = {};      // and the lines of their start tags
    std::string message_;
    int errorLine_ = 0;
};

}  // namespace engine::internal
