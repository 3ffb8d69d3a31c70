/*
 * Turns layout text into start and end events, one per call of next(), in a single forward pass.
 * The scan position p_ moves through the text while open_ holds the names still waiting for an
 * end, and the two together decide what may come next. next() skips text, then hands each tag to
 * startTag(), endTag() or markup(). A "/>" is split into two events through pendingEnd_. Names and
 * values are views, so the text must outlive the scanner and whatever was read from it.
 */
#include "engine/layout/internal/XmlScan.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "engine/layout/internal/AttributeValues.h"

namespace engine::internal {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr size_t kUsualDepth = 16;
constexpr size_t kUsualAttributes = 16;

// What each byte can be in the markup, looked up once per byte.
enum CharClass : uint8_t {
    kBlank = 1,
    kNameStart = 2,  // names as XML writes them, with every byte of a multi-byte UTF-8 character a letter
    kNameChar = 4,
    kEndsDoubleQuoted = 8,  // the bytes that stop the scan of a value in double quotes
    kEndsSingleQuoted = 16,
};

// Indexed by byte value, with one bit per class so that a byte can be in several: 'a' holds 2 + 4
// = 6, '-' holds 4 and '<' holds 8 + 16 = 24. NUL is neither a blank nor a name character, which
// is what ends skipName() and skipBlanks().
constexpr std::array<uint8_t, 256> kCharClasses = [] {
    std::array<uint8_t, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        const bool letter =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
        if (letter) classes[c] |= kNameStart | kNameChar;
        if ((c >= '0' && c <= '9') || c == '-' || c == '.') classes[c] |= kNameChar;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') classes[c] |= kBlank;
        // The end of the text, a '<' (refused in values) and an entity stop the scan of either kind.
        if (c == '\0' || c == '<' || c == '&') classes[c] |= kEndsDoubleQuoted | kEndsSingleQuoted;
    }
    classes['"'] |= kEndsDoubleQuoted;
    classes['\''] |= kEndsSingleQuoted;
    return classes;
}();

bool is(char c, CharClass what) {
    // Where char is signed, a byte such as 0xC3 would be index -61 without the cast.
    return (kCharClasses[static_cast<unsigned char>(c)] & what) != 0;
}

bool isBlank(char c) {
    return is(c, kBlank);
}

bool isNameStart(char c) {
    return is(c, kNameStart);
}

// Each of these stops at the NUL that ends the text.
const char* skipName(const char* p) {
    while (is(*p, kNameChar)) ++p;
    return p;
}

const char* skipBlanks(const char* p) {
    while (isBlank(*p)) ++p;
    return p;
}

}  // namespace

XmlScanner::XmlScanner(std::string_view text, int maxDepth)
    : text_(text), p_(text.data()), maxDepth_(maxDepth) {
    assert(maxDepth > 0 && "at least the root element must fit");
    assert(text.data()[text.size()] == '\0' && "the text must be NUL-terminated");
    // The mark is not blank, so left in place it would be refused as text before the first
    // element. Only p_ moves; offsets and line counts still start at text_.data().
    if (text_.starts_with(kByteOrderMark)) p_ += kByteOrderMark.size();
    // Enough for most files at once, rather than growing a few times in each.
    open_.reserve(kUsualDepth);
    attributes_.reserve(kUsualAttributes);
}

int XmlScanner::lineAt(const char* at) const {
    return 1 + static_cast<int>(std::count(text_.data(), at, '\n'));
}

XmlScanner::Event XmlScanner::fail(std::string message, const char* at) {
    // failed() means a non-empty message, so a message passed here must never be empty.
    if (!failed()) {
        message_ = std::move(message);
        errorAt_ = at;
    }
    return Event::Error;
}

bool XmlScanner::skipPast(std::string_view terminator, const char* what) {
    // The offset found counts from the start of the text, not from p_. On failure p_ has not
    // moved, so the error is reported where the construct opens.
    const size_t found = text_.find(terminator, static_cast<size_t>(p_ - text_.data()));
    if (found == std::string_view::npos) {
        fail(std::string("malformed XML: ") + what + " opened here is not closed (no \"" +
             std::string(terminator) + "\")");
        return false;
    }
    p_ = text_.data() + found + terminator.size();
    return true;
}

