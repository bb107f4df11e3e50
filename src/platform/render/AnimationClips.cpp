/*
 * Turns a JSON description of animation states into checked data, picks the state that fits the
 * current parameters, and works out the pose of a state at a given moment. Reading is all or
 * nothing: the first problem ends it and its place in the JSON is reported. In play, chooseState
 * gives an index, runPhase turns that state's running time into a fraction 0 .. 1 of its length,
 * and evaluateState turns the fraction into a picture index and blended values. The later steps
 * rely on what the reader has checked, such as tweens having at least one key and keys being in
 * time order.
 */
#include "platform/render/AnimationClips.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Reads one clips description; the first problem found is kept with its place.
class ClipReader {
public:
    // The text belongs to the caller and must start empty, because fail() writes only into an
    // empty one; fromJson clears it first.
    explicit ClipReader(std::string& error) : error_(error) {}

    // Returns false in every case so that a check can report and leave in one statement. `place`
    // is the path from the root: a length of -1 in the first state reads "clips/states/0/length:
    // expected a length in seconds above 0, got -1". Without `got`, the last part is left out.
    bool fail(const std::string& place, const std::string& expected, const Json* got = nullptr) {
        if (error_.empty()) {
            error_ = "clips" + place + ": expected " + expected;
            if (got) error_ += ", got " + got->dump();
        }
        return false;
    }

    // An unknown key is an error because a misspelt one would otherwise be ignored and its setting
    // silently lost. "comment" is allowed where the caller lists it.
    bool onlyKeys(const Json& j, const std::string& place, std::initializer_list<const char*> allowed) {
        for (const auto& item : j.items()) {
            if (std::none_of(allowed.begin(), allowed.end(), [&](const char* k) { return item.key() == k; })) {
                std::string list;
                for (const char* k : allowed) list += std::string(list.empty() ? "" : ", ") + k;
                return fail(place + "/" + item.key(), "one of the keys " + list + " (unknown key)");
            }
        }
        return true;
    }

    // `out` keeps its old value on failure. Callers check ranges themselves afterwards, since only
    // finiteness is tested here.
    bool number(const Json& v, const std::string& place, float& out, const std::string& expected) {
        if (!v.is_number() || !std::isfinite(v.get<double>())) return fail(place, expected, &v);
        out = v.get<float>();
        return true;
    }

    bool states(const Json& j, AnimationClips& out) {
        // Null or {} means no clips and is a success, while an object with other content must have
        // "states". An empty list is accepted too.
        if (j.is_null() || (j.is_object() && j.empty())) return true;
        if (!j.is_object()) return fail("", "an object {\"states\": [...]}", &j);
        if (!onlyKeys(j, "", {"states", "comment"})) return false;
        if (!j.contains("states")) return fail("/states", "a list of states (the key is missing)");
        const Json& list = j.at("states");
        if (!list.is_array()) return fail("/states", "a list of states", &list);
        for (size_t i = 0; i < list.size(); ++i) {
            ClipState s;
            // The state is filled in a local and joins the list only once it has been read whole.
            if (!state(list[i], "/states/" + std::to_string(i), s)) return false;
            out.states.push_back(std::move(s));
        }
        return true;
    }

