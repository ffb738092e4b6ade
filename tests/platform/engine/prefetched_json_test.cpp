// A file parsed ahead on a worker thread must read exactly as the file does when it is read:
// the same document, the same error, and never an older version of the file.
#include "platform/engine/json_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace hb {
namespace {

class PrefetchedJsonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("hb_prefetch_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path write(const std::string& name, const std::string& text) {
        const auto path = dir_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    struct Read {
        bool ok;
        nlohmann::json doc;
        std::string error;
    };
    static Read read(const std::filesystem::path& file) {
        Read r;
        r.ok = readJsonFile(file, r.doc, r.error);
        return r;
    }
    std::filesystem::path dir_;
};

TEST_F(PrefetchedJsonTest, ReadsAsTheFileDoesAndOnlyOnce) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"good", R"({"objects": [{"name": "Truck", "components": []}]})"},
        {"broken", R"({"objects": [)"},
        {"too deep", std::string(100, '[') + std::string(100, ']')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = write(std::string(c.name) + ".json", c.text);
        const Read direct = read(file);
        prefetchJsonFile(file);
        prefetchJsonFile(file); // already under way
        const Read ahead = read(file);
        EXPECT_EQ(ahead.ok, direct.ok);
        EXPECT_EQ(ahead.doc, direct.doc);
        EXPECT_EQ(ahead.error, direct.error);
        const Read after = read(file); // the prefetched document was taken: a plain read
        EXPECT_EQ(after.doc, direct.doc);
    }
    const auto missing = dir_ / "missing.json";
    const Read direct = read(missing);
    prefetchJsonFile(missing);
    const Read ahead = read(missing);
    EXPECT_FALSE(ahead.ok);
    EXPECT_EQ(ahead.error, direct.error);
}

TEST_F(PrefetchedJsonTest, AFileChangedAfterItWasPrefetchedIsReadAgain) {
    const auto file = write("scene.json", R"({"objects": []})");
    prefetchJsonFile(file);
    // The worker has parsed the old text by now; the new one has another size.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    write("scene.json", R"({"objects": [{"name": "New"}]})");
    nlohmann::json doc;
    std::string error;
    ASSERT_TRUE(readJsonFile(file, doc, error)) << error;
    EXPECT_EQ(doc["objects"].size(), 1u);
}

} // namespace
} // namespace hb
