#include "engine/layout/internal/XmlScan.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>
#include <vector>

namespace engine::internal {
namespace {

const char* findSeq(const char* p, const char* end, std::string_view seq) {
    if (p >= end) return nullptr;
    std::string_view hay(p, static_cast<size_t>(end - p));
    const size_t at = hay.find(seq);
    return at == std::string_view::npos ? nullptr : p + at;
}

// Byte classes for the scan. Distances between interesting bytes are short (an attribute name, a value),
// so a plain loop over a table beats vector searches, which pay for their set-up and their exit at every
// stop.
enum : uint8_t { kPlain = 0, kTagEnd = 1, kQuote = 2 };

struct TagBytes {
    uint8_t cls[256] = {};
    constexpr TagBytes() {
        cls[static_cast<unsigned char>('>')] = kTagEnd;
        cls[static_cast<unsigned char>('"')] = kQuote;
        cls[static_cast<unsigned char>('\'')] = kQuote;
    }
};
constexpr TagBytes kTagBytes;

// The first '>', '"' or '\'' in [p, end), or end.
const char* findTagBoundary(const char* p, const char* end) {
    while (p < end && kTagBytes.cls[static_cast<unsigned char>(*p)] == kPlain) ++p;
    return p;
}

// The first c in [p, end), or end.
const char* findByte(const char* p, const char* end, char c) {
    while (p < end && *p != c) ++p;
    return p;
}

// "<!DOCTYPE" and a blank, as the parser recognises it.
bool isDoctype(const char* p, const char* end) {
    if (end - p < 10 || std::memcmp(p, "<!DOCTYPE", 9) != 0) return false;
    const char c = p[9];
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The '>' that ends a DOCTYPE, skipping bracketed internal subsets the way the parser does (brackets counted,
// nothing else interpreted), or null. Whatever the subset holds ("</x>" included) is not markup.
const char* doctypeEnd(const char* p, const char* end) {
    while (p < end && *p != '>') {
        if (*p == '[') {
            int depth = 1;
            for (++p; depth > 0; ++p) {
                if (p >= end) return nullptr;
                if (*p == '[')
                    ++depth;
                else if (*p == ']')
                    --depth;
            }
        } else {
            ++p;
        }
    }
    return p < end ? p : nullptr;
}

struct SpareBlock {
    void* block;
    size_t size;
};

// Blocks carry their size in front of what RapidXML sees.
constexpr size_t kBlockHeader = alignof(std::max_align_t);
constexpr size_t kMaxSpareBlocks = 16;  // 1 MiB of standard blocks at most

std::vector<SpareBlock>& spareBlocks() {
    static std::vector<SpareBlock> spares;
    return spares;
}

void* allocateBlock(std::size_t size) {
    auto& spares = spareBlocks();
    for (size_t i = 0; i < spares.size(); ++i) {
        if (spares[i].size >= size) {
            void* block = spares[i].block;
            spares[i] = spares.back();
            spares.pop_back();
            return static_cast<char*>(block) + kBlockHeader;
        }
    }
    void* block = std::malloc(size + kBlockHeader);
    if (!block) throw std::bad_alloc();
    *static_cast<size_t*>(block) = size;
    return static_cast<char*>(block) + kBlockHeader;
}

void releaseBlock(void* memory) {
    void* block = static_cast<char*>(memory) - kBlockHeader;
    auto& spares = spareBlocks();
    if (spares.size() < kMaxSpareBlocks)
        spares.push_back(SpareBlock{block, *static_cast<size_t*>(block)});
    else
        std::free(block);
}

struct SharedDocument {
    SharedDocument() {
        spareBlocks();  // constructed first, so that it outlives this document at exit
        doc.set_allocator(&allocateBlock, &releaseBlock);
    }
    ~SharedDocument() {
        doc.clear();
        for (const SpareBlock& s : spareBlocks()) std::free(s.block);
        spareBlocks().clear();
    }
    rapidxml::xml_document<char> doc;
};

SharedDocument& sharedDocument() {
    static SharedDocument shared;
    return shared;
}

}  // namespace

const char* firstTooDeepElement(const char* p, const char* end, int maxDepth, size_t& elements) {
    int depth = 0;
    while (p < end) {
        p = findByte(p, end, '<');
        if (p + 1 >= end) return nullptr;
        const char c = p[1];
        if (c == '/') {
            --depth;
            ++p;
            continue;
        }
        if (c == '?' || c == '!') {
            const char* close = nullptr;
            if (c == '?')
                close = findSeq(p + 2, end, "?>");
            else if (end - p >= 4 && std::memcmp(p, "<!--", 4) == 0)
                close = findSeq(p + 4, end, "-->");
            else if (end - p >= 9 && std::memcmp(p, "<![CDATA[", 9) == 0)
                close = findSeq(p + 9, end, "]]>");
            else if (isDoctype(p, end))
                close = doctypeEnd(p + 10, end);
            else
                close = findSeq(p + 2, end, ">");
            if (!close) return nullptr;
            p = close + 1;
            continue;
        }
        // A start tag: its end is the first '>' outside quoted values.
        const char* q = p + 1;
        while (true) {
            q = findTagBoundary(q, end);
            if (q >= end) return nullptr;
            if (*q == '>') break;
            q = findByte(q + 1, end, *q);  // the closing quote
            if (q >= end) return nullptr;
            ++q;
        }
        ++elements;
        if (++depth > maxDepth) return p;
        if (q[-1] == '/') --depth;
        p = q + 1;
    }
    return nullptr;
}

int LineCounter::lineOf(const char* p) {
    if (!p || p < begin_) return 1;
    if (p > end_) p = end_;
    if (p < at_) {
        at_ = begin_;
        line_ = 1;
    }
    while (const void* nl = std::memchr(at_, '\n', static_cast<size_t>(p - at_))) {
        ++line_;
        at_ = static_cast<const char*>(nl) + 1;
    }
    at_ = p;
    return line_;
}

XmlDocumentLease::XmlDocumentLease() : doc_(sharedDocument().doc) {
    doc_.clear();
}
XmlDocumentLease::~XmlDocumentLease() {
    doc_.clear();
}

}  // namespace engine::internal