    // Each key is optional, and a missing one leaves the default in ClipState. The contains()
    // tests must come first, since reading a missing key of a const Json with [] is not allowed.
    bool state(const Json& j, const std::string& place, ClipState& s) {
        if (!j.is_object()) return fail(place, "a state object", &j);
        if (!onlyKeys(j, place, {"name", "length", "loop", "when", "frames", "tweens", "samplesPerSecond", "comment"})) return false;
        if (j.contains("name")) {
            if (!j["name"].is_string()) return fail(place + "/name", "a text", &j["name"]);
            s.name = j["name"].get<std::string>();
        }
        if (j.contains("length")) {
            if (!number(j["length"], place + "/length", s.length, "a length in seconds above 0")) return false;
            // Zero is refused as well, because runPhase divides by the length.
            if (!(s.length > 0)) return fail(place + "/length", "a length in seconds above 0", &j["length"]);
        }
        if (j.contains("samplesPerSecond")) {
            const char* what = "a number of poses a second, 0 or more (0: every frame)";
            if (!number(j["samplesPerSecond"], place + "/samplesPerSecond", s.samplesPerSecond, what)) return false;
            if (!(s.samplesPerSecond >= 0)) return fail(place + "/samplesPerSecond", what, &j["samplesPerSecond"]);
        }
        if (j.contains("loop")) {
            if (!j["loop"].is_boolean()) return fail(place + "/loop", "true or false", &j["loop"]);
            s.loop = j["loop"].get<bool>();
        }
        if (j.contains("when")) {
            const Json& w = j["when"];
            // A single condition may stand without a list. In a list all must hold. An empty list
            // gives a state without conditions, which chooseState treats as a fallback.
            if (w.is_array()) {
                for (size_t i = 0; i < w.size(); ++i) {
                    ClipCondition c;
                    if (!condition(w[i], place + "/when/" + std::to_string(i), c)) return false;
                    s.when.push_back(std::move(c));
                }
            } else {
                ClipCondition c;
                if (!condition(w, place + "/when", c)) return false;
                s.when.push_back(std::move(c));
            }
        }
        if (j.contains("frames")) {
            const Json& f = j["frames"];
            if (!f.is_array() || f.empty()) return fail(place + "/frames", "a non-empty list of pictures", &f);
            for (size_t i = 0; i < f.size(); ++i) {
                if (!f[i].is_object()) return fail(place + "/frames/" + std::to_string(i), "a picture object", &f[i]);
                // The picture stays as raw JSON; beyond being an object, its content is not
                // checked here. Order matters, as evaluateState returns an index into this list.
                s.frames.push_back(f[i]);
            }
        }
        if (j.contains("tweens")) {
            const Json& t = j["tweens"];
            // Unlike frames, an empty list is fine. Several tweens may drive the same property;
            // evaluateState combines them.
            if (!t.is_array()) return fail(place + "/tweens", "a list of tweens", &t);
            for (size_t i = 0; i < t.size(); ++i) {
                Tween tw;
                if (!tween(t[i], place + "/tweens/" + std::to_string(i), tw)) return false;
                s.tweens.push_back(std::move(tw));
            }
        }
        return true;
    }

    bool condition(const Json& j, const std::string& place, ClipCondition& c) {
        const std::string expected = "{\"bool\": NAME[, \"is\": false]} or {\"float\": NAME, \"above\": X and/or \"below\": Y}";
        if (!j.is_object()) return fail(place, expected, &j);
        if (!onlyKeys(j, place, {"bool", "is", "float", "above", "below"})) return false;
        const bool isBool = j.contains("bool"), isFloat = j.contains("float");
        // Equal flags mean that both kinds or neither were given; exactly one is required.
        if (isBool == isFloat) return fail(place, expected, &j);
        const Json& name = j[isBool ? "bool" : "float"];
        if (!name.is_string() || name.get<std::string>().empty())
            return fail(place + (isBool ? "/bool" : "/float"), "a parameter name", &name);
        c.parameter = name.get<std::string>();
        if (isBool) {
            c.kind = ClipCondition::Kind::Bool;
            if (j.contains("above") || j.contains("below")) return fail(place, "no \"above\" or \"below\" on a bool test");
            if (j.contains("is")) {
                if (!j["is"].is_boolean()) return fail(place + "/is", "true or false", &j["is"]);
                c.is = j["is"].get<bool>();
            }
            return true;
        }
        c.kind = ClipCondition::Kind::Float;
        if (j.contains("is")) return fail(place + "/is", "\"above\" or \"below\" on a float test");
        if (j.contains("above")) {
            c.hasAbove = true;
            if (!number(j["above"], place + "/above", c.above, "a number")) return false;
        }
        if (j.contains("below")) {
            c.hasBelow = true;
            if (!number(j["below"], place + "/below", c.below, "a number")) return false;
        }
        // With no bound at all, holds() would accept any value and the test would mean nothing.
        if (!c.hasAbove && !c.hasBelow) return fail(place, "\"above\" and/or \"below\" on a float test");
        return true;
    }

