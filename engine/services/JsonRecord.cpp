/*
 * Fills a registered record from JSON text and writes one back, walking the field list of its
 * TypeInfo. Parse and field errors come back as a JsonResult, not as exceptions.
 */
#include "engine/services/JsonRecord.h"

#include "engine/core/JsonText.h"

namespace eng {

JsonResult FillRecordFromJson(const TypeInfo& t, void* obj, const std::string& text, const std::string& source) {
    json j;
    try {
        j = ParseJson(text);
    } catch (const json::parse_error& e) {
        return {false, source + ": not valid JSON (" + e.what() + ")"};
    }
    if (!j.is_object()) return {false, source + ": expected an object with the fields of " + t.name};
    LoadContext ctx;
    ctx.file = source;
    try {
        // Fields read before a failing one stay written in obj, which is why FromJson passes a
        // copy.
        for (const FieldInfo* f : t.allFields()) {
            auto it = j.find(f->name);
            if (it == j.end()) continue;
            ctx.field = f->name;
            f->read(obj, *it, ctx);
        }
    } catch (const ContentError& e) {
        return {false, e.what()};
    } catch (const json::exception& e) {
        return {false, ctx.where() + ": " + e.what()};
    }
    return {};
}

std::string RecordToJson(const TypeInfo& t, const void* obj, int indent) {
    SaveContext ctx;
    ctx.idOf = [](const SceneObject*) { return std::string(); };
    // The replace handler swaps invalid UTF-8 for U+FFFD; the default one would throw.
    return WriteRecordFields(t, obj, ctx).dump(indent, ' ', false, json::error_handler_t::replace);
}

}  // namespace eng
