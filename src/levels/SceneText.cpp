/*
 * Writes a scene document as JSON text with one object per line, each child indented one space
 * deeper than its parent. A recursive writer puts an object's own fields on its line and its
 * children after them, whatever their place in the source.
 */
#include "levels/SceneText.h"

namespace levels {

namespace {

using Json = nlohmann::ordered_json;

void writeObject(const Json& o, int depth, std::string& out) {
    out.append(size_t(depth), ' ');
    if (!o.is_object()) {
        out += o.dump();
        return;
    }
    Json own = o;
    own.erase("children");
    std::string line = own.dump();
    // An empty child list is left out of the text.
    const Json* kids = o.contains("children") && o["children"].is_array() && !o["children"].empty() ? &o["children"] : nullptr;
    if (!kids) {
        out += line;
        return;
    }
    line.pop_back();  // the closing brace goes after the children
    out += line;
    // An object with nothing but children is just "{" here, so no comma may come first.
    out += line.size() > 1 ? ",\"children\":[\n" : "\"children\":[\n";
    for (size_t i = 0; i < kids->size(); ++i) {
        writeObject((*kids)[i], depth + 1, out);
        out += i + 1 < kids->size() ? ",\n" : "]}";
    }
}

}  // namespace

// Only a document whose single key is `objects` (a list) or `object` is split into lines; anything
// else becomes one compact line.
std::string sceneText(const Json& doc) {
    std::string out;
    if (doc.is_object() && doc.size() == 1 && doc.contains("objects") && doc["objects"].is_array()) {
        const Json& list = doc["objects"];
        out = "{\"objects\":[\n";
        for (size_t i = 0; i < list.size(); ++i) {
            writeObject(list[i], 1, out);
            out += i + 1 < list.size() ? ",\n" : "\n";
        }
        out += "]}\n";
    } else if (doc.is_object() && doc.size() == 1 && doc.contains("object")) {
        out = "{\"object\":\n";
        writeObject(doc["object"], 1, out);
        out += "}\n";
    } else {
        out = doc.dump() + "\n";
    }
    return out;
}

}  // namespace levels
