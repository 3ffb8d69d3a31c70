#include "autoplay/solvers/RegistryAutoplaySolver.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "autoplay/solvers/SolverApplyToolsAndGetOtherTool.h"
#include "autoplay/solvers/SolverCompositOnOneWindow.h"
#include "autoplay/solvers/SolverHiddenObject.h"

namespace {
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

template <class Solver>
std::shared_ptr<AutoplaySolver> make() {
    return std::make_shared<Solver>();
}
}  // namespace

RegistryAutoplaySolver& RegistryAutoplaySolver::Instance() {
    static RegistryAutoplaySolver registry;
    return registry;
}

RegistryAutoplaySolver::RegistryAutoplaySolver() {
    // Type name -> solver. A puzzle type's row is {"type_name", make<ItsSolver>}.
    const std::pair<const char*, std::function<std::shared_ptr<AutoplaySolver>()>> table[] = {
        {"apply_tools_and_get_other_tool", make<SolverApplyToolsAndGetOtherTool>},
        {"composit_on_one_window", make<SolverCompositOnOneWindow>},
        {"hidden_object", make<SolverHiddenObject>},
    };
    for (const auto& [name, create] : table) solvers_[name] = create();
}

AutoplaySolver* RegistryAutoplaySolver::find(const std::string& typeName) const {
    auto it = solvers_.find(lower(typeName));
    return it == solvers_.end() ? nullptr : it->second.get();
}

void RegistryAutoplaySolver::setSolverForTest(const std::string& typeName, std::shared_ptr<AutoplaySolver> solver) {
    if (solver)
        solvers_[lower(typeName)] = std::move(solver);
    else
        solvers_.erase(lower(typeName));
}