    // The property has to be settled first, because value() needs it to know which form "from",
    // "to" and the keys must have.
    bool tween(const Json& j, const std::string& place, Tween& t) {
        if (!j.is_object()) return fail(place, "a tween object", &j);
        if (!onlyKeys(j, place, {"property", "from", "to", "keys", "ease", "comment"})) return false;
        const Json* prop = j.contains("property") ? &j["property"] : nullptr;
        // A missing or non-text property matches none of the names and ends in the failing branch.
        // `prop` is null only when the key is missing, which keeps "got" out of the message.
        std::string p = prop && prop->is_string() ? prop->get<std::string>() : std::string();
        if (p == "scale") t.property = TweenProperty::Scale;
        else if (p == "rotation") t.property = TweenProperty::Rotation;
        else if (p == "offset") t.property = TweenProperty::Offset;
        else if (p == "colour") t.property = TweenProperty::Colour;
        else if (p == "visible") t.property = TweenProperty::Visible;
        else return fail(place + "/property", "\"scale\", \"rotation\", \"offset\", \"colour\" or \"visible\"", prop);
        if (j.contains("ease")) {
            const Json& e = j["ease"];
            std::string s = e.is_string() ? e.get<std::string>() : std::string();
            if (s == "linear") t.ease = Ease::Linear;
            else if (s == "in") t.ease = Ease::In;
            else if (s == "out") t.ease = Ease::Out;
            else if (s == "inOut") t.ease = Ease::InOut;
            else return fail(place + "/ease", "\"linear\", \"in\", \"out\" or \"inOut\"", &e);
        }
        // Either end alone counts as a range, so a lone "from" gets the more exact message about
        // needing both. Mixing "keys" with either end is refused.
        const bool hasKeys = j.contains("keys"), hasRange = j.contains("from") || j.contains("to");
        if (hasKeys == hasRange) return fail(place, "either \"from\" and \"to\", or \"keys\" [[at, value], ...]");
        if (hasRange) {
            if (!j.contains("from") || !j.contains("to")) return fail(place, "both \"from\" and \"to\"");
            TweenKey a, b;
            a.at = 0;
            b.at = 1;
            if (!value(j["from"], place + "/from", t.property, a.value)) return false;
            if (!value(j["to"], place + "/to", t.property, b.value)) return false;
            // A range becomes two keys at 0 and 1, so sample() has only one form to deal with.
            t.keys = {a, b};
            return true;
        }
        const Json& keys = j["keys"];
        // At least one key is required because sample() reads the first and last without checking.
        if (!keys.is_array() || keys.empty()) return fail(place + "/keys", "a non-empty list [[at, value], ...]", &keys);
        for (size_t i = 0; i < keys.size(); ++i) {
            const std::string kp = place + "/keys/" + std::to_string(i);
            const Json& k = keys[i];
            if (!k.is_array() || k.size() != 2) return fail(kp, "[at, value] with at a fraction 0 .. 1 of the length", &k);
            TweenKey key;
            if (!number(k[0], kp + "/0", key.at, "a fraction 0 .. 1 of the length")) return false;
            if (key.at < 0 || key.at > 1) return fail(kp + "/0", "a fraction 0 .. 1 of the length", &k[0]);
            // Equal times pass, which allows a jump: with values 1 and 2 both at 0.5, sample()
            // gives 1 at 0.5 and 2 just after.
            if (!t.keys.empty() && key.at < t.keys.back().at)
                return fail(kp + "/0", "keys in increasing order of time", &k[0]);
            if (!value(k[1], kp + "/1", t.property, key.value)) return false;
            t.keys.push_back(key);
        }
        return true;
    }

