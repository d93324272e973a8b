/*
 * Walks the parsed JSON and its tree of line numbers side by side, so a refusal can point at the
 * exact key or entry. Object entries are flattened depth first into the template's node list, each
 * holding the index of its parent. A nested template is read through the same steps with the same
 * session, which supplies both the cycle check and the reuse of templates already read. Template
 * files, nested ones included, must also pass a trial build, while a scene's own nodes are
 * returned without one. Any failure unwinds through false or null, and the half-filled template is
 * dropped.
 */
#include "engine/scene/TemplateReader.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/JsonLines.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

namespace {
// Deeper object trees are refused: they are no real content, and the build walks them recursively.
constexpr int kMaxDepth = 256;

// The line tree may be null at any level, so these helpers accept null and the caller passes the
// line of the enclosing key or entry as fallback. A message then names a nearby line instead of
// failing.
int LineIn(const JsonLines* lines, std::string_view key, int fallback) { return lines ? lines->LineOf(key) : fallback; }
const JsonLines* MemberIn(const JsonLines* lines, std::string_view key) { return lines ? lines->Member(key) : nullptr; }
const JsonLines* ItemIn(const JsonLines* lines, std::size_t i) { return lines ? lines->Item(i) : nullptr; }
int LineOfItem(const JsonLines* lines, std::size_t i, int fallback) {
    const JsonLines* item = ItemIn(lines, i);
    return item ? item->line : fallback;
}
} // namespace

// The session lives only for this call, so a later load reads nested templates afresh.
std::shared_ptr<const Template> TemplateReader::Load(const std::string& name) {
    Session session;
    return LoadChecked(name, session);
}

std::shared_ptr<const Template> TemplateReader::Parse(std::string_view text, const std::string& source) {
    Session session;
    return ReadChecked(text, source, session);
}

// Skips the trial build for the scene's own nodes only; templates nested in it still get theirs
// through LoadNested.
std::shared_ptr<const Template> TemplateReader::ReadScene(std::string_view text, const std::string& source) {
    Session session;
    return Read(text, source, FileKind::Scene, session);
}

std::shared_ptr<Template> TemplateReader::Read(std::string_view text, const std::string& source, FileKind kind,
                                               Session& session) {
    // Parsing comes first because the line scan counts on text the parser has accepted.
    nlohmann::json doc;
    if (!Resources::ParseJson(text, source, doc)) return nullptr;
    JsonLines lines = JsonLines::Scan(text);
    // The reader keeps a reference to the source name, not a copy, so it is bound to the string
    // inside the new template, which outlives the reader.
    std::shared_ptr<Template> out(new Template());
    out->source_ = source;
    TemplateReader reader(out->source_, session);
    if (!reader.ReadFile(doc, lines, kind, *out)) return nullptr;
    return out;
}

// Shared by top-level and nested templates. The trial build runs only once the text has been read
// without fault, since it works from the finished node list.
std::shared_ptr<const Template> TemplateReader::ReadChecked(std::string_view text, const std::string& source,
                                                            Session& session) {
    std::shared_ptr<Template> t = Read(text, source, FileKind::Template, session);
    if (!t || !t->Check()) return nullptr;
    return t;
}

// The name goes on the loading stack before its text is read, so a template that places itself,
// directly or through others, is recognised in LoadNested.
std::shared_ptr<const Template> TemplateReader::LoadChecked(const std::string& name, Session& session) {
    std::string asset = Template::AssetName(name);
    std::string text;
    if (!Resources::LoadText(asset, text)) return nullptr;
    session.loading.push_back(name);
    std::shared_ptr<const Template> t = ReadChecked(text, asset, session);
    session.loading.pop_back();
    if (t) session.loaded[name] = t;
    return t;
}

// Returning false lets a bool caller log and give up in one statement. Callers returning a pointer
// must return null themselves.
bool TemplateReader::Fail(int line, const std::string& reason) {
    Log::Error(source_ + ":" + std::to_string(line) + ": " + reason);
    return false;
}

// Roots get parent -1 and depth 0. A template has exactly one, while a scene adds one per array
// item in file order; an empty array is accepted and gives no nodes.
bool TemplateReader::ReadFile(const nlohmann::json& doc, const JsonLines& lines, FileKind kind, Template& out) {
    const std::string key = kind == FileKind::Scene ? "objects" : "object";
    if (!doc.is_object() || !doc.contains(key))
        return Fail(lines.line, kind == FileKind::Scene ? "a scene file is an object with an \"objects\" array"
                                                        : "a template file is an object with one \"object\"");
    for (const auto& [k, v] : doc.items())
        if (k != key) return Fail(lines.LineOf(k), "unknown key \"" + k + "\"");
    // Indexing a const JSON object with an absent key is undefined, so the contains check above
    // has to come first.
    const nlohmann::json& body = doc[key];
    const JsonLines* bodyLines = lines.Member(key);
    if (kind == FileKind::Template) return ReadObject(body, bodyLines, -1, 0, out);
    if (!body.is_array()) return Fail(lines.LineOf(key), "\"objects\" must be an array of objects");
    for (std::size_t i = 0; i < body.size(); ++i)
        if (!ReadObject(body[i], ItemIn(bodyLines, i), -1, 0, out)) return false;
    return true;
}

