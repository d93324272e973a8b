// Every way a scene or template file can be wrong: the file is refused whole, the log names the file
// and the line of the offending key, and nothing it described is left in the world.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "tests/engine/scene/Probe.h"
#include "tests/support/TempAssets.h"

using namespace engine;

namespace {

// Chooses the loader a case goes through and with it the file name in the message:
// bad.template.json or bad.scene.json.
enum class eFileKind {
    EFK_TEMPLATE,
    EFK_SCENE
};

// One wrong file and the error it must cause. The text is a std::string because one case builds
// its text at run time, while the others are literals.
struct BadFile {
    // Becomes the last part of the test's name, so gtest needs it to be unique and made of
    // letters, digits and underscores.
    const char* name;
    eFileKind kind;
    std::string text;
    const char* expected; // a fragment of one error line
    // Path and text of further files the case needs, such as nested templates. The paths are
    // relative to the temporary assets folder, and most cases leave the list empty.
    std::vector<std::pair<std::string, std::string>> otherFiles = {};
};

class LoaderErrors : public ::testing::TestWithParam<BadFile> {};

// Runs one bad file through its loader, then checks the return value, the logged line and the
// state of the world. The counts are taken before the load, so objects left over from a half-built
// file would show up as a difference.
TEST_P(LoaderErrors, FileIsRefusedWholeWithItsLine) {
    const BadFile& bad = GetParam();
    // Without the types registered, a case that expects a field or reference error would fail
    // earlier with an unknown component type.
    RegisterProbes();
    TempAssets assets;
    // Written before the load, because the templates named by the bad file are looked up while it
    // is being read.
    for (const auto& [name, text] : bad.otherFiles) assets.Write(name, text);
    World world;
    Scene* scene = world.CreateScene("Test");
    // The staging root is made on first use and is itself an object. Asking for it before the
    // count keeps its creation from looking like something the refused file left behind.
    GameObject* staging = world.StagingRoot();
    int before = world.ObjectCount();

    LogCapture log;
    // The two loaders report success differently: LoadText returns a bool, and Parse returns a
    // pointer that is null when the file is refused.
    bool loaded = bad.kind == eFileKind::EFK_SCENE ? SceneFile::LoadText(world, bad.text, "bad.scene.json", *scene)
                                                   : Template::Parse(bad.text, "bad.template.json") != nullptr;

    EXPECT_FALSE(loaded);
    // Only a fragment has to match, so a message may say more than the table lists. On a mismatch
    // the first captured entry is printed, or an empty text if nothing was logged.
    EXPECT_TRUE(log.Contains(LogLevel::Error, bad.expected))
        << "expected \"" << bad.expected << "\", got \"" << (log.entries.empty() ? "" : log.entries[0].text) << "\"";
    // The total covers the whole world. The next two checks tell where a leftover would be: among
    // the scene's roots or below the staging root.
    EXPECT_EQ(world.ObjectCount(), before);
    EXPECT_TRUE(scene->roots().empty());
    EXPECT_EQ(staging->transform()->childCount(), 0);
}

// The smallest valid template, a single object with no components. It gives the override case a
// root without a Probe and the object cap case its innermost object.
const char* const kPlain = R"({"object": {"name": "Plain"}})";

// A template whose object has `copies` children, each made from the template `child`.
std::string PlacingCopies(const std::string& name, const std::string& child, int copies) {
    std::string children;
    // The separator goes before every item but the first, which avoids a trailing comma. With 0
    // copies the children array is simply empty.
    for (int i = 0; i < copies; ++i) children += std::string(i ? ", " : "") + R"({"template": ")" + child + R"("})";
    return R"({"object": {"name": ")" + name + R"(", "children": [)" + children + "]}}";
}

std::vector<BadFile> BadFiles() {
    // Some cases depend on details elsewhere. The enum cases use 3 and -1 because EnumLast in
    // Probe.h ends the mode at 2. The cap case asks for 30 x 30 x 30 = 27000 Plain objects, which
    // passes 20000 even before the rows and blocks are counted. In TemplateCycle the error names
    // Loop's own file, where the repeated reference stands, and not the outer one. In
    // SceneFailingInItsLastRoot the first root is valid and has a child, so the world checks also
    // cover what stands ahead of the faulty root.
    return {
        {"SyntaxError", eFileKind::EFK_TEMPLATE, R"({
  "object": {
    "name": "A",
    "components": [}
  }
})",
         "bad.template.json:4: syntax error"},
        {"NumberTooLargeForADouble", eFileKind::EFK_SCENE, R"({
  "objects": [
    {"name": "A", "rect": {"sizeDelta": [0, 1e999]}}
  ]
})",
         "bad.scene.json:3: number overflow parsing '1e999'"},
        {"NotATemplateFile", eFileKind::EFK_TEMPLATE, R"({
  "objects": []
})",
         "bad.template.json:1: a template file is an object with one \"object\""},
        {"UnknownComponentType", eFileKind::EFK_TEMPLATE, R"({
  "object": {
    "name": "A",
    "components": [
      {"type": "Nope"}
    ]
  }
})",
         "bad.template.json:5: unknown component type \"Nope\""},
        {"UnknownField", eFileKind::EFK_TEMPLATE, R"({
  "object": {
    "name": "A",
    "components": [
      {"type": "Probe",
       "speeed": 1}
    ]
  }
})",
         "bad.template.json:6: component Probe has no field \"speeed\""},
        {"FieldOfTheWrongType", eFileKind::EFK_TEMPLATE, R"({
  "object": {
    "name": "A",
    "components": [
      {"type": "Probe",
       "speed": "fast"}
    ]
  }
})",
         "bad.template.json:6: field Probe.speed: expected a number"},
        {"LineCountedThroughCommentsAndStrings", eFileKind::EFK_TEMPLATE, R"({
  /* a block
     comment */
  "object": {
    "name": "A // not a comment {",
    // "components": [{"type": "Nope"}]
    "components": [{"type": "Probe",
      "label": "}\"]",
      "count": 1.5}]
  }
})",
         "bad.template.json:9: field Probe.count: expected a whole number"},
        {"ListItemOfTheWrongType", eFileKind::EFK_TEMPLATE, R"({
  "object": {
    "name": "A",
    "components": [{"type": "Probe", "steps": [1, "two"]}]
  }
})",
         "bad.template.json:4: field Probe.steps: [1]: expected a whole number"},
        {"UnknownObjectKey", eFileKind::EFK_TEMPLATE, R"({
  "object": {
    "name": "A",
    "colour": [1, 0, 0]
  }
})",
         "bad.template.json:4: unknown key \"colour\" in an object"},
        {"ObjectWithoutName", eFileKind::EFK_TEMPLATE, R"({
  "object": {
    "name": "A",
    "children": [
      {"tag": "Orphan"}
    ]
  }
})",
         "bad.template.json:5: an object needs a \"name\""},
        {"LayerOutOfRange", eFileKind::EFK_TEMPLATE, R"({
  "object": {
    "name": "A",
    "layer": 40
  }
})",
         "bad.template.json:4: \"layer\" must be a whole number from 0 to 31"},
        {"PositionWithTwoNumbers", eFileKind::EFK_TEMPLATE, R"({
  "object": {
    "name": "A",
    "position": [1, 2]
  }
})",
         "bad.template.json:4: \"position\" must be an array of 3 numbers"},
        {"BrokenReference", eFileKind::EFK_TEMPLATE, R"({
  "object": {
    "name": "A",
    "components": [
      {"type": "Probe",
       "other": "A/Missing"}
    ]
  }
})",
         "bad.template.json:6: field Probe.other: broken reference \"A/Missing\": no object named \"Missing\""},
        {"ReferenceToAnObjectWithoutTheComponent", eFileKind::EFK_TEMPLATE, R"({
  "object": {
    "name": "A",
    "components": [
      {"type": "Probe",
       "peer": "A/Empty"}
    ],
    "children": [{"name": "Empty"}]
  }
})",
         "bad.template.json:6: field Probe.peer: object A/Empty has no component of the referenced type"},
        {"AmbiguousReference", eFileKind::EFK_TEMPLATE, R"({
  "object": {
    "name": "A",
    "components": [
      {"type": "Probe", "other": "A/Twin"}
    ],
    "children": [{"name": "Twin"}, {"name": "Twin"}]
  }
})",
         "bad.template.json:5: field Probe.other: broken reference \"A/Twin\": more than one object is named \"Twin\""},
        {"MissingNestedTemplate", eFileKind::EFK_TEMPLATE, R"({
  "object": {
    "name": "A",
    "children": [{"template": "Ghost"}]
  }
})",
         "bad.template.json:4: missing template \"Ghost\""},
        {"RefusedNestedTemplate",
         eFileKind::EFK_TEMPLATE,
         R"({
  "object": {
    "name": "A",
    "children": [{"template": "Broken"}]
  }
})",
         "bad.template.json:4: template \"Broken\" was refused",
         {{"templates/Broken.template.json", R"({"object": {"name": "B", "components": [{"type": "Nope"}]}})"}}},
        {"TemplateCycle",
         eFileKind::EFK_TEMPLATE,
         R"({
  "object": {
    "name": "A",
    "children": [{"template": "Loop"}]
  }
})",
         "templates/Loop.template.json:1: template cycle: Loop -> Loop",
         {{"templates/Loop.template.json", R"({"object": {"template": "Loop"}})"}}},
        {"OverrideOfAComponentTheTemplateLacks",
         eFileKind::EFK_TEMPLATE,
         R"({
  "object": {
    "template": "Plain",
    "overrides": [
      {"type": "Probe", "label": "x"}
    ]
  }
})",
         "bad.template.json:5: override: the root of templates/Plain.template.json has no Probe component",
         {{"templates/Plain.template.json", kPlain}}},
        {"CallToAnUnknownMethod", eFileKind::EFK_TEMPLATE, R"({
  "object": {
    "name": "A",
    "components": [{"type": "Probe",
      "onFire": [{"target": "A", "type": "Probe", "method": "Nope"}]
    }]
  }
})",
         "bad.template.json:5: field Probe.onFire: [0]: Probe has no method \"Nope\""},
        {"CallWithTheWrongArgumentKind", eFileKind::EFK_TEMPLATE, R"({
  "object": {
    "name": "A",
    "components": [{"type": "Probe",
      "onFire": [{"target": "A", "type": "Probe", "method": "Fire"},
                 {"target": "A", "type": "Probe", "method": "Add", "arg": "three"}]
    }]
  }
})",
         "bad.template.json:5: field Probe.onFire: [1]: Probe.Add takes a whole number"},
        {"CallToATargetWithoutTheType", eFileKind::EFK_TEMPLATE, R"({
  "object": {
    "name": "A",
    "components": [{"type": "Probe",
      "onFire": [{"target": "A/Empty", "type": "Probe", "method": "Fire"}]
    }],
    "children": [{"name": "Empty"}]
  }
})",
         "bad.template.json:5: field Probe.onFire: [0]: object A/Empty has no Probe component"},
        {"EnumValuePastItsLast", eFileKind::EFK_TEMPLATE, R"({
  "object": {
    "name": "A",
    "components": [{"type": "Probe",
      "mode": 3
    }]
  }
})",
         "bad.template.json:5: field Probe.mode: expected a whole number from 0 to 2"},
        {"NegativeEnumValue", eFileKind::EFK_SCENE, R"({
  "objects": [{"name": "A", "components": [{"type": "Probe", "mode": -1}]}]
})",
         "bad.scene.json:2: field Probe.mode: expected a whole number from 0 to 2"},
        // 30 x 30 x 30 objects from three short files: refused while the outer file is read, before
        // anything of it is built.
        {"TemplatesMultiplyingPastTheObjectCap",
         eFileKind::EFK_TEMPLATE,
         PlacingCopies("A", "Block", 30),
         "bad.template.json:1: builds more than 20000 objects",
         {{"templates/Row.template.json", PlacingCopies("Row", "Plain", 30)},
          {"templates/Block.template.json", PlacingCopies("Block", "Row", 30)},
          {"templates/Plain.template.json", kPlain}}},
        {"SceneObjectsNotAList", eFileKind::EFK_SCENE, R"({
  "objects": {"name": "A"}
})",
         "bad.scene.json:2: \"objects\" must be an array of objects"},
        {"SceneFailingInItsLastRoot", eFileKind::EFK_SCENE, R"({
  "objects": [
    {"name": "Fine", "components": [{"type": "Probe"}], "children": [{"name": "Kid"}]},
    {"name": "Bad", "components": [
      {"type": "Probe", "peer": "Fine/Nobody"}
    ]}
  ]
})",
         "bad.scene.json:5: field Probe.peer: broken reference \"Fine/Nobody\""},
    };
}

// The last argument names each test after its case instead of its index, as in
// BadFiles/LoaderErrors.FileIsRefusedWholeWithItsLine/SyntaxError. A single case can then be
// picked with a gtest filter, and reordering the table does not rename the others.
INSTANTIATE_TEST_SUITE_P(BadFiles, LoaderErrors, ::testing::ValuesIn(BadFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
