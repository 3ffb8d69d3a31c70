#include "data/XmlContentFile.h"

#include <algorithm>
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

}  // namespace

int xmlNestingDepth(const char* text) {
    int depth = 0;
    int deepest = 0;
    const char* p = text;
    while (p && (p = std::strchr(p, '<'))) {
        if (startsWith(p, "<!--")) {
            p = skipPast(p + 4, "-->");
        } else if (startsWith(p, "<![CDATA[")) {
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
            char quote = 0;
            for (; *q; ++q) {
                if (quote) {
                    if (*q == quote) quote = 0;
                } else if (*q == '"' || *q == '\'') {
                    quote = *q;
                } else if (*q == '>') {
                    break;
                }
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
    document_ = std::make_unique<rapidxml::xml_document<>>();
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
        document_.reset();
    }
}

XmlContentFile::~XmlContentFile() = default;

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
        fail(parent, std::string("<") + std::string(parent->name(), parent->name_size()) + "> has no <" +
                         elementName + "> element");
    }
    return child;
}

bool XmlContentFile::requireAttribute(const XmlNode* element, const char* attributeName, std::string& value) {
    if (failed_ || !element) return false;
    const rapidxml::xml_attribute<>* attribute = element->first_attribute(attributeName);
    if (!attribute) {
        fail(element, std::string("<") + std::string(element->name(), element->name_size()) +
                          "> is missing the attribute \"" + attributeName + "\"");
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
}

CurrentXmlContentFile::CurrentXmlContentFile(XmlContentFile& file) : previous_(currentFile) {
    currentFile = &file;
}

CurrentXmlContentFile::~CurrentXmlContentFile() {
    currentFile = previous_;
}

XmlContentFile* CurrentXmlContentFile::get() {
    return currentFile;
}

bool requireContentAttribute(const XmlNode* element, const char* attributeName, std::string& value) {
    if (XmlContentFile* file = CurrentXmlContentFile::get())
        return file->requireAttribute(element, attributeName, value);
    if (!element) return false;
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
        file->fail(element, std::move(message));
    } else {
        engine::log("content: %s", message.c_str());
    }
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
