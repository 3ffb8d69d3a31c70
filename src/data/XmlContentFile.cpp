/*
 * Turns the bytes of one content file into a tree that readers can walk, in stages that each rely
 * on the one before: encoding scan, structure scan, then an in-place RapidXML parse of a separate
 * copy. Names and values in the tree point into that copy, so they last as long as the file
 * object. Readers start at the root and go down through the require calls. The first failure sets
 * a flag that makes those calls return null or false from then on. Code that does not hold the
 * file object reaches it through a scoped set of current pointers.
 */
#include "data/XmlContentFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "data/ContentSource.h"
#include "engine/app/Log.h"

namespace {

bool startsWith(const char* text, const char* prefix) {
    // strncmp stops at the zero that ends text, so a text shorter than the prefix compares unequal
    // and nothing behind its end is read.
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Past the end of the first occurrence of marker, or null when there is none.
const char* skipPast(const char* text, const char* marker) {
    const char* found = std::strstr(text, marker);
    // The result may point at the terminating zero when the marker is the last thing in the text;
    // callers can go on searching from there.
    return found ? found + std::strlen(marker) : nullptr;
}

// elementName null: any element; otherwise name is elementName as a view.
bool isElement(const XmlNode* node, const char* elementName, std::string_view name) {
    if (node->type() != rapidxml::node_element) return false;
    if (!elementName) return true;
    // The sizes are compared first, which keeps memcmp inside both names and stops a prefix from
    // matching: "room" is not "rooms".
    return node->name_size() == name.size() && std::memcmp(node->name(), name.data(), name.size()) == 0;
}

// A document holds a 64 KB node pool; reading many files one after the other reuses one instead of
// allocating and freeing that much per file. A file read while another is open gets a document of its own.
thread_local std::unique_ptr<rapidxml::xml_document<>> spareDocument;

std::unique_ptr<rapidxml::xml_document<>> takeDocument() {
    // Moving out of the slot leaves it null, so a second file opened before the first is closed
    // falls through to a new document.
    if (spareDocument) return std::move(spareDocument);
    return std::make_unique<rapidxml::xml_document<>>();
}

void giveBackDocument(std::unique_ptr<rapidxml::xml_document<>> document) {
    // A null document comes from a file that never reached the parser or has already given its
    // document back. When the slot is taken, the extra document is freed on return, so a thread
    // keeps one spare at most.
    if (!document || spareDocument) return;
    // Clearing drops the nodes, which point into the buffer of the file that is closing, before
    // the document waits for its next use.
    document->clear();
    spareDocument = std::move(document);
}

}  // namespace

namespace {

// The length of the well-formed UTF-8 sequence at p (shortest form, no surrogates, at most U+10FFFF), or
// 0 when there is none.
size_t utf8SequenceLength(const unsigned char* p, const unsigned char* end) {
    // The first byte is read without a check, so p must be before end.
    const unsigned char c = p[0];
    size_t length;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // The bytes 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could only start an
    // overlong one; all of these fall through to the 0 below.
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        // Only the second byte has a narrowed range. After 0xE0 it starts at 0xA0, which rules out
        // overlong forms, and after 0xED it ends at 0x9F, which rules out surrogates: ED A0 80
        // would be U+D800 and gives 0.
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // This must come before the continuation bytes are read, as the text may end in the middle of
    // a sequence.
    if (static_cast<size_t>(end - p) < length) return 0;
    if (p[1] < low || p[1] > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (p[i] < 0x80 || p[i] > 0xBF) return 0;
    return length;
}

// The offset of the first zero byte or byte that is not part of well-formed UTF-8, with what it is.
XmlFault scanEncoding(const std::string& text) {
    const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* end = begin + text.size();
    const unsigned char* p = begin;
    // Subtracting 1 from each byte makes a zero byte borrow: 00 becomes FF, and its high bit
    // survives the mask with ~00. An 'A' gives 40 & BE = 00 and stays unmarked. A borrow can also
    // mark the byte next to a zero, but that word is already marked, and only the verdict on the
    // whole word is used.
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    constexpr uint64_t kLowBits = 0x0101010101010101ull;
    // A word holds a zero byte or one above 0x7F when this has a high bit set.
    const auto notPlainAscii = [](uint64_t word) { return (word | ((word - kLowBits) & ~word)) & kHighBits; };
    while (p < end) {
        // Sixteen, then eight ASCII bytes with no zero among them at a time: nearly all of every content file.
        while (end - p >= 16) {
            uint64_t first;
            uint64_t second;
            // memcpy loads the words from an address with no particular alignment; byte order does
            // not matter to the test.
            std::memcpy(&first, p, sizeof first);
            std::memcpy(&second, p + 8, sizeof second);
            if (notPlainAscii(first) | notPlainAscii(second)) break;
            p += 16;
        }
        // Without this, a text of 32 ASCII bytes would leave p at the end, and the string's own
        // terminating zero would be reported as a zero byte in the file.
        if (p == end) break;
        // After the wide loop breaks, its first eight bytes may still be plain and are skipped
        // here; otherwise the code below advances by one character and tries the wide steps again.
        if (end - p >= 8) {
            uint64_t word;
            std::memcpy(&word, p, sizeof word);
            if (!notPlainAscii(word)) {
                p += 8;
                continue;
            }
        }
        if (*p == 0) return {static_cast<size_t>(p - begin), "the file contains a zero byte"};
        if (*p < 0x80) {
            ++p;
            continue;
        }
        size_t length = utf8SequenceLength(p, end);
        if (length == 0) {
            static const char kHex[] = "0123456789ABCDEF";
            std::string byte = "0x";
            // The two halves of the byte become hex digits: 0xE9 gives 'E' and '9'. The byte shown
            // is the first of the sequence, even when a later one breaks it.
            byte += kHex[*p >> 4];
            byte += kHex[*p & 0xF];
            return {static_cast<size_t>(p - begin), "invalid UTF-8 (byte " + byte + ")"};
        }
        p += length;
    }
    // An empty message means no fault. Callers test the message and not the offset, since 0 is
    // also a valid place for a fault.
    return {};
}

// A table of the bytes a loop stops at: one look-up per byte instead of a comparison per kind.
struct ByteSet {
    std::array<bool, 256> has{};
    constexpr explicit ByteSet(std::string_view bytes) {
        // char may be signed, so the cast keeps bytes above 0x7F from becoming negative indexes.
        for (char c : bytes) has[static_cast<unsigned char>(c)] = true;
        has[0] = true;  // every text ends with a zero
    }
    bool operator()(char c) const { return has[static_cast<unsigned char>(c)]; }
};

// What ends an element's name.
constexpr ByteSet kNameEnd(" \t\n\r/>");


int lineAt(const std::string& text, size_t offset) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

std::string tagName(const char* name, size_t length) {
    // A name in a message is cut short: a hostile file may hold a very long one.
    constexpr size_t kShown = 64;
    std::string shown(name, std::min(length, kShown));
    if (length > kShown) shown += "...";
    return shown;
}

}  // namespace

XmlFault scanXmlStructure(const std::string& text) {
    // This has to run first: the string searches below take the first zero they meet for the end
    // of the text.
    if (XmlFault encoding = scanEncoding(text); !encoding.message.empty()) return encoding;
    // The name points into the text being scanned and is not zero-terminated; offset is that of
    // the tag's '<', where an unclosed element is reported.
    struct Open {
        const char* name;
        size_t length;
        size_t offset;
    };
    // A stack of the elements still open, outermost first. Only the first depth entries have been
    // filled in.
    std::array<Open, XmlContentFile::kMaxNestingDepth> open;
    size_t depth = 0;
    size_t elements = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();  // *end is the string's terminating zero
    const auto offsetOf = [&](const char* at) { return static_cast<size_t>(at - begin); };
    const auto tooLong = [&](const char* from, const char* to) {
        // The limit itself is allowed: 65536 bytes pass and 65537 do not. Raw bytes are counted,
        // so "&lt;" counts as four.
        return static_cast<size_t>(to - from) > XmlContentFile::kMaxValueBytes;
    };
    const auto valueLimit = [] {
        return "is longer than the limit of " + std::to_string(XmlContentFile::kMaxValueBytes) + " bytes";
    };
    const char* p = begin;
    // Marks where the last markup ended; the bytes from here to the next '<' are one run of text.
    const char* textStart = begin;
    // memchr gives null when no '<' is left, so the code after the loop works from textStart and
    // not from p.
    while ((p = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(end - p))))) {
        if (tooLong(textStart, p)) return {offsetOf(textStart), "a text " + valueLimit()};
        const char* after = nullptr;
        const char* what = nullptr;
        // Comments and CDATA sections must be tried before the general "<!" case, which ends at
        // the first '>': in "<!-- a > b -->" it would resume inside the comment. Reading p[1] is
        // in range, since at worst it is the terminating zero.
        if (p[1] == '!' && startsWith(p, "<!--")) {
            after = skipPast(p + 4, "-->");
            what = "a comment (<!--) is never closed";
        } else if (p[1] == '!' && startsWith(p, "<![CDATA[")) {
            after = skipPast(p + 9, "]]>");
            what = "a CDATA section is never closed";
        } else if (p[1] == '?') {
            after = skipPast(p + 2, "?>");
            what = "a processing instruction (<?) is never closed";
        } else if (p[1] == '!') {
            after = skipPast(p + 2, ">");
            what = "a declaration (<!) is never closed";
        } else if (p[1] == '/') {
            const char* name = p + 2;
            const char* nameEnd = name;
            while (!kNameEnd(*nameEnd)) ++nameEnd;
            const size_t length = static_cast<size_t>(nameEnd - name);
            // The name is copied into a string only when a message needs it, so well-formed tags
            // cost no allocation.
            const auto shown = [&] { return tagName(name, length); };
            // The text holds no zero byte (scanned above): its end is the only one.
            after = static_cast<const char*>(std::memchr(nameEnd, '>', static_cast<size_t>(end - nameEnd)));
            if (!after) return {offsetOf(p), "the file ends inside the closing tag </" + shown() + ">"};
            ++after;
            const auto matches = [&](const Open& o) {
                return o.length == length && std::memcmp(o.name, name, length) == 0;
            };
            if (depth == 0) return {offsetOf(p), "</" + shown() + "> closes no element"};
            const Open& innermost = open[depth - 1];
            if (!matches(innermost)) {
                // The condition tests i before lowering it, so the innermost element, already
                // compared, is skipped: at depth 3 the entries 1 and 0 are looked at, at depth 1
                // none. In "<a><b></a>" entry 0 matches, and the fault is placed at <b>, not at
                // </a>.
                for (size_t i = depth - 1; i-- > 0;) {
                    if (!matches(open[i])) continue;
                    // The closing tag of an outer element comes first: the inner one was left open.
                    return {innermost.offset, "<" + tagName(innermost.name, innermost.length) +
                                                  "> is never closed (</" + shown() + "> at line " +
                                                  std::to_string(lineAt(text, offsetOf(p))) + " comes first)"};
                }
                // No open element has this name, so the closing tag itself is the fault, as in
                // "<a></c>".
                return {offsetOf(p), "</" + shown() + "> does not close <" +
                                         tagName(innermost.name, innermost.length) + ">, opened at line " +
                                         std::to_string(lineAt(text, innermost.offset))};
            }
            --depth;
        } else {
            // An opening tag: find its '>' outside quoted values; "/>" closes it at once.
            const char* name = p + 1;
            const char* q = name;
            while (!kNameEnd(*q)) ++q;
            const size_t length = static_cast<size_t>(q - name);
            // Reached by text such as "a < b", where a space follows the '<', and by "<>".
            if (length == 0) return {offsetOf(p), "a '<' starts no element (write &lt; for the character)"};
            for (;;) {
                q += std::strcspn(q, "\"'>");  // or to the zero at the end
                if (*q != '"' && *q != '\'') break;
                // The value ends at the same kind of quote that began it, so in a="it's > 1"
                // neither the apostrophe nor the '>' ends anything.
                const char* close =
                    static_cast<const char*>(std::memchr(q + 1, *q, static_cast<size_t>(end - q - 1)));
                if (!close) {
                    // An unclosed quote is treated like the end of the text, so the check after
                    // the loop reports it at the tag's '<'.
                    q = end;
                    break;
                }
                if (tooLong(q + 1, close)) return {offsetOf(q), "an attribute value " + valueLimit()};
                q = close + 1;
            }
            if (*q != '>') return {offsetOf(p), "the file ends inside the tag <" + tagName(name, length) + ">"};
            // Self-closed elements count too. With the limit at 200000, that many are accepted and
            // the next one is refused.
            if (++elements > XmlContentFile::kMaxElements) {
                return {offsetOf(p), "more than " + std::to_string(XmlContentFile::kMaxElements) +
                                         " elements: the file is refused"};
            }
            // A name of at least one byte precedes q, so q[-1] lies inside the tag. In <a b="x/">
            // that byte is the quote, so a slash inside a value does not close the element.
            if (q[-1] != '/') {
                // Elements that stay open take a level each: 128 fit, and one more is refused
                // before anything is written past the array.
                if (depth == open.size()) {
                    return {offsetOf(p), "<" + tagName(name, length) + "> is nested deeper than " +
                                             std::to_string(XmlContentFile::kMaxNestingDepth) + " levels"};
                }
                open[depth++] = {name, length, offsetOf(p)};
            }
            after = q + 1;
        }
        // Only comments, CDATA sections, processing instructions and declarations can leave after
        // null here, and each of them has set what; the tag branches return their own faults.
        if (!after) return {offsetOf(p), what};
        p = after;
        textStart = p;
    }
    // The text behind the last markup has no '<' after it, so the loop has not measured it.
    if (tooLong(textStart, end)) return {offsetOf(textStart), "a text " + valueLimit()};
    if (depth > 0) {
        const Open& innermost = open[depth - 1];
        return {innermost.offset, "<" + tagName(innermost.name, innermost.length) + "> is never closed"};
    }
    return {};
}