XmlScanner::Event XmlScanner::next() {
    if (failed()) return Event::Error;
    // For <a/> the Start came from the previous call and the End comes from this one, before any
    // more text is read. The name stays in open_ until then, so open_ matches the events already
    // delivered.
    if (pendingEnd_) {
        pendingEnd_ = false;
        open_.pop_back();
        return Event::End;
    }
    // Goes round again only after markup() has skipped a comment or the declaration.
    for (;;) {
        // Text up to the next tag: ignored inside elements, only blanks allowed outside them.
        if (!open_.empty()) {
            const size_t tag = text_.find('<', static_cast<size_t>(p_ - text_.data()));
            if (tag == std::string_view::npos) {
                const std::string_view open = open_.back();
                return fail("malformed XML: the file ends before " + element(open) + " (line " +
                                std::to_string(lineAt(open.data())) + ") is closed",
                            text_.data() + text_.size());
            }
            p_ = text_.data() + tag;
        } else {
            for (; *p_ != '<'; ++p_) {
                // p_ stays on the NUL, so further calls return Done again. A text of blanks and
                // comments alone also ends here, without any Start.
                if (*p_ == '\0') return Event::Done;
                if (!isBlank(*p_))
                    return fail(rootSeen_ ? "malformed XML: text after the end of the root element"
                                          : "malformed XML: text before the first element");
            }
        }
        // Looking one byte past '<' stays in bounds: at worst it is the closing NUL, which
        // startTag() then refuses as a name.
        if (p_[1] == '/') return endTag();
        if (p_[1] != '!' && p_[1] != '?') return startTag();
        if (!markup()) return Event::Error;
    }
}

XmlScanner::Event XmlScanner::startTag() {
    const char* const name = p_ + 1;
    if (!isNameStart(*name)) return fail("malformed XML: expected an element name after '<'");
    // Checked before the push: with a limit of 2 and two elements open, a third is refused.
    if (static_cast<int>(open_.size()) >= maxDepth_)
        return fail("elements are nested deeper than " + std::to_string(maxDepth_) + " levels");
    p_ = skipName(name);
    name_ = std::string_view(name, static_cast<size_t>(p_ - name));
    // The view also records where the element was opened, which the messages about unclosed or
    // mismatched tags turn into a line.
    open_.push_back(name_);
    rootSeen_ = markupSeen_ = true;
    readAttributes();
    return Event::Start;  // even when an attribute is malformed: the ones before it come first
}

void XmlScanner::readAttributes() {
    // The list is reused for each start tag, so a caller must finish with the attributes before
    // asking for the next event.
    attributes_.clear();
    for (;;) {
        p_ = skipBlanks(p_);
        if (*p_ == '>') {
            ++p_;
            return;
        }
        if (p_[0] == '/' && p_[1] == '>') {
            p_ += 2;
            pendingEnd_ = true;
            return;
        }
        if (!isNameStart(*p_)) {
            const std::string owner = element(name_);
            if (*p_ == '/')
                fail("malformed XML: expected \"/>\" or '>' to end the start tag of " + owner);
            else if (*p_ == '\0')
                fail("malformed XML: the file ends inside the start tag of " + owner);
            else
                fail("malformed XML: expected an attribute name, \"/>\" or '>' in the start tag of " + owner);
            return;
        }
        const char* const name = p_;
        p_ = skipName(p_);
        if (!readValue(std::string_view(name, static_cast<size_t>(p_ - name)))) return;
    }
}

