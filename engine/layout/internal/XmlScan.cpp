#include "engine/layout/internal/XmlScan.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/layout/internal/AttributeValues.h"

namespace engine::internal {
namespace {

// Byte classes of names and blanks, which are a few bytes long: a loop over a table is the quickest way
// through them.
enum : uint8_t {
    kBlank = 1,
    kNameStart = 2,  // may begin an element or attribute name
    kName = 4,       // may continue one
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
    }
    bool is(char c, uint8_t cls) const { return (of[static_cast<unsigned char>(c)] & cls) != 0; }
};
constexpr ByteClasses kBytes;

bool startsWith(const char* p, std::string_view s) {
    return std::strncmp(p, s.data(), s.size()) == 0;  // stops at the terminating NUL
}

// Names are a few bytes long: a byte loop, whose exit the processor predicts well, beats classifying 16
// bytes at once, which puts a long chain of vector operations between a name and what follows it.
const char* nameEnd(const char* p) {
    while (kBytes.is(*p, kName)) ++p;  // stops at the terminating NUL
    return p;
}

const char* skipBlanks(const char* p) {
    while (kBytes.is(*p, kBlank)) ++p;  // stops at the terminating NUL
    return p;
}

// The first of [p, end) that is a, b or c; end when there is none. Values, indentation and comments are
// searched this way: SSE2 (part of every x86-64) compares 16 bytes at once, so a span of any length costs one
// well-predicted test per 16 bytes instead of a byte loop whose exit is mispredicted at every span. Other
// machines, and the last few bytes of the text, take the byte loop.
const char* findFirstOf(const char* p, const char* end, char a, char b, char c) {
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(a), vb = _mm_set1_epi8(b), vc = _mm_set1_epi8(c);
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, va), _mm_cmpeq_epi8(bytes, vb)),
                                          _mm_cmpeq_epi8(bytes, vc));
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
        if (mask != 0) return p + std::countr_zero(mask);
    }
#endif
    for (; p < end; ++p)
        if (*p == a || *p == b || *p == c) return p;
    return end;
}

const char* findByte(const char* p, const char* end, char c) {
    return findFirstOf(p, end, c, c, c);
}

}  // namespace

XmlScanner::XmlScanner(const char* begin, const char* end, int maxDepth)
    : begin_(begin), end_(end), p_(begin), maxDepth_(maxDepth) {
    attributes_.reserve(kUsualAttributes);
    assert(maxDepth > 0 && maxDepth <= kMaxStack && "the scanner keeps at most kMaxStack open elements");
    assert(*end == '\0' && "the text must be NUL-terminated");
    if (startsWith(p_, "\xEF\xBB\xBF")) p_ += 3;  // a UTF-8 byte order mark
}

int XmlScanner::lineAt(const char* at) const {
    return 1 + static_cast<int>(std::count(begin_, at, '\n'));
}

XmlScanner::Event XmlScanner::fail(std::string message, const char* at) {
    if (!failed()) {
        message_ = std::move(message);
        errorAt_ = at;
    }
    return Event::Error;
}