XmlContentFile::XmlContentFile(const ContentSource& source, std::string name,
                               std::vector<engine::ContentError>& errors, std::string role)
    : name_(std::move(name)), role_(std::move(role)), errors_(errors) {
    std::string problem;
    std::optional<std::string> bytes = source.read(name_, &problem);
    if (!bytes) {
        fail(nullptr, role_.empty() ? problem : problem + " (" + role_ + ")");
        return;
    }
    original_ = std::move(*bytes);
    if (original_.find_first_not_of(" \t\r\n") == std::string::npos) {
        // The flag and the error are set by hand because fail() takes its line from an element,
        // and no element exists before parsing. The same holds for the two malformed cases below.
        failed_ = true;
        errors_.push_back({name_, 1, "the file is empty"});
        return;
    }
    if (XmlFault fault = scanXmlStructure(original_); !fault.message.empty()) {
        failed_ = true;
        errors_.push_back({name_, lineAtOffset(fault.offset), "malformed XML: " + fault.message});
        return;
    }
    // Room for the terminating zero is reserved as well, which saves a reallocation. Once parsing
    // has begun the buffer must not grow or move, because the nodes point into it.
    buffer_.reserve(original_.size() + 1);
    buffer_.assign(original_.begin(), original_.end());
    buffer_.push_back('\0');
    document_ = takeDocument();
    // RapidXML reports a malformed document only by throwing; this is the one place that catches it.
    try {
        // Parsing writes into the buffer, expanding entities and putting zeros behind names and
        // values. This is why line numbers are counted in original_.
        document_->parse<rapidxml::parse_validate_closing_tags>(buffer_.data());
    } catch (const rapidxml::parse_error& e) {
        const char* where = e.where<char>();
        size_t offset = where >= buffer_.data() && where <= buffer_.data() + original_.size()
                            ? static_cast<size_t>(where - buffer_.data())
                            : 0;
        failed_ = true;
        errors_.push_back({name_, lineAtOffset(offset), std::string("malformed XML: ") + e.what()});
        // This leaves document_ null, so the destructor has nothing more to give back.
        giveBackDocument(std::move(document_));
    }
}

