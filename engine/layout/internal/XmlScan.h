// What the layout parser needs around RapidXML: a nesting bound checked before parsing (RapidXML recurses
// once per level, so a hostile file could exhaust the stack), line numbers for positions in the text, and a
// document whose memory is reused from one parse to the next.
#pragma once

#include <rapidxml/rapidxml.hpp>

#include <cstddef>

namespace engine::internal {

// Start of the first element that opens deeper than maxDepth, or null. Walks the markup as RapidXML will
// (comments, CDATA, processing instructions and declarations skipped, quoted attribute values stepped over
// since they may hold '>' or "/>"), so the depth it sees is never less than the parser's. Broken markup is
// left for the parser to report. `elements` receives the number of start tags seen.
const char* firstTooDeepElement(const char* text, const char* end, int maxDepth, size_t& elements);

// Line numbers (1-based) of positions in a text, counted forwards from the last position asked about: a
// parser visiting elements in document order scans the text about once.
class LineCounter {
public:
    LineCounter(const char* begin, const char* end) : begin_(begin), end_(end), at_(begin) {}
    int lineOf(const char* p);

private:
    const char* begin_;
    const char* end_;
    const char* at_;
    int line_ = 1;
};

// An empty RapidXML document for one parse, cleared again when the lease goes. One document serves every
// parse (parses never nest, and the engine is single-threaded) and the pool blocks it grows by are kept for
// the next parse: a layout of a few hundred nodes needs several 64 KiB blocks, and handing them back to
// malloc makes it trim the heap, so that the next parse pays a page fault per page again.
class XmlDocumentLease {
public:
    XmlDocumentLease();
    ~XmlDocumentLease();
    XmlDocumentLease(const XmlDocumentLease&) = delete;
    XmlDocumentLease& operator=(const XmlDocumentLease&) = delete;
    rapidxml::xml_document<char>& doc() { return doc_; }

private:
    rapidxml::xml_document<char>& doc_;
};

}  // namespace engine::internal