    // Fills only the member of TweenValue that belongs to the property; the others keep their
    // defaults.
    bool value(const Json& v, const std::string& place, TweenProperty p, TweenValue& out) {
        switch (p) {
            case TweenProperty::Scale:
                // One number scales both axes: 2 becomes (2, 2).
                if (v.is_number()) {
                    float s = 1;
                    if (!number(v, place, s, "a scale factor")) return false;
                    out.vec = {s, s};
                    return true;
                }
                return pair(v, place, out.vec, "a scale factor or [x, y] factors");
            case TweenProperty::Offset: return pair(v, place, out.vec, "an offset [x, y] in world units");
            case TweenProperty::Rotation: return number(v, place, out.number, "an angle in degrees");
            case TweenProperty::Colour: {
                // A value that is not text ends up as nullopt, so it fails the same way as a
                // colour that cannot be parsed.
                auto c = v.is_string() ? parseColour(v.get<std::string>()) : std::nullopt;
                if (!c) return fail(place, "a colour \"#rrggbb\" or \"#rrggbbaa\"", &v);
                out.colour = *c;
                return true;
            }
            case TweenProperty::Visible:
                if (!v.is_boolean()) return fail(place, "true or false", &v);
                out.flag = v.get<bool>();
                return true;
        }
        return false;
    }

    bool pair(const Json& v, const std::string& place, Vec2& out, const std::string& expected) {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number() ||
            !std::isfinite(v[0].get<double>()) || !std::isfinite(v[1].get<double>()))
            return fail(place, expected, &v);
        out = {v[0].get<float>(), v[1].get<float>()};
        return true;
    }

private:
    std::string& error_;
};

// Each curve maps 0 to 0 and 1 to 1, so a tween meets its keys exactly. Halfway, Linear gives 0.5,
// In 0.25, Out 0.75 and InOut 0.5.
float eased(Ease e, float p) {
    switch (e) {
        case Ease::Linear: return p;
        case Ease::In: return p * p;
        case Ease::Out: return 1 - (1 - p) * (1 - p);
        case Ease::InOut: return p * p * (3 - 2 * p);
    }
    return p;
}

uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    // The difference is taken as int, so falling values work: 200 to 100 at 0.25 gives 175. The
    // clamp comes before the cast, which would wrap a value outside a byte.
    return static_cast<uint8_t>(std::lround(std::clamp(a + (b - a) * t, 0.0f, 255.0f)));
}

// The value of a tween at `phase`: held before the first key and after the last, eased between.
TweenValue sample(const Tween& t, float phase) {
    const auto& k = t.keys;
    if (phase <= k.front().at) return k.front().value;
    if (phase >= k.back().at) return k.back().value;
    // Finds the first key at or after `phase`. The two returns above guarantee that there is one
    // and that it has a key before it.
    size_t i = 1;
    while (i < k.size() && k[i].at < phase) ++i;
    const TweenKey& a = k[i - 1];
    const TweenKey& b = k[i];
    // A key takes effect at its own time: with false at 0 and true at 0.5 and 1, phase 0.49 is
    // hidden and 0.5 is shown.
    if (t.property == TweenProperty::Visible) return phase < b.at ? a.value : b.value;  // a step, never blended
    float span = b.at - a.at;
    // The easing runs anew between each pair of keys. For keys at 0.2 and 0.6, phase 0.3 is a
    // quarter of the way, which Ease::In turns into 0.0625.
    float u = span > 0 ? eased(t.ease, (phase - a.at) / span) : 1.0f;
    // All blendable members are mixed whatever the property is; evaluateState reads only the one
    // that belongs to it.
    TweenValue v = a.value;
    v.vec = a.value.vec + (b.value.vec - a.value.vec) * u;
    v.number = a.value.number + (b.value.number - a.value.number) * u;
    v.colour = {lerpByte(a.value.colour.r, b.value.colour.r, u), lerpByte(a.value.colour.g, b.value.colour.g, u),
                lerpByte(a.value.colour.b, b.value.colour.b, u), lerpByte(a.value.colour.a, b.value.colour.a, u)};
    return v;
}