// Writes count consecutive floats from out, so callers pass the first member of a vector with at
// least that many. On a bad element the earlier ones are already written; callers therefore read
// into a local and store it only on success.
bool TemplateReader::ReadVector(const nlohmann::json& j, float* out, std::size_t count, int line,
                                const std::string& key) {
    bool ok = j.is_array() && j.size() == count;
    for (std::size_t i = 0; ok && i < count; ++i) {
        ok = j[i].is_number();
        if (ok) out[i] = j[i].get<float>();
    }
    return ok || Fail(line, "\"" + key + "\" must be an array of " + std::to_string(count) + " numbers");
}

bool TemplateReader::ReadRect(const nlohmann::json& j, const JsonLines* lines, int line, Template::RectSpec& rect) {
    if (!j.is_object()) return Fail(line, "\"rect\" must be an object");
    for (const auto& [key, value] : j.items()) {
        // Picks the destination by key. Keys left out keep their optional empty, which the build
        // takes as "leave the present value".
        std::optional<Vector2>* slot = key == "anchorMin"          ? &rect.anchorMin
                                       : key == "anchorMax"        ? &rect.anchorMax
                                       : key == "pivot"            ? &rect.pivot
                                       : key == "anchoredPosition" ? &rect.anchoredPosition
                                       : key == "sizeDelta"        ? &rect.sizeDelta
                                                                   : nullptr;
        int keyLine = LineIn(lines, key, line);
        if (!slot) return Fail(keyLine, "unknown key \"" + key + "\" in \"rect\"");
        Vector2 v;
        if (!ReadVector(value, &v.x, 2, keyLine, key)) return false;
        *slot = v;
    }
    return true;
}

// Serves both lists of an object. Only an override may have "path", and only then is the path
// pointer non-null; in a plain component "path" is looked up as a field name. An override without
// it keeps the empty path, the instance's root.
bool TemplateReader::ReadComponent(const nlohmann::json& j, const JsonLines* lines, int line, bool isOverride,
                                   Template::ComponentSpec& declared, std::string* path) {
    declared.line = line;
    if (!j.is_object()) return Fail(line, "a component entry must be an object");
    auto type = j.find("type");
    if (type == j.end() || !type->is_string()) return Fail(line, "a component entry needs a \"type\" name");
    int typeLine = LineIn(lines, "type", line);
    const std::string& typeName = type->get_ref<const std::string&>();
    declared.type = TypeRegistry::Find(typeName);
    if (!declared.type) return Fail(typeLine, "unknown component type \"" + typeName + "\"");
    // An override targets a component that already exists, so a type without a create function is
    // acceptable there but not in "components".
    if (!isOverride && !declared.type->create)
        return Fail(typeLine, "component type " + typeName + " cannot be created");
    for (const auto& [key, value] : j.items()) {
        int keyLine = LineIn(lines, key, line);
        if (key == "type") continue;
        if (key == "enabled") {
            if (!value.is_boolean()) return Fail(keyLine, "\"enabled\" must be true or false");
            declared.enabled = value.get<bool>();
        } else if (key == "path" && isOverride) {
            if (!value.is_string()) return Fail(keyLine, "\"path\" must be an object path");
            *path = value.get<std::string>();
        } else {
            const FieldInfo* field = declared.type->FindField(key);
            if (!field) return Fail(keyLine, "component " + typeName + " has no field \"" + key + "\"");
            // FindField returns a pointer into the type's field vector, so the distance from its
            // start is the index: the third field gives 2. The name is stored too, because
            // registering the type again rebuilds that vector.
            auto index = static_cast<std::size_t>(field - declared.type->fields.data());
            declared.fields.push_back({index, key, value, keyLine});
        }
    }
    return true;
}

// With A placing B and B placing A, the stack holds A and B when A is asked for again, and the log
// shows "A -> B -> A". A template placed twice side by side is no cycle: its name has left the
// stack, and the second use comes from the loaded map.
std::shared_ptr<const Template> TemplateReader::LoadNested(const std::string& name, int line) {
    if (std::find(session_.loading.begin(), session_.loading.end(), name) != session_.loading.end()) {
        std::string chain;
        for (const std::string& n : session_.loading) chain += n + " -> ";
        Fail(line, "template cycle: " + chain + name);
        return nullptr;
    }
    auto cached = session_.loaded.find(name);
    if (cached != session_.loaded.end()) return cached->second;
    std::string text;
    if (!Resources::LoadText(Template::AssetName(name), text)) {
        Fail(line, "missing template \"" + name + "\"");
        return nullptr;
    }
    session_.loading.push_back(name);
    std::shared_ptr<const Template> t = ReadChecked(text, Template::AssetName(name), session_);
    session_.loading.pop_back();
    if (!t) {
        // The nested file has logged its own fault by now; this adds the place that asked for it,
        // so a deep failure leaves one line per level.
        Fail(line, "template \"" + name + "\" was refused");
        return nullptr;
    }
    session_.loaded[name] = t;
    return t;
}