XmlContentFile::~XmlContentFile() {
    // The destructor's body runs before the members are destroyed, so the document is cleared
    // while the buffer its nodes point into still exists.
    giveBackDocument(std::move(document_));
}

const XmlNode* XmlContentFile::requireRoot(const char* elementName) {
    if (failed_ || !document_) return nullptr;
    // The document is itself a node whose children are the top-level nodes, so the ordinary child
    // search finds the root.
    const XmlNode* root = firstChildElement(document_.get(), elementName);
    if (!root) {
        std::string message = std::string("missing root element <") + elementName + ">";
        if (!role_.empty()) message += " (read as " + role_ + ")";
        fail(nullptr, std::move(message));
    }
    return root;
}

const XmlNode* XmlContentFile::requireChild(const XmlNode* parent, const char* elementName) {
    // A null parent is passed on without a new error, so the result of requireRoot can be handed
    // straight in and a missing root is reported once.
    if (failed_ || !parent) return nullptr;
    const XmlNode* child = firstChildElement(parent, elementName);
    if (!child) {
        std::string message = "<";  // built by appending: GCC 12 warns falsely on a chain of + here
        message.append(parent->name(), parent->name_size()).append("> has no <").append(elementName);
        fail(parent, message.append("> element"));
    }
    return child;
}

