#include "autoplay/solvers/RegistryAutoplaySolver.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "autoplay/solvers/SolverApplyToolsAndGetOtherTool.h"
#include "autoplay/solvers/SolverCompositOnOneWindow.h"
#include "autoplay/solvers/SolverHiddenObject.h"
#include "autoplay/solvers/CodeNotebook.h"
#include "autoplay/solvers/SolverForInputTextByButton.h"
#include "autoplay/solvers/SolverGeneratePasswordAndSetOpen.h"
#include "autoplay/solvers/SolverKeypads.h"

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

// The code puzzles' solvers share one notebook, which lives as long as the registry's solvers.
std::shared_ptr<CodeNotebook> sharedNotebook() {
    static const std::shared_ptr<CodeNotebook> notebook = std::make_shared<CodeNotebook>();
    return notebook;
}

template <class Solver>
std::shared_ptr<AutoplaySolver> withNotebook() {
    return std::make_shared<Solver>(sharedNotebook());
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
        // The code puzzles share what the player has read: the passwords revealed in close-ups.
        {"generate_password_and_set_open", withNotebook<SolverGeneratePasswordAndSetOpen>},
        {"input_by_buttons", withNotebook<SolverForInputTextByButton>},
        {"type_text_and_if_right_open_location", withNotebook<SolverTypeTextAndIfRightOpenLocation>},
        {"type_text_and_if_right_un_block", withNotebook<SolverTypeTextAndIfRightUnBlock>},
    };
    for (const auto& [name, create] : table) solvers_[name] = create();
}

AutoplaySolver* RegistryAutoplaySolver::find(const std::string& typeName) const {
    auto it = solvers_.find(lower(typeName));
    return it == solvers_.end() ? nullptr : it->second.get();
}

void RegistryAutoplaySolver::startRun() {
    for (const auto& entry : solvers_) entry.second->startRun();
}

void RegistryAutoplaySolver::setSolverForTest(const std::string& typeName, std::shared_ptr<AutoplaySolver> solver) {
    if (solver)
        solvers_[lower(typeName)] = std::move(solver);
    else
        solvers_.erase(lower(typeName));
}
