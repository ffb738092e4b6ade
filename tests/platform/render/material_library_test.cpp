/*
 * Loads JSON text into a fresh MaterialLibrary and checks the materials it hands out by name.
 * Texture names are resolved through a callback passed to each load, so the tests supply their own
 * lookup. A load either succeeds and updates the library, or returns false, fills the error string
 * and leaves earlier materials as they were. Materials are shared objects, and a later load writes
 * into the ones already handed out.
 */
#include "platform/render/material_library.hpp"

#include <gtest/gtest.h>

namespace hb {
namespace {

std::shared_ptr<Texture> fakeTextures(std::string_view name) {
    // The static makes each call return the same object, so a loaded material's texture can be
    // compared by pointer with the result of another call. Other names give null, which the loader
    // reports as an unknown texture.
    static auto asphalt = std::make_shared<Texture>();
    return name == "asphalt" ? asphalt : nullptr;
}

TEST(MaterialLibrary, ReadsColoursTexturesAndNamedProperties) {
    MaterialLibrary lib;
    std::string error;
    ASSERT_TRUE(lib.loadJson(R"({
        "Road": {"shader": "lit", "texture": "asphalt", "color": "#336699", "tiling": [4, 2],
                 "floats": {"_Glossiness": 0.5}, "colors": {"_EmissionColor": [0.1, 0.2, 0.3]}},
        "Mirror": {"shader": "mirror"},
        "Sky2": {"shader": "sky"}, "Sky1": {"shader": "sky"}
    })",
                             "m.json", fakeTextures, &error))
        << error;
    auto road = lib.get("Road");
    ASSERT_TRUE(road);
    // The green byte of #336699 is 0x66 = 102, so the stored channel is 102 / 255 = 0.4.
    EXPECT_NEAR(road->color().g, 0x66 / 255.0f, 1e-6f);
    EXPECT_EQ(road->mainTexture(), fakeTextures("asphalt"));
    // Tiling [4, 2] lands in x and y; with no offset in the JSON, z and w are 0.
    EXPECT_EQ(road->mainTextureST(), glm::vec4(4, 2, 0, 0));
    EXPECT_FLOAT_EQ(road->getFloat("_Glossiness"), 0.5f);
    EXPECT_NEAR(road->getColor("_EmissionColor").b, 0.3f, 1e-6f);
    // A mirror material declares its reflection slot before anything is assigned to it.
    EXPECT_TRUE(lib.get("Mirror")->hasTexture("_ReflectionTex"));
    EXPECT_FALSE(road->hasTexture("_ReflectionTex"));
    // Skies come back in the order the JSON lists them; sorted names would put Sky1 first.
    EXPECT_EQ(lib.skyNames(), (std::vector<std::string>{"Sky2", "Sky1"}));
    EXPECT_EQ(lib.get("Nope"), nullptr);
}

TEST(MaterialLibrary, FaultsNameTheFileAndPathAndChangeNothing) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"Keep": {"color": [0, 1, 0]}, "A": {"color": [1, "x", 0]}})",
         "m.json: $.A.color: colour components"},
        {R"({"Keep": {"color": [0, 1, 0]}, "A": {"color": "#12"}})",
         "m.json: $.A.color: expected a colour"},
        {R"({"Keep": {"color": [0, 1, 0]}, "A": {"texture": "marble"}})",
         "m.json: $.A.texture: unknown texture \"marble\""},
        {R"({"Keep": {"color": [0, 1, 0]}, "A": {"shader": "toon"}})",
         "m.json: $.A.shader: unknown shader"},
        {R"({"Keep": {"color": [0, 1, 0]}, "A": {"shine": 1}})",
         "m.json: $.A.shine: unknown material setting"},
        {R"({"Keep": {"color": [0, 1, 0]}, "A": {"floats": {"_X": "big"}}})",
         "m.json: $.A.floats._X: expected a number"},
        {R"({"Keep": {"color": [0, 1, 0]}, "A": 3})", "m.json: $.A: a material must be an object"},
        {R"([1, 2])", "m.json: $: expected an object"},
        {R"({"A": )", "m.json: $: not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        MaterialLibrary lib;
        std::string error;
        ASSERT_TRUE(
            lib.loadJson(R"({"Keep": {"color": [1, 0, 0]}})", "ok.json", fakeTextures, &error));
        EXPECT_FALSE(lib.loadJson(c.json, "m.json", fakeTextures, &error));
        // With a start of 0, rfind can match only at the beginning, so this is a prefix test and
        // the message may go on after it.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
        // Where the failing text also sets Keep to green, red here shows that a valid entry is not
        // applied when another one is faulty.
        EXPECT_EQ(lib.get("Keep")->color(), glm::vec4(1, 0, 0, 1));
        EXPECT_EQ(lib.names().size(), 1u);
    }
}

// Reloading keeps the material objects, so renderers that hold one see the new values.
TEST(MaterialLibrary, ReloadUpdatesMaterialsInPlace) {
    MaterialLibrary lib;
    std::string error;
    ASSERT_TRUE(lib.loadJson(R"({"Paint": {"color": [1, 0, 0]}})", "a", fakeTextures, &error));
    auto held = lib.get("Paint");
    ASSERT_TRUE(lib.loadJson(R"({"Paint": {"color": [0, 0, 1]}})", "b", fakeTextures, &error));
    EXPECT_EQ(held, lib.get("Paint"));
    EXPECT_EQ(held->color(), glm::vec4(0, 0, 1, 1));
}

TEST(MaterialLibrary, ShippedMaterialsLoadWithFourSkies) {
    MaterialLibrary lib;
    std::string error;
    // Gives every name a texture, so this load checks the shipped JSON without depending on image
    // files.
    auto anyTexture = [](std::string_view) { return std::make_shared<Texture>(); };
    ASSERT_TRUE(lib.loadFile(std::string(HB_ASSET_DIR) + "/materials.json", anyTexture, &error))
        << error;
    EXPECT_EQ(lib.skyNames().size(), 4u); // day, sunset, cloudy and the night yard's
    EXPECT_TRUE(lib.get("BayLines"));
    std::string missing;
    EXPECT_FALSE(lib.loadFile("/nonexistent/materials.json", anyTexture, &missing));
    EXPECT_NE(missing.find("cannot open"), std::string::npos);
}

} // namespace
} // namespace hb