bool XmlContentFile::requireAttribute(const XmlNode* element, std::string_view attributeName, std::string& value) {
    if (failed_ || !element) return false;
    const rapidxml::xml_attribute<>* attribute = findAttribute(element, attributeName);
    if (!attribute) {
        std::string message = "<";
        message.append(element->name(), element->name_size()).append("> is missing the attribute \"");
        fail(element, message.append(attributeName).append("\""));
        return false;
    }
    // The value is copied and so outlives the document. When the call returns false, the caller's
    // string keeps what it held.
    value.assign(attribute->value(), attribute->value_size());
    return true;
}

void XmlContentFile::fail(const XmlNode* element, std::string message) {
    // Later errors are dropped, as they may only be consequences of the first.
    if (failed_) return;
    failed_ = true;
    errors_.push_back({name_, lineOf(element), std::move(message)});
}

namespace {

std::string_view nameOf(const XmlNode* element) {
    return {element->name(), element->name_size()};
}

// An element's name matches a rule's; "*" (for the element a table starts at) matches any name.
bool ruleNames(std::string_view ruleName, std::string_view name) {
    return ruleName == name || ruleName == "*";
}

// True when the word of list that starts at `at` is name.
bool isWordAt(std::string_view list, size_t at, std::string_view name) {
    // Only the end of the word is checked, so at must be where a word starts. In "id name" at 3,
    // "name" ends with the list and matches, while "nam" is followed by 'e' and does not. A
    // position beyond the list fails the size test before compare could throw.
    const size_t after = at + name.size();
    return !name.empty() && after <= list.size() && list.compare(at, name.size(), name) == 0 &&
           (after == list.size() || list[after] == ' ');
}

// Where name stands as one of the space-separated words of list, or npos.
size_t findWord(std::string_view list, std::string_view name) {
    if (name.empty()) return std::string_view::npos;
    // A hit inside a longer word is passed over: in "width id" the search for "id" first finds
    // position 1, which follows a 'w', and then 6, which follows a space and ends the list.
    for (size_t at = list.find(name); at != std::string_view::npos; at = list.find(name, at + 1)) {
        const size_t after = at + name.size();
        if ((at == 0 || list[at - 1] == ' ') && (after == list.size() || list[after] == ' ')) return at;
    }
    return std::string_view::npos;
}

}  // namespace

