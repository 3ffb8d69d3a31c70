// One content XML file while it is being read: the bytes read through a ContentSource, checked by one scan
// (size, UTF-8, every closing tag against its opening tag, nesting depth, element count, value length),
// then parsed in place by RapidXML; and the content errors found in it. The document lives as long as this
// object; readers copy every value they keep.
//
// A file reports at most one content error: after the first one (the file is missing, malformed, nested
// too deeply, or lacks a required element or attribute) failed() is true and the reader stops reading it.
// The error stands at the line of the fault itself (an unclosed element: where it was opened), so nothing
// follows from it. Warnings (unknown elements and attributes) do not stop the file.
// Lines are 1-based lines of the original bytes; for an element, the line of its name.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <rapidxml/rapidxml.hpp>

#include "data/ContentReferences.h"
#include "data/XmlVocabulary.h"
#include "engine/assets/ContentError.h"

class ContentSource;

using XmlNode = rapidxml::xml_node<>;

class XmlContentFile {
public:
    // RapidXML recurses once per nesting level; deeper files are refused before parsing.
    static constexpr int kMaxNestingDepth = 128;
    // Far above any real content (the demo's largest file has a few hundred), and a bound on the memory a
    // hostile file can make the parser take.
    static constexpr size_t kMaxElements = 200000;
    // The longest attribute value or text: the longest text of the demo is a few hundred bytes.
    static constexpr size_t kMaxValueBytes = 64u << 10;

    // role, when given, says what the file was read as ("the location file of room \"a\", named in
    // data/xmls/rooms.xml"); a file without the root element its reader expects says so.
    XmlContentFile(const ContentSource& source, std::string name, std::vector<engine::ContentError>& errors,
                   std::string role = {});
    ~XmlContentFile();
    XmlContentFile(const XmlContentFile&) = delete;
    XmlContentFile& operator=(const XmlContentFile&) = delete;

    const std::string& name() const { return name_; }
    bool failed() const { return failed_; }

    // The first top-level element with that name; null (and a content error) when the file could not be
    // parsed or has no such element.
    const XmlNode* requireRoot(const char* elementName);
    // The first child element of parent with that name; null and a content error when there is none.
    const XmlNode* requireChild(const XmlNode* parent, const char* elementName);
    // The value of element's first attribute with that name; false and a content error when it is absent.
    bool requireAttribute(const XmlNode* element, std::string_view attributeName, std::string& value);

    // Reports a content error at element's line (0 for null: the file as a whole) and stops the file.
    void fail(const XmlNode* element, std::string message);
    // A warning for every element below (and including) top that no rule of the vocabularies names in its
    // place, and for every attribute its rule does not list; each unknown name once per place and file.
    void warnUnknown(const XmlNode* top, std::span<const XmlVocabulary> vocabularies);
    void warnUnknown(const XmlNode* top, std::initializer_list<XmlVocabulary> vocabularies) {
        warnUnknown(top, std::span<const XmlVocabulary>(vocabularies.begin(), vocabularies.size()));
    }
    int lineOf(const XmlNode* element) const;

private:
    int lineAtOffset(size_t offset) const;
    void warn(const XmlNode* element, std::string message);

    std::string name_;
    std::string role_;
    std::vector<engine::ContentError>& errors_;
    std::string original_;      // untouched bytes, for line numbers (parsing rewrites the buffer)
    std::vector<char> buffer_;  // the bytes plus a terminating zero, parsed in place
    std::unique_ptr<rapidxml::xml_document<>> document_;
    bool failed_ = false;
    std::vector<std::string> warnedPlaces_;
    // Line numbers are asked for mostly in document order: count on from the last answer.
    mutable size_t lastOffset_ = 0;
    mutable int lastLine_ = 1;
};

// While a reader hands elements of its file to code that does not know the file (the zoom-zone strategy
// factories), it makes the file current for that time; such code reports through the two functions below,
// and the reader sees failed() afterwards. Scopes nest; the innermost file is current.
class CurrentXmlContentFile {
public:
    // around: the element an error is placed at when the reporting code has none (a zone whose
    // parameter element is absent), or null.
    // references: where the reporting code notes what it refers to (the checker), or null.
    explicit CurrentXmlContentFile(XmlContentFile& file, const XmlNode* around = nullptr,
                                   ContentReferences* references = nullptr);
    ~CurrentXmlContentFile();
    CurrentXmlContentFile(const CurrentXmlContentFile&) = delete;
    CurrentXmlContentFile& operator=(const CurrentXmlContentFile&) = delete;
    static XmlContentFile* get();
    static const XmlNode* around();
    static ContentReferences* references();

private:
    XmlContentFile* previousFile_;
    const XmlNode* previousAround_;
    ContentReferences* previousReferences_;
};

// Reads a required attribute of an element of the current file; when it is absent, a content error of
// that file at the element's line (or, with no current file, a log line) and false. A null element stands
// for an absent parameter element: an error too, at the line of the scope's `around` element.
bool requireContentAttribute(const XmlNode* element, std::string_view attributeName, std::string& value);
// A content error at element's line of the current file (a log line when there is none).
void reportContentError(const XmlNode* element, std::string message);
// Warnings of the current file for what the vocabularies do not know below element (nothing when there is
// no current file or element is null).
void warnUnknownContent(const XmlNode* element, std::span<const XmlVocabulary> vocabularies);
// Notes, for the checker, that element of the current file refers to target (nothing when the checker is
// not listening, or target is empty). A null element stands for the scope's `around` element.
void noteContentReference(const XmlNode* element, ContentReferenceKind kind, const std::string& target,
                          const std::string& scope = {});

// Notes that the element `at` of file refers to target (nothing when references is null or target empty).
void noteReference(ContentReferences* references, ContentReferenceKind kind, const std::string& target,
                   const XmlContentFile& file, const XmlNode* at, const std::string& scope = {});

// Child and sibling walks over elements only (text and CDATA nodes are passed over).
const XmlNode* firstChildElement(const XmlNode* parent, const char* elementName = nullptr);
// The next sibling element with that name (any name when null).
const XmlNode* nextSiblingElement(const XmlNode* element, const char* elementName = nullptr);
// The first attribute of element with that name, or null (also for a null element).
const rapidxml::xml_attribute<>* findAttribute(const XmlNode* element, std::string_view attributeName);
// The value of the first attribute with that name, or fallback when there is none.
std::string attributeOr(const XmlNode* element, std::string_view attributeName, const std::string& fallback = {});
bool hasAttribute(const XmlNode* element, std::string_view attributeName);

// What is structurally wrong with an XML text, found in one scan before RapidXML sees it: the offset of
// the fault and what it is, or an empty message. Never passes a text that would take RapidXML deeper than
// kMaxNestingDepth (comments, CDATA, processing instructions and quoted attribute values are skipped).
struct XmlFault {
    size_t offset = 0;
    std::string message;
};
XmlFault scanXmlStructure(const std::string& text);
