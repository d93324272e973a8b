/*
 * Checks the slash-joined path from the topmost ancestor down to an object: with marking on,
 * ancestors that are themselves switched off get a star, the object asked about gets none even
 * when off, and null gives empty text.
 */
#include <gtest/gtest.h>

#include "core/Global.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

TEST(GlobalPathTest, FullPathNameStarsSwitchedOffAncestorsOnly) {
    engine::World world;
    world.CreateScene("Test");
    auto* root = engine::GameObject::Create("Root");
    auto* child = engine::GameObject::Create("Child", root->transform());
    auto* obj = engine::GameObject::Create("Obj", child->transform());
    root->SetActive(false);
    obj->SetActive(false);
    EXPECT_EQ(Global::FullPathName(obj, false), "Root/Child/Obj");
    EXPECT_EQ(Global::FullPathName(obj, true), "*Root/Child/Obj") << "Child is off only through its parent";
    EXPECT_EQ(Global::FullPathName(root, true), "Root");
    EXPECT_EQ(Global::FullPathName(nullptr, true), "");
}
