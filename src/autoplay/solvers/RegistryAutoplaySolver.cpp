#include "autoplay/solvers/RegistryAutoplaySolver.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "autoplay/solvers/SolverApplyToolsAndGetOtherTool.h"
#include "autoplay/solvers/SolverBoss.h"
#include "autoplay/solvers/SolverClickAndOpenNode.h"
#include "autoplay/solvers/SolverCompositOnOneWindow.h"
#include "autoplay/solvers/SolverFindPairMiniGame.h"
#include "autoplay/solvers/SolverHiddenObject.h"
#include "autoplay/solvers/SolverUnionTwoToolCatchAnotherTool.h"
#include "autoplay/solvers/CodeNotebook.h"
#include "autoplay/solvers/SolverForInputTextByButton.h"
#include "autoplay/solvers/SolverGeneratePasswordAndSetOpen.h"
#include "autoplay/solvers/SolverKeypads.h"
#include "autoplay/solvers/SolverDialogAndGetTools.h"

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
        // The tool-puzzle variants are played as their lead member is: the action's tool dragged into the
        // close-up, or the node it names (the tool to catch) tapped; the union takes its UNION action's tool.
        {"catch_tool", make<SolverApplyToolsAndGetOtherTool>},
        {"apply_tool_and_open_door", make<SolverApplyToolsAndGetOtherTool>},
        {"apply_tool_generatetext_move", make<SolverApplyToolsAndGetOtherTool>},
        {"apply_tool_for_tool_and_get_other_tool", make<SolverUnionTwoToolCatchAnotherTool>},
        {"apply_tools_and_un_block_strategy", make<SolverApplyToolsAndGetOtherTool>},
        {"composit_on_one_window", make<SolverCompositOnOneWindow>},
        {"hidden_object", make<SolverHiddenObject>},
        // The code puzzles share what the player has read: the passwords revealed in close-ups.
        {"generate_password_and_set_open", withNotebook<SolverGeneratePasswordAndSetOpen>},
        {"input_by_buttons", withNotebook<SolverForInputTextByButton>},
        {"type_text_and_if_right_open_location", withNotebook<SolverTypeTextAndIfRightOpenLocation>},
        {"type_text_and_if_right_un_block", withNotebook<SolverTypeTextAndIfRightUnBlock>},
        {"click_and_open_node", make<SolverClickAndOpenNode>},
        {"dialog_and_get_tools", make<SolverDialogAndGetTools>},
        {"apply_tool_on_location_for_open_dialog", make<SolverDialogAndGetTools>},
        {"boss", make<SolverBoss>},
        {"find_pair_mini_game", make<SolverFindPairMiniGame>},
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
