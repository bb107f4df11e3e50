/*
 * Turns parsed JSON documents into object trees in a Scene. A build runs in two passes:
 * buildObject and applySettings first create the tree, register ids and queue component entries,
 * then build reads the queued fields, so a reference may point to an object further down the file.
 * Templates are built by a nested loader with its own ids and then copied for later instances.
 * Setup of the new objects is held back until the outermost build has succeeded; on failure the
 * objects made so far are destroyed and the first error is returned.
 */
#include "platform/scene/SceneFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/scene/JsonText.h"

namespace platform {

namespace {
// The unknown-key message in buildObject spells out this same list, so the two must change
// together. "comment" is accepted there separately.
const char* kObjectKeys[] = {"id", "name", "tag", "active", "position", "rotation", "scale", "components",
                             "children", "template", "keep", "overrides"};

// A part's path written as a JSON pointer token ("~" and "/" escaped).
std::string pointerToken(const std::string& key) {
    std::string out;
    // One pass over the source characters, so a "~" that was just inserted is not escaped again:
    // "a/b~c" becomes "a~1b~0c".
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

// The descendant reached by child names separated by "/" (the first child of each name).
SceneObject* partAt(SceneObject& root, const std::string& path) {
    // For "Body/Wing" the first round takes characters 0 to 4, the second starts at 5 and runs to
    // the end at 9, and from = 10 ends the loop. Because the test is <=, "Body/" still looks for a
    // child with an empty name. There is no backtracking: if the first "Body" lacks a "Wing", a
    // second "Body" is not tried.
    SceneObject* at = &root;
    size_t from = 0;
    while (at && from <= path.size()) {
        size_t to = path.find('/', from);
        if (to == std::string::npos) to = path.size();
        std::string_view name(path.data() + from, to - from);
        SceneObject* next = nullptr;
        for (size_t i = 0; i < at->childCount() && !next; ++i)
            if (SceneObject* c = at->child(i); c && c->name() == name) next = c;
        at = next;
        from = to + 1;
    }
    return at;
}

constexpr Limits kPosition = Limits::within(kMaxPosition);
constexpr Limits kScale = Limits::within(kMaxScale);

// With chain {A, B} and last A this gives "A -> B -> A".
std::string chainText(const std::vector<std::string>& chain, const std::string& last) {
    std::string text;
    for (const std::string& p : chain) text += p + " -> ";
    return text + last;
}
}  // namespace

bool readJsonFile(const std::string& path, Json& out, std::string& error) {
    std::error_code ec;
    // Opening a folder as a stream can succeed on some systems and fail only when read, so it is
    // ruled out first. With the error code overload a missing path does not throw; it falls
    // through to the open below.
    if (std::filesystem::is_directory(path, ec)) {
        error = path + ": is a folder, not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read (missing or not accessible)";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parseJsonText(ss.str(), path, out, error);
}

// Keeps the first message, which is the one closest to the cause, and returns false so callers can
// write "return fail(...)". A nested template error arrives as the text of the outer one, giving
// "scene: /objects/0/template: template Birds/Default: /object/name: expected a text".
bool SceneFileLoader::fail(const std::string& place, const std::string& what) {
    if (error_.empty()) error_ = file_ + ": " + (place.empty() ? "/" : place) + ": " + what;
    return false;
}

LoadResult SceneFileLoader::build(const Json& doc, const std::string& file, SceneObject* parent) {
    file_ = file;
    error_.clear();
    LoadResult r;
    // Declared ahead of the lambda, which captures it by reference; it gets its real value before
    // the first call of finish.
    bool held = false;
    auto finish = [&](bool ok) {
        // Done on both outcomes and before setup runs, so the prototypes are gone by the time the
        // built objects are set up.
        dropPrototypes();
        if (!ok) {
            // Refused: remove everything this file made, before any hook ran.
            std::vector<ObjectId> made;
            for (SceneObject* o : created_) made.push_back(o->id());
            scene_.destroyAllImmediately(made);
            created_.clear();
            scene_.holdSetup(held);
            r.ok = false;
            r.error = error_;
            r.roots.clear();
            return r;
        }
        scene_.holdSetup(held);
        // A nested build finds setup already held and leaves it to the outermost one, which runs
        // it once the fields of the whole file, including those set over a template, are in place.
        if (!held)
            for (SceneObject* o : r.roots) scene_.setupTree(*o);
        return r;
    };
    held = scene_.holdingSetup();
    scene_.holdSetup(true);
    if (!doc.is_object()) {
        fail("", "expected an object with \"objects\"");
        return finish(false);
    }
    const Json* list = nullptr;
    // Lives as long as this call because the queued entries point into it when the document has a
    // lone "object".
    Json single;
    if (doc.contains("objects")) {
        list = &doc["objects"];
        if (!list->is_array()) {
            fail("/objects", "expected a list of objects");
            return finish(false);
        }
    } else if (doc.contains("object")) {
        single = Json::array({doc["object"]});
        list = &single;
    } else {
        fail("", "expected \"objects\" (a scene) or \"object\" (a template)");
        return finish(false);
    }
    for (auto& [key, v] : doc.items()) {
        (void)v;
        if (key != "objects" && key != "object" && key != "comment") {
            fail("/" + key, "unknown key (expected \"objects\", \"object\" or \"comment\")");
            return finish(false);
        }
    }
    std::string base = doc.contains("objects") ? "/objects/" : "/object";
    for (size_t i = 0; i < list->size(); ++i) {
        std::string place = doc.contains("objects") ? base + std::to_string(i) : base;
        // The entry's own object is the first one it adds to created_, ahead of its children, so
        // created_[n] is the root. If entry 0 adds three objects, entry 1 starts with n = 3 and
        // its root is created_[3].
        size_t n = created_.size();
        if (!buildObject((*list)[i], place, parent, 0)) return finish(false);
        if (created_.size() > n) r.roots.push_back(created_[n]);
    }
    // Fields last: every id of the file is known by now.
    LoadContext ctx{&ids_};
    // Entries are read in the order they were queued, so when two address one component the later
    // value wins. A template's own fields were already read by its nested loader, so an instance's
    // entries land on top of them.
    for (auto& p : pending_) {
        const ComponentType& t = p.component->type();
        void* owner = t.toOwner(*p.component);
        for (auto& [key, value] : p.entry->items()) {
            if (key == "type") continue;
            const FieldInfo* f = t.field(key);
            if (!f) {
                std::string known;
                for (auto& fi : t.fields) known += (known.empty() ? "" : ", ") + fi.name;
                fail(p.place + "/" + key, "component " + t.name + " has no field \"" + key + "\"" +
                                              (known.empty() ? "" : " (fields: " + known + ")"));
                return finish(false);
            }
            std::string err;
            if (!f->read(owner, value, ctx, err)) {
                fail(p.place + "/" + key, err);
                return finish(false);
            }
        }
        // Runs after this entry's fields are read but before those of later entries, so a
        // validator cannot count on other components being filled in yet.
        if (t.validate) {
            std::string err;
            if (!t.validate(*p.component, err)) {
                fail(p.place, err);
                return finish(false);
            }
        }
    }
    // The entries point into the document, which need not outlive this call.
    pending_.clear();
    return finish(true);
}

// build tells the two document forms apart by their key, so the work is the same.
LoadResult SceneFileLoader::buildTemplate(const Json& doc, const std::string& file, SceneObject* parent) {
    return build(doc, file, parent);
}

// Creates one object, or one template instance, with everything below it. Returns false after
// recording an error; build then does the clean-up, so nothing is undone here.
bool SceneFileLoader::buildObject(const Json& e, const std::string& place, SceneObject* parent, int depth) {
    // Depth starts at 0 for a root, so a sum of 64 passes and 65 is refused.
    if (depthBase_ + depth > kMaxObjectDepth)
        return fail(place, "objects nested more than " + std::to_string(kMaxObjectDepth) +
                               " deep (counting the objects of templates)");
    if (!e.is_object()) return fail(place, "expected an object");
    for (auto& [key, v] : e.items()) {
        (void)v;
        bool known = false;
        for (const char* k : kObjectKeys) known |= key == k;
        if (!known && key != "comment")
            return fail(place + "/" + key,
                        "unknown key (expected one of id, name, tag, active, position, rotation, scale, "
                        "components, children, template, keep, overrides)");
    }
    std::string err;
    SceneObject* obj = nullptr;
    if (e.contains("template")) {
        // An instance of a template: the template's tree, with this entry's settings on top.
        if (!e["template"].is_string()) return fail(place + "/template", "expected a resource path (text)");
        std::string path = e["template"].get<std::string>();
        // Without a template source the result is null and the message falls back to "no
        // template".
        const Json* tdoc = templates_ ? templates_(path, err) : nullptr;
        if (!tdoc) return fail(place + "/template", err.empty() ? "no template \"" + path + "\"" : err);
        if (!tdoc->contains("object")) return fail(place + "/template", "template \"" + path + "\" has no \"object\"");
        // Tested before a copy or a load. Otherwise a cycle would recurse until the depth limit
        // stopped it, with a message that hides the real cause.
        if (std::find(chain_.begin(), chain_.end(), path) != chain_.end())
            return fail(place + "/template", "templates name each other in a cycle: " + chainText(chain_, path));
        obj = copyOfPrototype(path, parent);
        if (!obj) {
            // Template ids are local to the template: load it with a loader of its own.
            SceneFileLoader sub(scene_, templates_);
            sub.chain_ = chain_;
            sub.chain_.push_back(path);
            // For an instance at depth 2 in a scene file the template's root is counted at depth
            // 3, and its children at 4.
            sub.depthBase_ = depthBase_ + depth + 1;
            LoadResult lr = sub.build(*tdoc, "template " + path, parent);
            if (!lr.ok) return fail(place + "/template", lr.error);
            obj = lr.roots.front();
            // Kept as it came from the template, for the next instances of this file.
            if (!tdoc->at("object").contains("keep")) {
                // Copied before this entry's settings are applied, so they do not leak into later
                // instances. A template whose object has a "keep" entry, even a false one, is not
                // stored and is built afresh for the next instance.
                SceneObject* holder = scene_.get(prototypeHolder_);
                if (!holder) {
                    holder = &scene_.createObject("(templates being instanced)");
                    holder->setActive(false);
                    prototypeHolder_ = holder->id();
                }
                prototypes_[path] = scene_.copyObject(*obj, holder).id();
            }
        }
        // The root is enough here: the objects the nested loader made hang below it and are
        // destroyed with it.
        created_.push_back(obj);
    } else {
        obj = &scene_.createObject("", parent);
        // Recorded before the settings are applied, so an error in them still removes this object.
        created_.push_back(obj);
    }
    // Comes before the overrides, so their paths can also reach children that this entry adds.
    if (!applySettings(*obj, e, place, e.contains("template"), depth)) return false;
    if (e.contains("overrides")) {
        // Settings for parts of the template's tree, by their path of names below the instance.
        const Json& parts = e["overrides"];
        if (!e.contains("template")) return fail(place + "/overrides", "only a template instance has overrides");
        if (!parts.is_object())
            return fail(place + "/overrides", "expected {\"PART/PATH\": {settings}, ...} (paths of child names)");
        for (auto& [path, settings] : parts.items()) {
            std::string pplace = place + "/overrides/" + pointerToken(path);
            // Looked up afresh for each override, so a part renamed by an earlier one is found
            // under its new name.
            SceneObject* part = partAt(*obj, path);
            if (!part) return fail(pplace, "the template \"" + e["template"].get<std::string>() + "\" has no part \"" + path + "\"");
            if (!settings.is_object()) return fail(pplace, "expected an object of settings");
            for (auto& [key, v] : settings.items()) {
                (void)v;
                if (key == "template" || key == "overrides" || key == "keep")
                    return fail(pplace + "/" + key, "not allowed on a part (a part's settings: id, name, tag, active, "
                                                    "position, rotation, scale, components, children)");
            }
            // Passing true makes the name optional and lets component entries address the
            // components the part already has.
            if (!applySettings(*part, settings, pplace, true, depth + 1)) return false;
        }
    }
    return true;
}

SceneObject* SceneFileLoader::copyOfPrototype(const std::string& path, SceneObject* parent) {
    auto it = prototypes_.find(path);
    // Looked up by id, so a prototype that no longer exists yields null and the template is loaded
    // again.
    SceneObject* prototype = it == prototypes_.end() ? nullptr : scene_.get(it->second);
    return prototype ? &scene_.copyObject(*prototype, parent) : nullptr;
}

void SceneFileLoader::dropPrototypes() {
    // Destroying the holder takes the prototypes under it along; the ids are then dropped because
    // they no longer name anything.
    if (SceneObject* holder = scene_.get(prototypeHolder_)) scene_.destroyImmediately(*holder);
    prototypeHolder_ = {};
    prototypes_.clear();
}

namespace {
// One look-up for a member that may be missing (contains() and then [] would take two).
const Json* memberOf(const Json& e, const char* key) {
    auto it = e.find(key);
    return it == e.end() ? nullptr : &*it;
}
}  // namespace

// Applies the settings in a fixed order, whatever their order in the file. An error may leave the
// target half set, which is acceptable because the failing build destroys it. Component fields are
// just queued here.
bool SceneFileLoader::applySettings(SceneObject& target, const Json& e, const std::string& place, bool onTemplate,
                                    int depth) {
    SceneObject* obj = &target;
    std::string err;
    if (const Json* nameEntry = memberOf(e, "name")) {
        if (!nameEntry->is_string()) return fail(place + "/name", "expected a text");
        obj->setName(nameEntry->get<std::string>());
    } else if (!onTemplate) {
        return fail(place, "every object needs a \"name\"");
    }
    if (const Json* idEntry = memberOf(e, "id")) {
        if (!idEntry->is_string()) return fail(place + "/id", "expected a text");
        std::string id = idEntry->get<std::string>();
        // Ids are unique per loader, so a template may reuse an id of the scene file, and two
        // instances of one template do not clash.
        if (ids_.count(id)) return fail(place + "/id", "the id \"" + id + "\" is used twice");
        ids_[id] = obj->id();
    }
    if (const Json* tagEntry = memberOf(e, "tag")) {
        if (!tagEntry->is_string()) return fail(place + "/tag", "expected a text");
        obj->setTag(tagEntry->get<std::string>());
    }
    if (const Json* positionEntry = memberOf(e, "position")) {
        Vec3 p;
        if (!FieldTraits<Vec3>::read(p, *positionEntry, LoadContext{}, err) || !withinLimits(p, kPosition, err))
            return fail(place + "/position", err);
        obj->setLocalPosition(p);
    }
    if (const Json* rotationEntry = memberOf(e, "rotation")) {
        const Json& r = *rotationEntry;
        // A plain 90 turns the object 90 degrees about z; other values are read as three Euler
        // angles.
        if (r.is_number()) {
            float degrees = 0;
            if (!jsonFloat(r, degrees)) return fail(place + "/rotation", "expected a number within the float range");
            obj->setLocalRotation(Quat::fromZ(degrees));
        } else {
            Vec3 eul;
            if (!FieldTraits<Vec3>::read(eul, r, LoadContext{}, err))
                return fail(place + "/rotation", "expected degrees about z or [x, y, z] degrees");
            obj->setLocalRotation(Quat::fromEuler(eul));
        }
    }
    if (const Json* scaleEntry = memberOf(e, "scale")) {
        const Json& s = *scaleEntry;
        // A single 2 becomes (2, 2, 2), while [2, 3] becomes (2, 3, 1), leaving depth unscaled.
        // The limits are checked afterwards on the combined result, whichever form was used.
        Vec3 sc{1, 1, 1};
        if (s.is_number()) {
            float f = 0;
            if (!jsonFloat(s, f)) return fail(place + "/scale", "expected a number within the float range");
            sc = {f, f, f};
        } else if (s.is_array() && s.size() == 2) {
            Vec2 v;
            if (!FieldTraits<Vec2>::read(v, s, LoadContext{}, err)) return fail(place + "/scale", err);
            sc = {v.x, v.y, 1};
        } else if (!FieldTraits<Vec3>::read(sc, s, LoadContext{}, err)) {
            return fail(place + "/scale", err);
        }
        if (!withinLimits(sc, kScale, err)) return fail(place + "/scale", err);
        obj->setLocalScale(sc);
    }
    if (const Json* activeEntry = memberOf(e, "active")) {
        if (!activeEntry->is_boolean()) return fail(place + "/active", "expected true or false");
        obj->setActive(activeEntry->get<bool>());
    }
    if (const Json* keepEntry = memberOf(e, "keep")) {
        if (!keepEntry->is_boolean()) return fail(place + "/keep", "expected true or false");
        // A false value changes nothing; it does not take back an earlier keep.
        if (keepEntry->get<bool>()) obj->keepAcrossLoads();
    }
    if (const Json* componentsEntry = memberOf(e, "components")) {
        const Json& cs = *componentsEntry;
        if (!cs.is_array()) return fail(place + "/components", "expected a list of components");
        for (size_t i = 0; i < cs.size(); ++i) {
            std::string cplace = place + "/components/" + std::to_string(i);
            const Json& c = cs[i];
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                return fail(cplace, "expected a component with a \"type\"");
            std::string typeName = c["type"].get<std::string>();
            const ComponentType* t = scene_.registry().find(typeName);
            if (!t) return fail(cplace + "/type", "unknown component type \"" + typeName + "\"");
            // On a template instance the search does not stop at the first match, so the last
            // component of the type is the one set. Two entries of one type then address the same
            // component, while on a plain object they add two.
            Component* comp = nullptr;
            // On a template instance, an entry of a type the template has overrides its fields.
            if (onTemplate)
                for (auto& existing : obj->components())
                    if (&existing->type() == t) comp = existing.get();
            if (!comp) comp = &scene_.addComponent(*obj, *t);
            // The place is stored with the entry so that an error found in the later field pass
            // can still point to it.
            pending_.push_back({comp, &c, cplace});
        }
    }
    if (const Json* childrenEntry = memberOf(e, "children")) {
        const Json& ch = *childrenEntry;
        if (!ch.is_array()) return fail(place + "/children", "expected a list of objects");
        // Children are added beside those a template already gave the target; changing an existing
        // part is what overrides are for.
        for (size_t i = 0; i < ch.size(); ++i)
            if (!buildObject(ch[i], place + "/children/" + std::to_string(i), obj, depth + 1)) return false;
    }
    return true;
}

}  // namespace platform