bool XmlScanner::skipPast(std::string_view terminator, const char* what) {
    const char* opened = p_;
    for (const char* p = p_; (p = findByte(p, end_, terminator[0])) != end_; ++p) {
        if (startsWith(p, terminator)) {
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
    if (pendingEnd_) {
        pendingEnd_ = false;
        --depth_;
        return Event::End;
    }
    for (;;) {
        // Text up to the next tag: ignored inside elements, only blanks allowed outside them. The loops work
        // on a local copy of p_: a char read may alias the scanner itself, so a loop on the member would
        // store it back at every byte.
        const char* p = p_;
        if (depth_ > 0) {
            p = findByte(p, end_, '<');
            if (p == end_) return refuseUnclosed();
        } else {
            for (; *p != '<'; ++p) {
                if (*p == '\0') return Event::Done;
                if (!kBytes.is(*p, kBlank)) return refuseText(p);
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
    const char* name = p_ + 1;
    if (!kBytes.is(*name, kNameStart)) return fail("malformed XML: expected an element name after '<'");
    if (depth_ >= maxDepth_) return refuseDepth();
    const char* const end = nameEnd(name);
    name_ = std::string_view(name, static_cast<size_t>(end - name));
    open_[depth_] = name_;
    ++depth_;
    rootSeen_ = markupSeen_ = true;
    readAttributes(end);
    return Event::Start;  // even when an attribute is malformed: the ones before it come first
}

// The whole start tag in one loop, so that the position stays in a register and the parser then works on
// attributes that no longer depend on each other.
void XmlScanner::readAttributes(const char* p) {
    attributes_.clear();
    for (;;) {
        p = skipBlanks(p);
        const char c = *p;
        if (c == '>') {
            p_ = p + 1;
            return;
        }
        if (c == '/' && p[1] == '>') {
            p_ = p + 2;
            pendingEnd_ = true;
            return;
        }
        if (!kBytes.is(c, kNameStart)) return refuseInStartTag(p);
        const char* const nameBegin = p;
        p = nameEnd(p);
        const std::string_view name(nameBegin, static_cast<size_t>(p - nameBegin));
        if (*p != '=') {  // blanks around '=' are rare
            p = skipBlanks(p);
            if (*p != '=') return refuseAttribute(name, ValueProblem::NoEquals, p);
        }
        ++p;
        if (*p != '"' && *p != '\'') p = skipBlanks(p);
        const char quote = *p;
        if (quote != '"' && quote != '\'') return refuseAttribute(name, ValueProblem::NotQuoted, p);
        const char* const value = ++p;
        bool ampersand = false;
        for (;; ++p) {
            p = findFirstOf(p, end_, quote, '&', '<');
            if (*p == quote) break;
            if (p == end_) return refuseAttribute(name, ValueProblem::EndsInside, p);
            if (*p == '<') return refuseAttribute(name, ValueProblem::LessThan, p);
            ampersand = true;
        }
        attributes_.push_back({name, std::string_view(value, static_cast<size_t>(p - value)), ampersand});
        ++p;
    }
}

XmlScanner::Event XmlScanner::refuseUnclosed() {
    const std::string_view open = open_[depth_ - 1];
    return fail("malformed XML: the file ends before " + element(open) + " (line " +
                    std::to_string(lineAt(open.data())) + ") is closed",
                end_);
}

XmlScanner::Event XmlScanner::refuseText(const char* at) {
    return fail(rootSeen_ ? "malformed XML: text after the end of the root element"
                          : "malformed XML: text before the first element",
                at);
}

XmlScanner::Event XmlScanner::refuseDepth() {
    return fail("elements are nested deeper than " + std::to_string(maxDepth_) + " levels");
}

void XmlScanner::refuseInStartTag(const char* at) {
    const std::string owner = element(open_[depth_ - 1]);
    if (*at == '/')
        fail("malformed XML: expected \"/>\" or '>' to end the start tag of " + owner, at);
    else if (*at == '\0')
        fail("malformed XML: the file ends inside the start tag of " + owner, at);
    else
        fail("malformed XML: expected an attribute name, \"/>\" or '>' in the start tag of " + owner, at);
}

void XmlScanner::refuseAttribute(std::string_view name, ValueProblem problem, const char* at) {
    const std::string attribute = quoted(name);
    switch (problem) {
        case ValueProblem::NoEquals:
            fail("malformed XML: attribute " + attribute + " has no value (expected '=')", at);
            break;
        case ValueProblem::NotQuoted:
            fail("malformed XML: the value of attribute " + attribute + " must be in quotes", at);
            break;
        case ValueProblem::EndsInside:
            fail("malformed XML: the file ends inside the value of attribute " + attribute, at);
            break;
        case ValueProblem::LessThan:
            fail("malformed XML: '<' in the value of attribute " + attribute + " (write &lt;)", at);
            break;
    }
}

XmlScanner::Event XmlScanner::endTag() {
    const char* at = p_ + 2;
    const char* name = at;
    at = nameEnd(at);
    const std::string_view closing(name, static_cast<size_t>(at - name));
    const std::string tag = "</" + std::string(closing) + ">";
    if (depth_ == 0) return fail("malformed XML: " + tag + " closes no open element");
    const std::string_view open = open_[depth_ - 1];
    if (closing != open)
        return fail("malformed XML: " + tag + " does not close " + element(open) + " (opened on line " +
                    std::to_string(lineAt(open.data())) + ")");
    at = skipBlanks(at);
    if (*at != '>') return fail("malformed XML: expected '>' to end " + tag, at);
    p_ = at + 1;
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
