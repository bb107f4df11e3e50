#pragma once
// A field that keeps a piece of the file as JSON, for descriptions read by a service later
// (a picture, an animation clip).
#include "platform/scene/Fields.h"

namespace platform {

template <> struct FieldTraits<Json> : PlainCopy<Json> {
    static bool read(Json& v, const Json& j, const LoadContext&, std::string&) {
        v = j;
        return true;
    }
    static Json write(const Json& v) { return v; }
};

}  // namespace platform
