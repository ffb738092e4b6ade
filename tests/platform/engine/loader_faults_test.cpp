// Scene and prefab files that are well-formed JSON but hold what the game cannot build:
// numbers beyond a double or a float, fan-outs too large to build, inputs so long that
// echoing them would flood the log. Each must fail the load with "file: json-path: what"
// and leave the running scene as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine_fixture.hpp"
#include "platform/engine/console.hpp"
#include "platform/engine/scene_loader.hpp"

namespace hb::test {
namespace {

struct FaultCase {
    const char* name;
    std::string text;
    std::string start; // the message after "file: " starts with this
    std::string has;   // and contains this
};

class LoaderFaults : public EngineTest, public ::testing::WithParamInterface<FaultCase> {
  protected:
    std::string loadText(const std::string& name, const std::string& text) {
        const auto file = std::filesystem::temp_directory_path() / ("hb_fault_" + name + ".json");
        std::ofstream(file, std::ios::binary) << text;
        std::string error;
        EXPECT_FALSE(engine.loadSceneFile(file, "bad", &error));
        std::filesystem::remove(file);
        return error.rfind(file.string() + ": ", 0) == 0 ? error.substr(file.string().size() + 2)
                                                       : "(no file prefix) " + error;
    }
};

TEST_P(LoaderFaults, FailWithWhereAndWhy) {
    load("refs");
    const FaultCase& c = GetParam();
    const std::string what = loadText(c.name, c.text);
    EXPECT_EQ(what.rfind(c.start, 0), 0u) << what;
    EXPECT_NE(what.find(c.has), std::string::npos) << what;
    EXPECT_LT(what.size(), 700u) << "the bad input is echoed at length";
    EXPECT_EQ(engine.activeSceneName(), "refs");
    EXPECT_NE(path("/A"), nullptr);
    frames(1);
}

std::string probeWith(const std::string& field) {
    return R"({"objects":[{"components":[{"type":"Probe",)" + field + "}]}]}";
}

INSTANTIATE_TEST_SUITE_P(
    Loader, LoaderFaults,
    ::testing::Values(
        // Beyond a double: the JSON library refuses the number while parsing.
        FaultCase{"double_overflow", R"({"objects":[{"position":[1e400,0,0]}]})", "/: cannot be read (", "1e400"},
        // Beyond a float: narrowing would make it infinite.
        FaultCase{"position_overflow", R"({"objects":[{"position":[1e308,0,0]}]})",
                  "/objects/0/position/0: the number 1e+308 is too large for a float", ""},
        FaultCase{"euler_overflow", R"({"objects":[{"rotation":[0,-1e300,0]}]})",
                  "/objects/0/rotation/1: the number -1e+300 is too large for a float", ""},
        FaultCase{"field_overflow", probeWith(R"("amount":1e39)"),
                  "/objects/0/components/0/amount: the number 1e+39 is too large for a float", ""},
        // Long inputs are echoed in part, with their real length.
        FaultCase{"long_type", R"({"objects":[{"components":[{"type":")" + std::string(100000, 'W') + R"("}]}]})",
                  "/objects/0/components/0/type: unknown component 'WWW", "... (100000 bytes)'"},
        FaultCase{"long_key", R"({"objects":[{")" + std::string(50000, 'k') + R"(":1}]})", "/objects/0/kkk",
                  "... (50000 bytes)"},
        FaultCase{"long_id", probeWith(R"("other":")" + std::string(20000, 'g') + "\""),
                  "/objects/0/components/0/other: no object or component has the id 'ggg", "(20000 bytes)"},
        FaultCase{"unterminated_string", R"({"objects":[{"name":")" + std::string(1000000, 'a'), "/: not valid JSON (",
                  "bytes)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, ANumberTooLargeInAPrefabNamesThePrefabFile) {
    load("refs");
    SceneLoader loader(engine.assetDir);
    std::string error;
    auto s = loader.loadJson(nlohmann::json::parse(R"({"objects":[{"prefab":"huge_number"}]})"), "inline", "x", error);
    EXPECT_EQ(s, nullptr);
    const std::string file = (engine.assetDir / "prefabs" / "huge_number.json").string();
    EXPECT_EQ(error.rfind(file + ": /: cannot be read (", 0), 0u) << error;
    // The same prefab placed into the running scene fails the same way and adds nothing.
    error.clear();
    EXPECT_EQ(loader.instantiate(*engine.scene(), "huge_number", nullptr, error), nullptr);
    EXPECT_EQ(error.rfind(file + ": /: cannot be read (", 0), 0u) << error;
}

// Eight prefabs each holding ten of the next describe a hundred million objects.
TEST_F(EngineTest, PrefabFanOutStopsAtTheObjectLimit) {
    load("refs");
    const size_t before = ObjectTable::instance().liveCount();
    const std::string limit = ": too many objects (limit " + std::to_string(kMaxObjectsPerLoad) + ")";
    const std::string prefabs = (engine.assetDir / "prefabs" / "fan").string();
    auto check = [&](const std::string& error) {
        EXPECT_EQ(error.rfind(prefabs, 0), 0u) << error;
        ASSERT_GE(error.size(), limit.size());
        EXPECT_EQ(error.substr(error.size() - limit.size()), limit) << error;
    };
    SceneLoader loader(engine.assetDir);
    std::string error;
    EXPECT_EQ(loader.loadJson(nlohmann::json::parse(R"({"objects":[{"prefab":"fan0"}]})"), "inline", "x", error),
              nullptr);
    check(error);
    error.clear();
    EXPECT_EQ(loader.instantiate(*engine.scene(), "fan0", nullptr, error), nullptr);
    check(error);
    frames(1); // what the failed instantiate built is freed with the frame
    EXPECT_EQ(ObjectTable::instance().liveCount(), before);
    EXPECT_EQ(engine.scene()->roots().size(), 3u) << "refs has three roots";
}

TEST_F(EngineTest, ADumpOfNamesThatAreNotUtf8StillPrints) {
    load("refs");
    path("/A")->setName("A\xff\xfe");
    std::string dump;
    EXPECT_NO_THROW(dump = dumpObjectsJson(engine));
    EXPECT_NE(dump.find("\"A\xef\xbf\xbd\xef\xbf\xbd\""), std::string::npos) << dump;
}

class ConsoleFloats : public EngineTest {
  protected:
    int run(const std::string& script) {
        out.str("");
        err.str("");
        std::istringstream in(script);
        return engine.console().runScript(in, out, err);
    }
    std::ostringstream out, err;
};

// What fits a double but not a float is refused, and the field keeps its value.
TEST_F(ConsoleFloats, SetRefusesNumbersAFloatCannotHold) {
    ASSERT_EQ(run("scene refs\nset /A Probe.amount 7.5\nset /A Transform.position 1 2 3\n"), 0) << err.str();
    const char* refused[] = {"set /A Probe.amount 1e39",
                             "set /A Probe.amount -3.5e38",
                             "set /A Transform.position 1e300 0 0",
                             "set /A Transform.position 4 5 1e39",
                             "set /A Transform.localEulerAngles 0 1e300 0",
                             "set /A Transform.eulerAngles 1e39 0 0",
                             "set /A Transform.localScale 1 1 -1e300"};
    for (const char* line : refused) {
        EXPECT_EQ(run(std::string(line) + "\n"), 2) << line;
        EXPECT_NE(err.str().find("too large for a float"), std::string::npos) << line << ": " << err.str();
    }
    EXPECT_EQ(at<Probe>("/A")->amount, 7.5f);
    EXPECT_EQ(path("/A")->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(path("/A")->transform().localRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(path("/A")->transform().localScale(), glm::vec3(1));
    // The largest float itself is fine.
    EXPECT_EQ(run("set /A Probe.amount 3.4028234e38\n"), 0) << err.str();
}

} // namespace
} // namespace hb::test
