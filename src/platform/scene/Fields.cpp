/*
 * Turns JSON values into numbers, vectors, references and whole records, and back, with a text in
 * `err` when most of these reads refuse a value. readRecord finds the codec for each key and hands
 * it the owner; when a nested read fails, each level puts its own place in front of the message,
 * so an error reads from the outermost key inwards. writeRecord walks the same table the other
 * way.
 */
#include "platform/scene/Fields.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>

#include "platform/scene/Scene.h"

namespace platform {

bool jsonFloat(const Json& j, float& out) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    // The range is tested on the double, before the cast: 1e39 is refused here, while a tiny value
    // such as 1e-50 passes and becomes 0.
    if (!std::isfinite(d) || std::fabs(d) > double(FLT_MAX)) return false;
    out = float(d);
    return true;
}

bool jsonInt(const Json& j, int& out) {
    if (j.is_number_unsigned()) {
        // Compared as unsigned, because a value above the int64_t range would turn negative if
        // read as int64_t and slip under INT_MAX.
        if (j.get<uint64_t>() > uint64_t(INT_MAX)) return false;
    } else if (j.is_number_integer()) {
        int64_t v = j.get<int64_t>();
        if (v < INT_MIN || v > INT_MAX) return false;
    } else {
        return false;
    }
    out = int(j.get<int64_t>());
    return true;
}

namespace {
std::string plain(double v) {
    char buffer[32];
    // Ten significant digits without trailing zeros: 0.5 gives "0.5" and 1000 gives "1000".
    std::snprintf(buffer, sizeof buffer, "%.10g", v);
    return buffer;
}
}  // namespace

std::string Limits::expected() const {
    if (aboveMin) return "expected a number above " + plain(min) + ", at most " + plain(max);
    return "expected a number from " + plain(min) + " to " + plain(max);
}

bool withinLimits(double v, const Limits& l, std::string& err) {
    if (l.admits(v)) return true;
    err = l.expected() + ", found " + plain(v);
    return false;
}

bool withinLimits(const std::string& v, const Choices& c, std::string& err) {
    // The list grows during the search, so it is complete exactly when no name matched and the
    // message needs it.
    std::string list;
    for (const std::string& n : c.names) {
        if (n == v) return true;
        list += (list.empty() ? "\"" : ", \"") + n + "\"";
    }
    err = "expected one of " + list + ", found \"" + v + "\"";
    return false;
}

bool readNumbers(const Json& j, float* out, int n, std::string& err) {
    if (!j.is_array() || int(j.size()) != n) {
        err = "expected a list of " + std::to_string(n) + " numbers";
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (!j[size_t(i)].is_number()) {
            err = "expected a list of " + std::to_string(n) + " numbers";
            return false;
        }
        // On failure the items before the bad one are already in `out`, so the vector codecs read
        // into a temporary array.
        if (!jsonFloat(j[size_t(i)], out[i])) {
            err = "item " + std::to_string(i) + ": expected a number within the float range (about ±3.4e38)";
            return false;
        }
    }
    return true;
}

bool readObjectId(ObjectId& id, const Json& j, const LoadContext& ctx, std::string& err) {
    if (j.is_null()) {
        id = {};
        return true;
    }
    if (!j.is_string()) return err = "expected the id of an object (text) or null", false;
    ObjectId found = ctx.resolve(j.get<std::string>());
    if (!found) return err = "no object has the id \"" + j.get<std::string>() + "\"", false;
    // Assigned only once the lookup succeeded: a refused id leaves the old reference in place.
    id = found;
    return true;
}

Json writeObjectId(ObjectId id) {
    SceneObject* o = resolveObject(id);
    return o ? Json(o->path()) : Json(nullptr);
}

bool readRecord(void* owner, const std::vector<FieldInfo>& fields, const Json& j, const LoadContext& ctx,
                std::string& err) {
    if (!j.is_object()) return err = "expected an object", false;
    // The file's keys drive the loop, so a field that the file leaves out keeps its value. Keys
    // read before a failing one stay applied.
    for (auto& [key, value] : j.items()) {
        const FieldInfo* f = nullptr;
        for (auto& fi : fields)
            if (fi.name == key) f = &fi;
        if (!f) {
            std::string known;
            for (auto& fi : fields) known += (known.empty() ? "" : ", ") + fi.name;
            err = "unknown field \"" + key + "\" (known: " + known + ")";
            return false;
        }
        if (!f->read(owner, value, ctx, err)) {
            err = key + ": " + err;
            return false;
        }
    }
    return true;
}

Json writeRecord(const void* owner, const std::vector<FieldInfo>& fields) {
    Json o = Json::object();
    for (auto& f : fields) o[f.name] = f.write(owner);
    return o;
}

}  // namespace platform