void XmlContentFile::warnUnknown(const XmlNode* top, std::span<const XmlVocabulary> vocabularies) {
    if (!top || failed_) return;
    // The rules for the children of one parent, gathered once for all of them. Tables are small; should
    // one parent have more rules than fit, every rule is looked at for each child.
    constexpr size_t kMaxRules = 32;
    struct Rules {
        std::string_view parent;
        const XmlElementRule* rules[kMaxRules];
        size_t count = 0;
        bool all = false;
    };
    const auto gather = [&](std::string_view parent, Rules& found) {
        // The count is not reset here, so each call needs a fresh Rules. The pointers collected
        // refer to the callers' tables.
        found.parent = parent;
        for (XmlVocabulary vocabulary : vocabularies) {
            for (const XmlElementRule& rule : vocabulary) {
                if (rule.parent != parent) continue;
                if (found.count == kMaxRules) {
                    found.all = true;
                    return;
                }
                found.rules[found.count++] = &rule;
            }
        }
    };
    // Several tables may speak of one element (a zone's parameters: its type's and the blocking list's):
    // it is known when one of them names it, and an attribute when one of them lists it.
    const auto visit = [&](const auto& self, const XmlNode* element, const Rules& candidates) -> void {
        // The lambda receives itself as self in order to recurse. The recursion is bounded by the
        // nesting limit that the scan enforced before parsing.
        const std::string_view name = nameOf(element);
        bool known = false;
        bool anyContent = false;
        bool byWildcard = false;
        constexpr size_t kMaxLists = 8;
        const XmlElementRule* matched[kMaxLists];
        size_t lists = 0;
        const auto consider = [&](const XmlElementRule& rule) {
            if (!ruleNames(rule.element, name)) return;
            known = true;
            byWildcard = byWildcard || rule.element == "*";
            if (rule.attributes == kAnyContent) {
                anyContent = true;
            } else if (lists < kMaxLists) {
                matched[lists++] = &rule;
            }
        };
        if (candidates.all) {
            for (XmlVocabulary vocabulary : vocabularies) {
                for (const XmlElementRule& rule : vocabulary) {
                    if (rule.parent == candidates.parent) consider(rule);
                }
            }
        } else {
            for (size_t i = 0; i < candidates.count; ++i) consider(*candidates.rules[i]);
        }
        if (!known) {
            const std::string where(candidates.parent);
            warn(element, where.empty() || where == "*"
                              ? "unknown element <" + std::string(name) + ">"
                              : "unknown element <" + std::string(name) + "> in <" + where + ">");
            return;  // what is inside an unknown element is unknown too; one warning says it
        }
        // One matching rule of this kind is enough: neither the attributes nor anything below the
        // element is checked, whatever other rules list.
        if (anyContent) return;
        // Attributes mostly come in the order of their list: each list is tried first at the word after
        // the one the previous attribute matched.
        size_t next[kMaxLists] = {};
        for (const rapidxml::xml_attribute<>* attribute = element->first_attribute(); attribute;
             attribute = attribute->next_attribute()) {
            const std::string_view attributeName(attribute->name(), attribute->name_size());
            bool listed = false;
            for (size_t i = 0; i < lists && !listed; ++i) {
                const std::string_view list = matched[i]->attributes;
                // With the list "id name type", the attribute id matches at 0 and moves the guess
                // to 3, where name matches without a search. An attribute out of order is found by
                // the full search, and the guess continues from there.
                const size_t at = isWordAt(list, next[i], attributeName) ? next[i] : findWord(list, attributeName);
                // A list without this attribute keeps its guess, so one unknown attribute does not
                // upset the ones after it.
                if (at == std::string_view::npos) continue;
                next[i] = at + attributeName.size() + 1;
                listed = true;
            }
            if (listed) continue;
            warn(element, "unknown attribute \"" + std::string(attributeName) + "\" on <" + std::string(name) + ">");
        }
        const XmlNode* child = firstChildElement(element);
        if (!child) return;
        // Children of an element named by "*" find their rules under the parent "*".
        Rules childRules;
        gather(byWildcard ? std::string_view("*") : name, childRules);
        for (; child; child = nextSiblingElement(child)) self(self, child, childRules);
    };
    Rules topRules;
    // Rules with an empty parent are those for the element a table starts at.
    gather("", topRules);
    visit(visit, top, topRules);
}

