// The state dump's tables: for each dumped type, one {name, field} row per
// value, the name being the field's name in the code. One function walks a
// table and writes the values into a JSON object, so a value is dumped by
// adding its row, and every name the dump holds can be listed for the tests.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Texture.h"

// A field of `Owner` that the dump can write: a plain value, a rectangle or
// point written as a nested object, or a texture written as its resource path
// (empty for a composed one, null for none).
template <typename Owner>
using DumpMember =
    std::variant<bool Owner::*, int Owner::*, float Owner::*, double Owner::*, std::string Owner::*,
                 Rect Owner::*, Point Owner::*, std::shared_ptr<Texture> Owner::*>;

template <typename Owner>
struct DumpField {
    std::string_view name;
    DumpMember<Owner> field;
};

inline constexpr DumpField<Rect> kRectDumpFields[] = {
    {"x", &Rect::x}, {"y", &Rect::y}, {"width", &Rect::width}, {"height", &Rect::height}};
inline constexpr DumpField<Point> kPointDumpFields[] = {{"x", &Point::x}, {"y", &Point::y}};

// Writes every field of `table` from `owner` into `out` under its name.
template <typename Owner>
void WriteDumpFields(const Owner& owner, std::span<const DumpField<Owner>> table, nlohmann::json& out) {
    for (const DumpField<Owner>& row : table) {
        nlohmann::json& value = out[std::string(row.name)];
        std::visit(
            [&](auto member) {
                using Value = std::remove_cvref_t<decltype(owner.*member)>;
                if constexpr (std::is_same_v<Value, Rect>) {
                    WriteDumpFields<Rect>(owner.*member, kRectDumpFields, value);
                } else if constexpr (std::is_same_v<Value, Point>) {
                    WriteDumpFields<Point>(owner.*member, kPointDumpFields, value);
                } else if constexpr (std::is_same_v<Value, std::shared_ptr<Texture>>) {
                    const std::shared_ptr<Texture>& texture = owner.*member;
                    value = texture != nullptr ? nlohmann::json(texture->name) : nlohmann::json(nullptr);
                } else {
                    value = owner.*member;
                }
            },
            row.field);
    }
}

// Every dotted path (as `expect` takes it) that the controller's dump writes
// from its tables, in table order; an object list's paths are those of its
// entry 0. For the tests: the names are unique and each reads back.
std::vector<std::string> DumpedPaths();
