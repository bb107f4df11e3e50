#pragma once
// Field codecs: how a component field (or a record field) is read from a scene file, written to a
// dump and copied into a copy of its object (references into the copied subtree are remapped).
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/scene/Marked.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/SceneObject.h"

namespace platform {

using Json = nlohmann::json;

/// Turns the ids that a file gives its objects into handles.
struct LoadContext {
    const std::unordered_map<std::string, ObjectId>* ids = nullptr;
    /// Looks up an id of the file; empty when there is none.
    ObjectId resolve(const std::string& key) const {
        if (!ids) return {};
        auto it = ids->find(key);
        return it == ids->end() ? ObjectId{} : it->second;
    }
};

/// Maps handles of an original subtree to their copies; anything else is kept.
struct Remap {
    const std::unordered_map<ObjectId, ObjectId>* map = nullptr;
    ObjectId operator()(ObjectId id) const {
        if (!map) return id;
        auto it = map->find(id);
        return it == map->end() ? id : it->second;
    }
};

/// One field, over an owner given as void* (a component as its own type, or a record).
struct FieldInfo {
    std::string name;
    std::function<bool(void*, const Json&, const LoadContext&, std::string&)> read;
    std::function<Json(const void*)> write;
    std::function<void(const void*, void*, const Remap&)> copy;
};

template <class M, class = void> struct FieldTraits;  // specialised per supported member type

template <class T, class M> FieldInfo makeField(const char* name, M T::*mp) {
    FieldInfo f;
    f.name = name;
    f.read = [mp](void* o, const Json& j, const LoadContext& ctx, std::string& err) {
        return FieldTraits<M>::read(static_cast<T*>(o)->*mp, j, ctx, err);
    };
    f.write = [mp](const void* o) { return FieldTraits<M>::write(static_cast<const T*>(o)->*mp); };
    f.copy = [mp](const void* s, void* d, const Remap& r) {
        FieldTraits<M>::copy(static_cast<const T*>(s)->*mp, static_cast<T*>(d)->*mp, r);
    };
    return f;
}

/// Plain values copy as they are.
template <class M> struct PlainCopy {
    static void copy(const M& s, M& d, const Remap&) { d = s; }
};

template <> struct FieldTraits<bool> : PlainCopy<bool> {
    static bool read(bool& v, const Json& j, const LoadContext&, std::string& err) {
        if (!j.is_boolean()) return err = "expected true or false", false;
        v = j.get<bool>();
        return true;
    }
    static Json write(bool v) { return v; }
};

/// A JSON number as a float: false when it is no number or lies outside the float range (a file
/// cannot hold NaN or an infinity; a number too large for a float would become one).
bool jsonFloat(const Json& j, float& out);
/// A JSON whole number as an int: false when it is no whole number or lies outside the int range.
bool jsonInt(const Json& j, int& out);

template <> struct FieldTraits<int> : PlainCopy<int> {
    static bool read(int& v, const Json& j, const LoadContext&, std::string& err) {
        if (!j.is_number_integer()) return err = "expected an integer", false;
        if (!jsonInt(j, v)) return err = "expected an integer from -2147483648 to 2147483647", false;
        return true;
    }
    static Json write(int v) { return v; }
};

template <> struct FieldTraits<float> : PlainCopy<float> {
    static bool read(float& v, const Json& j, const LoadContext&, std::string& err) {
        if (!j.is_number()) return err = "expected a number", false;
        if (!jsonFloat(j, v)) return err = "expected a number within the float range (about ±3.4e38)", false;
        return true;
    }
    static Json write(float v) { return v; }
};

template <> struct FieldTraits<std::string> : PlainCopy<std::string> {
    static bool read(std::string& v, const Json& j, const LoadContext&, std::string& err) {
        if (!j.is_string()) return err = "expected a text", false;
        v = j.get<std::string>();
        return true;
    }
    static Json write(const std::string& v) { return v; }
};

bool readNumbers(const Json& j, float* out, int n, std::string& err);

template <> struct FieldTraits<Vec2> : PlainCopy<Vec2> {
    static bool read(Vec2& v, const Json& j, const LoadContext&, std::string& err) {
        float f[2];
        if (!readNumbers(j, f, 2, err)) return false;
        v = {f[0], f[1]};
        return true;
    }
    static Json write(Vec2 v) { return Json::array({v.x, v.y}); }
};

template <> struct FieldTraits<Vec3> : PlainCopy<Vec3> {
    static bool read(Vec3& v, const Json& j, const LoadContext&, std::string& err) {
        float f[3] = {0, 0, 0};
        if (j.is_array() && j.size() == 2) {
            if (!readNumbers(j, f, 2, err)) return false;
        } else if (!readNumbers(j, f, 3, err)) {
            return false;
        }
        v = {f[0], f[1], f[2]};
        return true;
    }
    static Json write(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
};

/// A reference is written in a file as the id of the object it names (or null for none).
bool readObjectId(ObjectId& id, const Json& j, const LoadContext& ctx, std::string& err);
Json writeObjectId(ObjectId id);

template <> struct FieldTraits<ObjectRef> {
    static bool read(ObjectRef& v, const Json& j, const LoadContext& ctx, std::string& err) {
        return readObjectId(v.id, j, ctx, err);
    }
    static Json write(const ObjectRef& v) { return writeObjectId(v.id); }
    static void copy(const ObjectRef& s, ObjectRef& d, const Remap& r) { d.id = r(s.id); }
};

template <class T> struct FieldTraits<Ref<T>> {
    static bool read(Ref<T>& v, const Json& j, const LoadContext& ctx, std::string& err) {
        return readObjectId(v.id, j, ctx, err);
    }
    static Json write(const Ref<T>& v) { return writeObjectId(v.id); }
    static void copy(const Ref<T>& s, Ref<T>& d, const Remap& r) { d.id = r(s.id); }
};

template <class E> struct FieldTraits<std::vector<E>> {
    static bool read(std::vector<E>& v, const Json& j, const LoadContext& ctx, std::string& err) {
        if (!j.is_array()) return err = "expected a list", false;
        std::vector<E> out(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            if (!FieldTraits<E>::read(out[i], j[i], ctx, err)) {
                err = "item " + std::to_string(i) + ": " + err;
                return false;
            }
        }
        v = std::move(out);
        return true;
    }
    static Json write(const std::vector<E>& v) {
        Json a = Json::array();
        for (auto& e : v) a.push_back(FieldTraits<E>::write(e));
        return a;
    }
    static void copy(const std::vector<E>& s, std::vector<E>& d, const Remap& r) {
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldTraits<E>::copy(s[i], d[i], r);
    }
};

/// A field the drawing reads: read, written and copied as its value, marking real changes.
template <class T> struct FieldTraits<Marked<T>> {
    static bool read(Marked<T>& v, const Json& j, const LoadContext& ctx, std::string& err) {
        T value = v.get();
        if (!FieldTraits<T>::read(value, j, ctx, err)) return false;
        v = std::move(value);
        return true;
    }
    static Json write(const Marked<T>& v) { return FieldTraits<T>::write(v.get()); }
    static void copy(const Marked<T>& s, Marked<T>& d, const Remap& r) {
        T value = d.get();
        FieldTraits<T>::copy(s.get(), value, r);
        d = std::move(value);
    }
};

/// The range a number field accepts (each coordinate of a vector, each item of a list): a file
/// value outside it is refused with its place. Physics values carry limits so that no file can
/// hand the physics engine a size, mass or speed it cannot work with.
struct Limits {
    double min = 0, max = 0;
    bool aboveMin = false;  // min itself is refused: "above 0"
    /// Any value from lo to hi.
    static constexpr Limits range(double lo, double hi) { return {lo, hi, false}; }
    /// Above zero, at most hi.
    static constexpr Limits positive(double hi) { return {0, hi, true}; }
    /// From -r to r.
    static constexpr Limits within(double r) { return {-r, r, false}; }
    bool admits(double v) const { return (aboveMin ? v > min : v >= min) && v <= max; }
    /// "expected a number from 0 to 10" / "expected a number above 0, at most 1000".
    std::string expected() const;
};

bool withinLimits(double v, const Limits& l, std::string& err);
inline bool withinLimits(Vec2 v, const Limits& l, std::string& err) {
    return withinLimits(v.x, l, err) && withinLimits(v.y, l, err);
}
inline bool withinLimits(Vec3 v, const Limits& l, std::string& err) {
    return withinLimits(v.x, l, err) && withinLimits(v.y, l, err) && withinLimits(v.z, l, err);
}
template <class E> bool withinLimits(const std::vector<E>& v, const Limits& l, std::string& err) {
    for (size_t i = 0; i < v.size(); ++i)
        if (!withinLimits(v[i], l, err)) return err = "item " + std::to_string(i) + ": " + err, false;
    return true;
}

/// The texts a text field accepts.
struct Choices {
    std::vector<std::string> names;
};
bool withinLimits(const std::string& v, const Choices& c, std::string& err);

/// A field whose read also checks its value against `check` (Limits or Choices).
template <class T, class M, class C> FieldInfo makeLimitedField(const char* name, M T::*mp, C check) {
    FieldInfo f = makeField<T, M>(name, mp);
    f.read = [mp, check, read = std::move(f.read)](void* o, const Json& j, const LoadContext& ctx, std::string& err) {
        return read(o, j, ctx, err) && withinLimits(static_cast<T*>(o)->*mp, check, err);
    };
    return f;
}

/// Records: plain structs that describe their fields with
///   static void describe(RecordFields<R>& f) { f.field("name", &R::name); ... }
template <class R> struct RecordFields {
    std::vector<FieldInfo> fields;
    template <class M> RecordFields& field(const char* name, M R::*mp) {
        fields.push_back(makeField<R, M>(name, mp));
        return *this;
    }
    template <class M, class C> RecordFields& field(const char* name, M R::*mp, C check) {
        fields.push_back(makeLimitedField<R, M>(name, mp, check));
        return *this;
    }
    static const std::vector<FieldInfo>& get() {
        static const std::vector<FieldInfo> f = [] {
            RecordFields<R> rf;
            R::describe(rf);
            return rf.fields;
        }();
        return f;
    }
};

bool readRecord(void* owner, const std::vector<FieldInfo>& fields, const Json& j, const LoadContext& ctx,
                std::string& err);
Json writeRecord(const void* owner, const std::vector<FieldInfo>& fields);

template <class R>
    requires requires(RecordFields<R>& f) { R::describe(f); }
struct FieldTraits<R> {
    static bool read(R& v, const Json& j, const LoadContext& ctx, std::string& err) {
        return readRecord(&v, RecordFields<R>::get(), j, ctx, err);
    }
    static Json write(const R& v) { return writeRecord(&v, RecordFields<R>::get()); }
    static void copy(const R& s, R& d, const Remap& r) {
        for (auto& f : RecordFields<R>::get()) f.copy(&s, &d, r);
    }
};

}  // namespace platform
