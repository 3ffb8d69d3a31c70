#include "data/XmlContentFile.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "data/ContentSource.h"
#include "engine/app/Log.h"

namespace {

bool startsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Past the end of the first occurrence of marker, or null when there is none.
const char* skipPast(const char* text, const char* marker) {
    const char* found = std::strstr(text, marker);
    return found ? found + std::strlen(marker) : nullptr;
}

bool isElement(const XmlNode* node, const char* elementName) {
    if (node->type() != rapidxml::node_element) return false;
    if (!elementName) return true;
    size_t length = std::strlen(elementName);
    return node->name_size() == length && std::memcmp(node->name(), elementName, length) == 0;
}

// A document holds a 64 KB node pool; reading many files one after the other reuses one instead of
// allocating and freeing that much per file. A file read while another is open gets a document of its own.
thread_local std::unique_ptr<rapidxml::xml_document<>> spareDocument;

std::unique_ptr<rapidxml::xml_document<>> takeDocument() {
    if (spareDocument) return std::move(spareDocument);
    return std::make_unique<rapidxml::xml_document<>>();
}

void giveBackDocument(std::unique_ptr<rapidxml::xml_document<>> document) {
    if (!document || spareDocument) return;
    document->clear();
    spareDocument = std::move(document);
}

}  // namespace

int xmlNestingDepth(const char* text) {
    // Bytes that end a run inside an opening tag: a quote opens a value, '>' ends the tag, zero ends the
    // text.
    static const auto kTagStops = [] {
        std::array<bool, 256> stops{};
        for (unsigned char c : {'"', '\'', '>', '\0'}) stops[c] = true;
        return stops;
    }();
    int depth = 0;
    int deepest = 0;
    const char* p = text;
    const char* end = text + std::strlen(text);
    while (p && (p = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(end - p))))) {
        if (p[1] == '!' && p[2] == '-' && p[3] == '-') {
            p = skipPast(p + 4, "-->");
        } else if (p[1] == '!' && startsWith(p + 2, "[CDATA[")) {
            p = skipPast(p + 9, "]]>");
        } else if (p[1] == '?') {
            p = skipPast(p + 2, "?>");
        } else if (p[1] == '!') {
            p = skipPast(p + 2, ">");
        } else if (p[1] == '/') {
            if (depth > 0) --depth;
            p = skipPast(p + 2, ">");
        } else {
            // An opening tag: find its '>' outside quoted values; "/>" closes it at once.
            const char* q = p + 1;
            for (;;) {
                while (!kTagStops[static_cast<unsigned char>(*q)]) ++q;
                if (*q != '"' && *q != '\'') break;
                const char* close =
                    static_cast<const char*>(std::memchr(q + 1, *q, static_cast<size_t>(end - q - 1)));
                if (!close) {
                    q = end;
                    break;
                }
                q = close + 1;
            }
            bool selfClosing = *q == '>' && q[-1] == '/' && q - 1 > p;
            if (!selfClosing) deepest = std::max(deepest, ++depth);
            p = *q ? q + 1 : nullptr;
        }
    }
    return deepest;
}

XmlContentFile::XmlContentFile(const ContentSource& source, std::string name,
                               std::vector<engine::ContentError>& errors)
    : name_(std::move(name)), errors_(errors) {
    std::optional<std::string> bytes = source.read(name_);
    if (!bytes) {
        fail(nullptr, "file is missing");
        return;
    }
    original_ = std::move(*bytes);
    buffer_.reserve(original_.size() + 1);
    buffer_.assign(original_.begin(), original_.end());
    buffer_.push_back('\0');
    if (std::memchr(original_.data(), '\0', original_.size())) {
        // RapidXML would stop silently at the first zero byte and read a truncated document.
        fail(nullptr, "malformed XML: the file contains a zero byte");
        return;
    }
    if (xmlNestingDepth(buffer_.data()) > kMaxNestingDepth) {
        fail(nullptr, "malformed XML: elements are nested deeper than " + std::to_string(kMaxNestingDepth) +
                          " levels");
        return;
    }
    document_ = takeDocument();
    // RapidXML reports a malformed document only by throwing; this is the one place that catches it.
    try {
        document_->parse<rapidxml::parse_default>(buffer_.data());
    } catch (const rapidxml::parse_error& e) {
        const char* where = e.where<char>();
        size_t offset = where >= buffer_.data() && where <= buffer_.data() + original_.size()
                            ? static_cast<size_t>(where - buffer_.data())
                            : 0;
        failed_ = true;
        errors_.push_back({name_, lineAtOffset(offset), std::string("malformed XML: ") + e.what()});
        giveBackDocument(std::move(document_));
    }
}

