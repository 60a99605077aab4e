#pragma once
// Declared field tables. C++ cannot list a record's fields by itself, so every record
// that is saved or read from data lists its public fields once, in declaration order
// and base fields first, in a static Fields() function. The JSON codec
// (JsonDecoderExtensions.h) walks that table; nothing else repeats the field list.
//
//   struct Row {
//       int Id = 0;
//       BigNumber Cost;
//       static constexpr auto Fields() {
//           return FieldTable(Field("Id", &Row::Id),
//                             Field("Cost", &Row::Cost));
//       }
//   };
//
//   struct ShaftRow : Row {
//       float Speed = 1;
//       static constexpr auto Fields() {
//           return FieldTableWithBase<Row>(Field("Speed", &ShaftRow::Speed));
//       }
//   };
//
// Leave out what must not be saved (run-time state kept in private members). A field
// declared with RequiredField must be in a stored record for the record to load.
#include <string_view>
#include <tuple>
#include <utility>

namespace deepvein {

/// One field of a record: its name in JSON and the member it maps to. A required
/// field's record is not loaded at all when the field is missing or bad.
template <class TClass, class TMember, bool TRequired = false>
struct FieldInfo {
    using Class = TClass;
    using Member = TMember;
    static constexpr bool REQUIRED = TRequired;
    std::string_view Name;
    TMember TClass::*Pointer;
};

/// Declares one field: Field("Gold", &LocalUserFacility::Gold).
template <class TClass, class TMember>
constexpr FieldInfo<TClass, TMember> Field(std::string_view inName, TMember TClass::*inPointer) {
    return {inName, inPointer};
}

/// Declares a field a stored record cannot do without (a key part, a stored amount).
template <class TClass, class TMember>
constexpr FieldInfo<TClass, TMember, true> RequiredField(std::string_view inName,
                                                         TMember TClass::*inPointer) {
    return {inName, inPointer};
}

/// The table of a record without a base record.
template <class... TFields>
constexpr auto FieldTable(TFields... inFields) {
    return std::make_tuple(inFields...);
}

/// The table of a record that extends TBase: the base's fields come first.
template <class TBase, class... TFields>
constexpr auto FieldTableWithBase(TFields... inFields) {
    return std::tuple_cat(TBase::Fields(), std::make_tuple(inFields...));
}

/// A record that declares its fields.
template <class T>
concept HasFieldTable = requires {
    T::Fields();
};

/// Calls inVisit(field) for each declared field of T, in table order.
template <HasFieldTable T, class TVisit>
constexpr void ForEachField(TVisit&& inVisit) {
    std::apply([&inVisit](const auto&... inFields) { (inVisit(inFields), ...); }, T::Fields());
}

}  // namespace deepvein