// Appends this object's node, then recurses into its children. Children follow their parent in the
// list, so a parent's index is smaller than its child's.
bool TemplateReader::ReadObject(const nlohmann::json& j, const JsonLines* lines, int parent, int depth, Template& out) {
    int line = lines ? lines->line : 1;
    if (!j.is_object()) return Fail(line, "an object entry must be a JSON object");
    // Depth 256 is still accepted and 257 refused. The count restarts at 0 inside a nested
    // template, which is read as a file of its own.
    if (depth > kMaxDepth) return Fail(line, "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");

    Template::Node node;
    node.parent = parent;
    node.line = line;
    // Resolved ahead of the key loop because "overrides" is valid only with a nested template, and
    // JSON objects iterate in sorted key order, which puts "overrides" before "template".
    if (auto t = j.find("template"); t != j.end()) {
        int templateLine = LineIn(lines, "template", line);
        if (!t->is_string()) return Fail(templateLine, "\"template\" must be a template name");
        node.nested = LoadNested(t->get<std::string>(), templateLine);
        if (!node.nested) return false;
    }
    for (const auto& [key, value] : j.items()) {
        int keyLine = LineIn(lines, key, line);
        if (key == "name" || key == "tag") {
            if (!value.is_string()) return Fail(keyLine, "\"" + key + "\" must be a text");
            (key == "name" ? node.name : node.tag) = value.get<std::string>();
        } else if (key == "layer") {
            // Layers are bits of a 32-bit mask in queries.
            if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 31)
                return Fail(keyLine, "\"layer\" must be a whole number from 0 to 31");
            // The range check above was made on the wider type, so narrowing to int loses nothing
            // here.
            node.layer = value.get<int>();
        } else if (key == "active") {
            if (!value.is_boolean()) return Fail(keyLine, "\"active\" must be true or false");
            node.active = value.get<bool>();
        } else if (key == "position" || key == "scale" || key == "rotation") {
            Vector3 v;
            if (!ReadVector(value, &v.x, 3, keyLine, key)) return false;
            if (key == "rotation") node.rotation = Quaternion::Euler(v); // written as Euler degrees
            else (key == "position" ? node.position : node.scale) = v;
        } else if (key == "rect") {
            // Created before its keys are read, so an empty "rect" object still counts as present,
            // unlike a missing one.
            node.rect.emplace();
            if (!ReadRect(value, MemberIn(lines, key), keyLine, *node.rect)) return false;
        } else if (key == "overrides") {
            if (!node.nested) return Fail(keyLine, "\"overrides\" belong to an object made from a \"template\"");
            if (!value.is_array()) return Fail(keyLine, "\"overrides\" must be an array");
            const JsonLines* list = MemberIn(lines, key);
            for (std::size_t i = 0; i < value.size(); ++i) {
                Template::Override o;
                if (!ReadComponent(value[i], ItemIn(list, i), LineOfItem(list, i, keyLine), true, o.component, &o.path))
                    return false;
                node.overrides.push_back(std::move(o));
            }
        } else if (key == "components") {
            if (!value.is_array()) return Fail(keyLine, "\"components\" must be an array");
            const JsonLines* list = MemberIn(lines, key);
            // Sized up front so each entry is filled in place, in file order.
            node.components.resize(value.size());
            for (std::size_t i = 0; i < value.size(); ++i)
                if (!ReadComponent(value[i], ItemIn(list, i), LineOfItem(list, i, keyLine), false, node.components[i],
                                   nullptr))
                    return false;
        } else if (key != "children" && key != "template") {
            return Fail(keyLine, "unknown key \"" + key + "\" in an object");
        }
    }
    // An instance of a template may go unnamed and keeps the name the template gives it.
    if (!node.nested && !node.name) return Fail(line, "an object needs a \"name\"");

    // Counted as the file is read, so a file that would build too much is refused before anything is built.
    out.objectCount_ += node.nested ? node.nested->ObjectCount() : 1;
    // A nested template of 150 objects placed 134 times counts 20100 and is refused, though the
    // file has only 134 such entries. Nested counts passed this same limit, so the sum stays far
    // from overflow.
    if (out.objectCount_ > Template::kMaxObjects)
        return Fail(line, "builds more than " + std::to_string(Template::kMaxObjects) + " objects");
    // The index is taken before the push and handed to the children as their parent. For a root
    // with children X and Y, where X has child Z, the nodes are root 0, X 1, Z 2, Y 3, and Y's
    // parent is 0. The node is moved from here, so it must not be read afterwards.
    int index = static_cast<int>(out.nodes_.size());
    out.nodes_.push_back(std::move(node));
    if (auto children = j.find("children"); children != j.end()) {
        int keyLine = LineIn(lines, "children", line);
        if (!children->is_array()) return Fail(keyLine, "\"children\" must be an array of objects");
        const JsonLines* list = MemberIn(lines, "children");
        for (std::size_t i = 0; i < children->size(); ++i)
            if (!ReadObject((*children)[i], ItemIn(list, i), index, depth + 1, out)) return false;
    }
    return true;
}

} // namespace engine