XmlContentFile::~XmlContentFile() {
    giveBackDocument(std::move(document_));
}

const XmlNode* XmlContentFile::requireRoot(const char* elementName) {
    if (failed_ || !document_) return nullptr;
    const XmlNode* root = firstChildElement(document_.get(), elementName);
    if (!root) fail(nullptr, std::string("missing root element <") + elementName + ">");
    return root;
}

const XmlNode* XmlContentFile::requireChild(const XmlNode* parent, const char* elementName) {
    if (failed_ || !parent) return nullptr;
    const XmlNode* child = firstChildElement(parent, elementName);
    if (!child) {
        std::string message = "<";  // built by appending: GCC 12 warns falsely on a chain of + here
        message.append(parent->name(), parent->name_size()).append("> has no <").append(elementName);
        fail(parent, message.append("> element"));
    }
    return child;
}

bool XmlContentFile::requireAttribute(const XmlNode* element, const char* attributeName, std::string& value) {
    if (failed_ || !element) return false;
    const rapidxml::xml_attribute<>* attribute = element->first_attribute(attributeName);
    if (!attribute) {
        std::string message = "<";
        message.append(element->name(), element->name_size()).append("> is missing the attribute \"");
        fail(element, message.append(attributeName).append("\""));
        return false;
    }
    value.assign(attribute->value(), attribute->value_size());
    return true;
}

void XmlContentFile::fail(const XmlNode* element, std::string message) {
    if (failed_) return;
    failed_ = true;
    errors_.push_back({name_, lineOf(element), std::move(message)});
}

int XmlContentFile::lineOf(const XmlNode* element) const {
    if (!element || buffer_.empty()) return 0;
    const char* name = element->name();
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
XmlContentFile* currentFile = nullptr;
const XmlNode* currentAround = nullptr;
ContentReferences* currentReferences = nullptr;
}  // namespace

CurrentXmlContentFile::CurrentXmlContentFile(XmlContentFile& file, const XmlNode* around,
                                             ContentReferences* references)
    : previousFile_(currentFile), previousAround_(currentAround), previousReferences_(currentReferences) {
    currentFile = &file;
    currentAround = around;
    currentReferences = references;
}

CurrentXmlContentFile::~CurrentXmlContentFile() {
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

bool requireContentAttribute(const XmlNode* element, const char* attributeName, std::string& value) {
    XmlContentFile* file = CurrentXmlContentFile::get();
    if (!element) {
        std::string message =
            std::string("missing the parameter element that carries the attribute \"") + attributeName + "\"";
        if (file) {
            file->fail(CurrentXmlContentFile::around(), std::move(message));
        } else {
            engine::log("content: %s", message.c_str());
        }
        return false;
    }
    if (file) return file->requireAttribute(element, attributeName, value);
    if (const rapidxml::xml_attribute<>* attribute = element->first_attribute(attributeName)) {
        value.assign(attribute->value(), attribute->value_size());
        return true;
    }
    engine::log("content: <%.*s> is missing the attribute \"%s\"", static_cast<int>(element->name_size()),
                element->name(), attributeName);
    return false;
}

void reportContentError(const XmlNode* element, std::string message) {
    if (XmlContentFile* file = CurrentXmlContentFile::get()) {
        file->fail(element ? element : CurrentXmlContentFile::around(), std::move(message));
    } else {
        engine::log("content: %s", message.c_str());
    }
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
    references->push_back({kind, target, scope, file.name(), file.lineOf(at)});
}

const XmlNode* firstChildElement(const XmlNode* parent, const char* elementName) {
    if (!parent) return nullptr;
    for (const XmlNode* child = parent->first_node(); child; child = child->next_sibling()) {
        if (isElement(child, elementName)) return child;
    }
    return nullptr;
}

const XmlNode* nextSiblingElement(const XmlNode* element, const char* elementName) {
    for (const XmlNode* next = element->next_sibling(); next; next = next->next_sibling()) {
        if (isElement(next, elementName)) return next;
    }
    return nullptr;
}

std::string attributeOr(const XmlNode* element, const char* attributeName, const std::string& fallback) {
    const rapidxml::xml_attribute<>* attribute = element ? element->first_attribute(attributeName) : nullptr;
    if (!attribute) return fallback;
    return std::string(attribute->value(), attribute->value_size());
}

bool hasAttribute(const XmlNode* element, const char* attributeName) {
    return element && element->first_attribute(attributeName) != nullptr;
}
