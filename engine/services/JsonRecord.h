// Registered records (plain structs with ENG_REGISTER) to and from JSON texts, by field name.
//
//     struct DataUpdate { std::string VersionAvailableStatus; };
//     ENG_REGISTER(DataUpdate) { r.field("VersionAvailableStatus", &DataUpdate::VersionAvailableStatus); }
//     DataUpdate d;
//     if (auto res = eng::FromJson(body, d, "version answer"); !res) eng::Log::Warn(res.error);
//
// Unknown fields at the top level are ignored (a server may add some); nested records follow
// the scene-file rules. A wrong type is an error naming the source and the field, and leaves the
// record as it was.
#pragma once

#include <string>

#include "engine/core/Reflect.h"

namespace eng {

struct JsonResult {
    bool ok = true;
    std::string error;  // "<source>, field 'name': what is wrong"
    explicit operator bool() const { return ok; }
};

// obj is a record of type t; fields present in text are set, others kept.
JsonResult FillRecordFromJson(const TypeInfo& t, void* obj, const std::string& text, const std::string& source);
std::string RecordToJson(const TypeInfo& t, const void* obj, int indent);

template <class T>
JsonResult FromJson(const std::string& text, T& out, const std::string& source = "JSON text") {
    const TypeInfo* t = Registry::get().of<T>();
    if (!t) return {false, source + ": the record type is not registered"};
    T copy = out;  // filled on the side, so a failure half-way changes nothing
    JsonResult r = FillRecordFromJson(*t, &copy, text, source);
    if (r) out = std::move(copy);
    return r;
}

// The record's registered fields as a JSON object text ("{}" for an unregistered type).
template <class T>
std::string ToJson(const T& v, int indent = -1) {
    const TypeInfo* t = Registry::get().of<T>();
    return t ? RecordToJson(*t, &v, indent) : std::string("{}");
}

}  // namespace eng