bool XmlScanner::readValue(std::string_view name) {
    p_ = skipBlanks(p_);
    if (*p_ != '=') return failAttribute("attribute ", name, " has no value (expected '=')");
    p_ = skipBlanks(p_ + 1);
    const char quote = *p_;
    if (quote != '"' && quote != '\'')
        return failAttribute("the value of attribute ", name, " must be in quotes");
    // The value's bytes are read through a local pointer: a char read may alias the scanner itself, so a loop
    // on p_ would store it back at every byte.
    const char* const value = p_ + 1;
    // The other kind of quote is ordinary text: in "it's" the apostrophe does not stop the scan.
    const CharClass ends = quote == '"' ? kEndsDoubleQuoted : kEndsSingleQuoted;
    const char* p = value;
    bool ampersand = false;
    for (;;) {
        while (!is(*p, ends)) ++p;
        // An '&' is only noted and stepped over; the scan then goes on to the quote, a '<' or the
        // NUL.
        if (*p != '&') break;
        ampersand = true;
        ++p;
    }
    if (*p != quote) {
        // Moves the error to the byte that stopped the scan, which may be lines below the
        // attribute's name.
        p_ = p;
        if (*p == '\0') return failAttribute("the file ends inside the value of attribute ", name, "");
        return failAttribute("'<' in the value of attribute ", name, " (write &lt;)");
    }
    // Reached only once the closing quote is found, so a malformed attribute is never listed. An
    // empty value gives a view of length 0.
    attributes_.push_back({name, std::string_view(value, static_cast<size_t>(p - value)), ampersand});
    p_ = p + 1;
    return true;
}

bool XmlScanner::failAttribute(const char* before, std::string_view name, const char* after) {
    fail("malformed XML: " + (before + quoted(name)) + after);
    return false;
}

XmlScanner::Event XmlScanner::endTag() {
    const char* const name = p_ + 2;
    const char* at = skipName(name);
    const std::string_view closing(name, static_cast<size_t>(at - name));
    const auto tag = [&] { return "</" + std::string(closing) + ">"; };
    if (open_.empty()) return fail("malformed XML: " + tag() + " closes no open element");
    const std::string_view open = open_.back();
    // Compares the characters, not the positions. In <a><b></a> the innermost name is b, so </a>
    // is refused; </> is refused too, as an open name has at least one character.
    if (closing != open)
        return fail("malformed XML: " + tag() + " does not close " + element(open) + " (opened on line " +
                    std::to_string(lineAt(open.data())) + ")");
    at = skipBlanks(at);
    // p_ is still at the '<' of the tag, so the position after the blanks is passed on to report
    // the line where '>' was expected.
    if (*at != '>') return fail("malformed XML: expected '>' to end " + tag(), at);
    p_ = at + 1;
    open_.pop_back();
    return Event::End;
}

bool XmlScanner::markup() {
    const std::string_view rest = text_.substr(static_cast<size_t>(p_ - text_.data()));
    if (rest.starts_with("<!--")) {
        // Steps over the opening first, so that in <!--> its own dashes cannot count as part of
        // the closing "-->".
        p_ += 4;
        markupSeen_ = true;
        return skipPast("-->", "a comment");
    }
    // The byte after "<?xml" tells the declaration from a longer name: <?xml-stylesheet ...?>
    // falls through to the refusal of processing instructions.
    if (rest.starts_with("<?xml") && (isBlank(p_[5]) || p_[5] == '?')) {
        if (markupSeen_) {
            fail("malformed XML: the XML declaration <?xml ...?> may only open the file");
            return false;
        }
        markupSeen_ = true;
        // What the declaration says is skipped unread, including any encoding it names.
        p_ += 5;
        return skipPast("?>", "the XML declaration");
    }
    if (p_[1] == '?') {
        fail("malformed XML: processing instructions (<?...?>) are not part of the layout format");
    } else if (rest.starts_with("<![CDATA[")) {
        fail(
            "malformed XML: CDATA sections are not part of the layout format (a layout says everything in "
            "attributes)");
    } else if (rest.starts_with("<!DOCTYPE")) {
        fail(
            "malformed XML: a layout file takes no DOCTYPE (values know the five predefined entities and "
            "character references, and nothing else needs declaring)");
    } else {
        fail("malformed XML: unknown markup after \"<!\" (only comments <!-- ... --> may stand here)");
    }
    return false;
}

}  // namespace engine::internal
