#include "platform/scene/Fields.h"

#include "platform/scene/Scene.h"

namespace platform {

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
        out[i] = j[size_t(i)].get<float>();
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