void XmlContentFile::warn(const XmlNode* element, std::string message) {
    // One warning per unknown name and place: a misspelling copied down a list is one finding.
    std::string place = message;
    // The message names the element and, where known, its parent, but no line, so repeats at other
    // lines compare equal and only the first occurrence is reported.
    if (std::find(warnedPlaces_.begin(), warnedPlaces_.end(), place) != warnedPlaces_.end()) return;
    warnedPlaces_.push_back(std::move(place));
    engine::ContentError warning{name_, lineOf(element), std::move(message)};
    // The file is not marked as failed, so reading goes on after a warning.
    warning.warning = true;
    errors_.push_back(std::move(warning));
}

int XmlContentFile::lineOf(const XmlNode* element) const {
    if (!element || buffer_.empty()) return 0;
    const char* name = element->name();
    // Only a name that lies inside the buffer has a position in the file. The buffer began as a
    // copy of original_, so the same offset is valid in both.
    if (element->name_size() == 0 || name < buffer_.data() || name >= buffer_.data() + original_.size())
        return 0;
    return lineAtOffset(static_cast<size_t>(name - buffer_.data()));
}

int XmlContentFile::lineAtOffset(size_t offset) const {
    offset = std::min(offset, original_.size());
    if (offset < lastOffset_) {
        lastOffset_ = 0;
        lastLine_ = 1;
    }
    lastLine_ += static_cast<int>(std::count(original_.begin() + static_cast<std::ptrdiff_t>(lastOffset_),
                                             original_.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
    lastOffset_ = offset;
    return lastLine_;
}

namespace {
// None of these is owned, and all are null outside a scope. The file and its elements must outlive
// the scope that makes them current.
XmlContentFile* currentFile = nullptr;
const XmlNode* currentAround = nullptr;
ContentReferences* currentReferences = nullptr;
}  // namespace

CurrentXmlContentFile::CurrentXmlContentFile(XmlContentFile& file, const XmlNode* around,
                                             ContentReferences* references)
    : previousFile_(currentFile), previousAround_(currentAround), previousReferences_(currentReferences) {
    // All three are replaced together, so a scope opened without around or references hides those
    // of the scope outside it.
    currentFile = &file;
    currentAround = around;
    currentReferences = references;
}

CurrentXmlContentFile::~CurrentXmlContentFile() {
    // Restoring the saved values is correct only when scopes end in the reverse order of their
    // start, as local variables do.
    currentFile = previousFile_;
    currentAround = previousAround_;
    currentReferences = previousReferences_;
}

ContentReferences* CurrentXmlContentFile::references() {
    return currentReferences;
}

XmlContentFile* CurrentXmlContentFile::get() {
    return currentFile;
}

const XmlNode* CurrentXmlContentFile::around() {
    return currentAround;
}

bool requireContentAttribute(const XmlNode* element, std::string_view attributeName, std::string& value) {
    XmlContentFile* file = CurrentXmlContentFile::get();
    if (!element) {
        std::string message = "missing the parameter element that carries the attribute \"";
        message.append(attributeName).append("\"");
        if (file) {
            // Goes through fail(), so it is recorded only when the file has no earlier error.
            file->fail(CurrentXmlContentFile::around(), std::move(message));
        } else {
            engine::log("content: %s", message.c_str());
        }
        return false;
    }
    if (file) return file->requireAttribute(element, attributeName, value);
    if (const rapidxml::xml_attribute<>* attribute = findAttribute(element, attributeName)) {
        value.assign(attribute->value(), attribute->value_size());
        return true;
    }
    // Name and attribute are printed with explicit lengths, as a string_view need not end with a
    // zero; the precision argument of printf has to be an int.
    engine::log("content: <%.*s> is missing the attribute \"%.*s\"", static_cast<int>(element->name_size()),
                element->name(), static_cast<int>(attributeName.size()), attributeName.data());
    return false;
}

void reportContentError(const XmlNode* element, std::string message) {
    if (XmlContentFile* file = CurrentXmlContentFile::get()) {
        file->fail(element ? element : CurrentXmlContentFile::around(), std::move(message));
    } else {
        engine::log("content: %s", message.c_str());
    }
}

void warnUnknownContent(const XmlNode* element, std::span<const XmlVocabulary> vocabularies) {
    if (XmlContentFile* file = CurrentXmlContentFile::get()) file->warnUnknown(element, vocabularies);
}

void noteContentReference(const XmlNode* element, ContentReferenceKind kind, const std::string& target,
                          const std::string& scope) {
    XmlContentFile* file = CurrentXmlContentFile::get();
    if (!file) return;
    noteReference(CurrentXmlContentFile::references(), kind, target, *file,
                  element ? element : CurrentXmlContentFile::around(), scope);
}

void noteReference(ContentReferences* references, ContentReferenceKind kind, const std::string& target,
                   const XmlContentFile& file, const XmlNode* at, const std::string& scope) {
    if (!references || target.empty()) return;
    // The line is worked out now, while the node exists; the record carries the file's name and
    // line and no pointer into the document.
    references->push_back({kind, target, scope, file.name(), file.lineOf(at)});
}

const XmlNode* firstChildElement(const XmlNode* parent, const char* elementName) {
    if (!parent) return nullptr;
    // The name's length is measured once here and not again for each child. With a null
    // elementName the view stays empty and is not looked at.
    const std::string_view name = elementName ? std::string_view(elementName) : std::string_view();
    for (const XmlNode* child = parent->first_node(); child; child = child->next_sibling()) {
        if (isElement(child, elementName, name)) return child;
    }
    return nullptr;
}

const XmlNode* nextSiblingElement(const XmlNode* element, const char* elementName) {
    const std::string_view name = elementName ? std::string_view(elementName) : std::string_view();
    // Unlike the parent in firstChildElement, element is used without a check and must not be
    // null.
    for (const XmlNode* next = element->next_sibling(); next; next = next->next_sibling()) {
        if (isElement(next, elementName, name)) return next;
    }
    return nullptr;
}

const rapidxml::xml_attribute<>* findAttribute(const XmlNode* element, std::string_view attributeName) {
    if (!element) return nullptr;
    for (const rapidxml::xml_attribute<>* attribute = element->first_attribute(); attribute;
         attribute = attribute->next_attribute()) {
        if (attribute->name_size() == attributeName.size() &&
            std::memcmp(attribute->name(), attributeName.data(), attributeName.size()) == 0) {
            return attribute;
        }
    }
    return nullptr;
}

std::string attributeOr(const XmlNode* element, std::string_view attributeName, const std::string& fallback) {
    const rapidxml::xml_attribute<>* attribute = findAttribute(element, attributeName);
    // The fallback replaces an absent attribute, or one asked of a null element; an attribute that
    // is present but empty gives an empty string.
    if (!attribute) return fallback;
    return std::string(attribute->value(), attribute->value_size());
}

bool hasAttribute(const XmlNode* element, std::string_view attributeName) {
    return findAttribute(element, attributeName) != nullptr;
}
