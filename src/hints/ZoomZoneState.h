// The process-wide record of the open zoom-zone window: whether one is open, its zone and strategy type
// (kept current by the zoom-zone window policy), the hint executors puzzles installed per zone, and the hint
// initializer of each zone's window (held weakly: the window owns it).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "hints/FieldInitializerForHint.h"
#include "hints/IExecutorHint.h"
#include "puzzles/TypeStrategy.h"

class ZoomZoneState {
public:
    static ZoomZoneState& Instance();

    // A new hint initializer for the zone's window, recorded under the zone id (replacing an earlier one).
    // The zone attaches it to its window under the tag zoneId + kCommonStateTag.
    std::shared_ptr<FieldInitializerForHint> createFieldInitializerByZoomZoneID(const std::string& zoneId,
                                                                                TypeStrategy type);
    // Installs the zone's executor, replacing the earlier one; an empty one selects the default executor.
    // It stays in force across visits until it is replaced. This is how a puzzle answers hints its own way.
    void setHintExecutor(const std::string& zoneId, std::shared_ptr<IExecutorHint> executor);

    // The open window of the zone answers a hint: through the executor installed for the zone, else the
    // default one. Nothing while no window is open or the zone's window has no live hint initializer.
    void executeHint(const std::string& zoneId);
    // The default executor of a zone's window, chosen from the current scenario action: nothing left to do
    // -> NullExecutorHint; a COMMON zone that is not the action's window -> FieldCloseModalForHintNotBoss,
    // the action's window -> FieldInitializerApplyTool (APPLY, UNION; nodeName is the tool) or
    // FieldInitializerGetTool (OTHER); a BOSS zone: the action's window -> FieldInitializerApplyTool, else
    // FieldCloseModalForHintForBoss.
    std::shared_ptr<IExecutorHint> createFieldInitializerByZoomZoneIDImpl(const std::string& zoneId,
                                                                         TypeStrategy type) const;

    // The open-window fields.
    bool isOpen() const { return open_; }
    void setOpen(bool open) { open_ = open; }
    // The zone whose window is (or was last) open.
    const std::string& getZoomZoneId() const { return zoneId_; }
    void setZoomZoneId(std::string zoneId) { zoneId_ = std::move(zoneId); }
    TypeStrategy getType() const { return type_; }
    void setType(TypeStrategy type) { type_ = type; }
    // What the location scene does when it is built: zone id empty, closed, type COMMON.
    void resetWindowState();

    // Whether an executor entry (possibly empty) exists for the zone, and the executor (null when none or
    // empty).
    bool hasHintExecutor(const std::string& zoneId) const;
    std::shared_ptr<IExecutorHint> getHintExecutor(const std::string& zoneId) const;
    // Whether a hint initializer was ever recorded for the zone, and that initializer while it lives.
    bool hasHintInitializer(const std::string& zoneId) const;
    std::shared_ptr<FieldInitializerForHint> getHintInitializer(const std::string& zoneId) const;

    // Test hook: back to the state of first use.
    void reset();

    static constexpr const char* kCommonStateTag = "FieldInitializerCommonState";

private:
    ZoomZoneState() = default;

    bool open_ = false;
    std::string zoneId_;
    TypeStrategy type_ = TypeStrategy::COMMON;
    std::map<std::string, std::shared_ptr<IExecutorHint>> executors_;
    std::map<std::string, std::weak_ptr<FieldInitializerForHint>> hintInitializers_;
};
