// The elements and attributes a content format knows, so that a misspelt one is found instead of ignored.
// A format is a table of rules, one per element in its place: the parent's name ("" for the element the
// table starts at: a file's top element, or a zone's parameter element), the element's name, and its
// attributes separated by spaces. An element whose rule has kAnyContent for attributes is another
// table's business (a zone's parameters belong to its puzzle type): nothing inside it is looked at.
// The names are string views so that a look-up compares lengths before bytes.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

struct XmlElementRule {
    std::string_view parent;
    std::string_view element;
    std::string_view attributes;
};

// No attribute is named "*": as a rule's attributes it stands for anything at all.
inline constexpr std::string_view kAnyContent = "*";

using XmlVocabulary = std::span<const XmlElementRule>;