// A parameter that was not set counts as false or 0, so a test with "is": false holds before the
// game sets it.
bool holds(const ClipCondition& c, const std::unordered_map<std::string, bool>& bools,
           const std::unordered_map<std::string, float>& floats) {
    if (c.kind == ClipCondition::Kind::Bool) {
        auto it = bools.find(c.parameter);
        bool v = it != bools.end() && it->second;
        return v == c.is;
    }
    auto it = floats.find(c.parameter);
    float v = it == floats.end() ? 0.0f : it->second;
    // Bounds are exclusive and a missing one drops out. Above 1 and below 3 accepts 2 but neither
    // 1 nor 3.
    return (!c.hasAbove || v > c.above) && (!c.hasBelow || v < c.below);
}

}  // namespace

// Whatever `out` held is replaced. On failure it is emptied again, so states read before the
// problem do not linger; on success `error` is empty.
bool AnimationClips::fromJson(const Json& json, AnimationClips& out, std::string& error) {
    error.clear();
    out = {};
    ClipReader reader(error);
    if (!reader.states(json, out)) {
        out = {};
        return false;
    }
    return true;
}

// List order is priority: the first state whose conditions all hold wins. A state without
// conditions waits until no conditional one fits, even when it is listed earlier. The result is -1
// only for an empty list.
int AnimationClips::chooseState(const std::unordered_map<std::string, bool>& bools,
                                const std::unordered_map<std::string, float>& floats) const {
    if (states.empty()) return -1;
    int fallback = -1;
    for (size_t i = 0; i < states.size(); ++i) {
        const ClipState& s = states[i];
        if (s.when.empty()) {
            if (fallback < 0) fallback = int(i);
            continue;
        }
        if (std::all_of(s.when.begin(), s.when.end(), [&](const ClipCondition& c) { return holds(c, bools, floats); }))
            return int(i);
    }
    // With no match and no unconditional state, the first state is used although its conditions do
    // not hold.
    return fallback < 0 ? 0 : fallback;
}

double runPhase(const ClipState& state, double seconds) {
    // The negated tests also catch NaN, and they keep a zero length out of the division below.
    if (!(state.length > 0) || !(seconds > 0)) return 0;
    // A state sampled N times a second holds each pose for 1/N s: the screen changes N times a
    // second, not every display frame.
    if (state.samplesPerSecond > 0) seconds = std::floor(seconds * state.samplesPerSecond) / state.samplesPerSecond;
    // With length 2 and 4 samples a second, 1.3 s is first held back to 1.25 s, which gives 0.625.
    double t = seconds / state.length;
    // A state that does not loop stays at 1 once its time is up. A looping one wraps: 5 s of
    // length 2 is 2.5 runs, so 0.5, and a whole run gives 0 rather than 1.
    if (!state.loop) return t < 1 ? t : 1.0;
    return t - std::floor(t);
}

ClipPose evaluateState(const ClipState& state, double phase) {
    ClipPose pose;
    const float p = float(std::clamp(phase, 0.0, 1.0));
    if (!state.frames.empty()) {
        int n = int(state.frames.size());
        // Pictures share the length equally: of four, phase 0.5 shows index 2. Phase 1 would give
        // index 4, one past the end, hence the min.
        pose.frame = std::min(n - 1, int(std::floor(p * float(n))));
    }
    for (const Tween& t : state.tweens) {
        TweenValue v = sample(t, p);
        switch (t.property) {
            case TweenProperty::Scale:
                // The flag says that a tween drives the property, even when its value changes
                // nothing at this phase.
                pose.hasScale = true;
                // Tweens on one property add up in their own way: scales multiply per axis, angles
                // and offsets are summed, and tints modulate each other.
                pose.scale = {pose.scale.x * v.vec.x, pose.scale.y * v.vec.y};
                break;
            case TweenProperty::Rotation:
                pose.hasRotation = true;
                pose.rotationDegrees += v.number;
                break;
            case TweenProperty::Offset:
                pose.hasOffset = true;
                pose.offset += v.vec;
                break;
            case TweenProperty::Colour: pose.tint = pose.tint.modulated(v.colour); break;
            // One tween saying hidden is enough to hide the picture, whatever the others say.
            case TweenProperty::Visible: pose.visible = pose.visible && v.flag; break;
        }
    }
    return pose;
}

}  // namespace platform
