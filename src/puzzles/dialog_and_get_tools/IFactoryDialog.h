// Builds one dialog state from the "desc" element of a "state"; a missing required attribute is a content
// error of the location file being read (and null).
#pragma once

#include <memory>
#include <string>

#include <rapidxml/rapidxml.hpp>

class IDialogState;

class IFactoryDialog {
public:
    virtual ~IFactoryDialog() = default;
    virtual std::shared_ptr<IDialogState> createDialogState(const rapidxml::xml_node<>* desc,
                                                            const std::string& zoneId) const = 0;
};
