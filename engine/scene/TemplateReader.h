#pragma once
// Turns the JSON of a scene or template file into a Template, checking everything the text alone can
// tell (keys, value kinds, component types and field names, nested templates). The first fault is
// logged as "file:line: reason" and the whole file is refused.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Template.h"

namespace engine {

class JsonLines;

class TemplateReader {
public:
    // Read and checked by a build that is thrown away; each nested template is read once per call.
    static std::shared_ptr<const Template> Load(const std::string& name);
    static std::shared_ptr<const Template> Parse(std::string_view text, const std::string& source);
    // A scene file's roots ("objects"), read but not yet built: the scene's own build is its check.
    static std::shared_ptr<const Template> ReadScene(std::string_view text, const std::string& source);

private:
    enum class FileKind {
        Template,
        Scene
    };
    // Shared by the nested loads of one top-level call.
    struct Session {
        std::vector<std::string> loading; // template names being read, outermost first
        std::map<std::string, std::shared_ptr<const Template>> loaded;
    };

    TemplateReader(const std::string& source, Session& session) : source_(source), session_(session) {}

    static std::shared_ptr<Template> Read(std::string_view text, const std::string& source, FileKind kind,
                                          Session& session);
    static std::shared_ptr<const Template> ReadChecked(std::string_view text, const std::string& source,
                                                       Session& session);
    static std::shared_ptr<const Template> LoadChecked(const std::string& name, Session& session);

    bool ReadFile(const nlohmann::json& doc, const JsonLines& lines, FileKind kind, Template& out);
    bool ReadObject(const nlohmann::json& j, const JsonLines* lines, int parent, int depth, Template& out);
    bool ReadComponent(const nlohmann::json& j, const JsonLines* lines, int line, bool isOverride,
                       Template::ComponentSpec& declared, std::string* path);
    bool ReadRect(const nlohmann::json& j, const JsonLines* lines, int line, Template::RectSpec& rect);
    bool ReadVector(const nlohmann::json& j, float* out, std::size_t count, int line, const std::string& key);
    std::shared_ptr<const Template> LoadNested(const std::string& name, int line);
    bool Fail(int line, const std::string& reason);

    const std::string& source_;
    Session& session_;
};

} // namespace engine
