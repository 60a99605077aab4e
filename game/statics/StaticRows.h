#pragma once
// Row types of the static data tables. Every row is filled from its JSON object by
// the record codec; the field names are the document's member names.
#include <string>

#include "game/common/BigNumber.h"
#include "game/common/FieldTable.h"
#include "game/data/JsonDecoderExtensions.h"
#include "game/records/FacilityType.h"

namespace deepvein {

/// Base of every static row.
class BaseStatic {
public:
    virtual ~BaseStatic() = default;
    /// Fills the declared fields from the row's JSON object; a bad amount text throws.
    virtual void DecodeFromJson(const Json& inNode) = 0;

    /// Row identifier.
    std::string id;

    static constexpr auto Fields() { return FieldTable(Field("id", &BaseStatic::id)); }
};

/// One upgrade level of a facility kind.
class BaseUpgradeStatic : public BaseStatic {
public:
    void DecodeFromJson(const Json& inNode) override;
    /// Runs on every upgrade row once its table has been read; rows derive nothing yet.
    virtual void SetDatas() {}

    /// The facility level this row describes.
    int level = 0;
    /// Workers the facility runs at this level.
    int cnt = 0;
    /// Worker walking speed.
    float move_spd = 0;
    /// Amount a shaft worker digs per second.
    BigNumber mining_spd;
    /// Load one worker carries.
    BigNumber capacity;
    /// Gold that buys the next level.
    BigNumber upgrade_cost;
    /// Amount an elevator or warehouse worker loads per second.
    BigNumber transport_spd;

    static constexpr auto Fields() {
        return FieldTableWithBase<BaseStatic>(Field("level", &BaseUpgradeStatic::level),
                                              Field("cnt", &BaseUpgradeStatic::cnt),
                                              Field("move_spd", &BaseUpgradeStatic::move_spd),
                                              Field("mining_spd", &BaseUpgradeStatic::mining_spd),
                                              Field("capacity", &BaseUpgradeStatic::capacity),
                                              Field("upgrade_cost", &BaseUpgradeStatic::upgrade_cost),
                                              Field("transport_spd", &BaseUpgradeStatic::transport_spd));
    }
};

/// One level of the shaft of one step.
class ShaftUpgradeStatic : public BaseUpgradeStatic {
public:
    void DecodeFromJson(const Json& inNode) override;

    /// The shaft number the row belongs to.
    int step = 0;

    static constexpr auto Fields() {
        return FieldTableWithBase<BaseUpgradeStatic>(Field("step", &ShaftUpgradeStatic::step));
    }
};

/// One level of the elevator.
class ElevatorUpgradeStatic : public BaseUpgradeStatic {};

/// One level of the warehouse.
class WarehouseUpgradeStatic : public BaseUpgradeStatic {};

/// Prices that belong to one shaft step.
class StepUnlockStatic : public BaseStatic {
public:
    void DecodeFromJson(const Json& inNode) override;
    /// The foreman price for a facility kind; any other kind gives the shaft's opening price.
    const BigNumber& GetManagerCost(FacilityType inFacilityType) const;

    /// Shaft step.
    int step = 0;
    /// Price of opening the shaft of this step.
    BigNumber shaft_unlock_cost;
    /// Price of a foreman for a shaft.
    BigNumber shaft_manager_cost;
    /// Price of a foreman for the elevator.
    BigNumber elevator_manager_cost;
    /// Price of a foreman for the warehouse.
    BigNumber warehouse_manager_cost;

    static constexpr auto Fields() {
        return FieldTableWithBase<BaseStatic>(
            Field("step", &StepUnlockStatic::step),
            Field("shaft_unlock_cost", &StepUnlockStatic::shaft_unlock_cost),
            Field("shaft_manager_cost", &StepUnlockStatic::shaft_manager_cost),
            Field("elevator_manager_cost", &StepUnlockStatic::elevator_manager_cost),
            Field("warehouse_manager_cost", &StepUnlockStatic::warehouse_manager_cost));
    }
};

/// A boost level row; kept for the tables, read by nothing yet.
class BoostLevelStatic : public BaseStatic {
public:
    void DecodeFromJson(const Json& inNode) override;

    int type = 0;
    int level = 0;

    static constexpr auto Fields() {
        return FieldTableWithBase<BaseStatic>(Field("type", &BoostLevelStatic::type),
                                              Field("level", &BoostLevelStatic::level));
    }
};

/// One text in every language of the document.
class LocaleStatic : public BaseStatic {
public:
    void DecodeFromJson(const Json& inNode) override;
    /// The text in the current language, falling back to English (the rule lives with the locale lookup).
    std::string GetLocale();

    /// The locale key, such as "10004".
    std::string key;
    std::string ko_KR;
    std::string en_US;
    std::string ja_JP;
    std::string pt;

    static constexpr auto Fields() {
        return FieldTableWithBase<BaseStatic>(
            Field("key", &LocaleStatic::key), Field("ko_KR", &LocaleStatic::ko_KR),
            Field("en_US", &LocaleStatic::en_US), Field("ja_JP", &LocaleStatic::ja_JP),
            Field("pt", &LocaleStatic::pt));
    }

private:
    std::string targetLocale;  // the text returned last; never read from the document
};

/// A system setting pair; the "systems" table goes straight into GSStatics::Systems.
class SystemsStatic : public BaseStatic {
public:
    void DecodeFromJson(const Json& inNode) override;

    std::string key;
    std::string value;

    static constexpr auto Fields() {
        return FieldTableWithBase<BaseStatic>(Field("key", &SystemsStatic::key),
                                              Field("value", &SystemsStatic::value));
    }
};

}  // namespace deepvein
