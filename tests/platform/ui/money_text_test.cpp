// Money drawn one way: whatever form a component writes an amount in, a money label
// shows the wallet's form; texts that hold no single amount draw as written.
#include <nlohmann/json.hpp>

#include "platform/engine/scene.hpp"
#include "platform/engine/scene_loader.hpp"
#include "platform/ui/money_text.hpp"
#include "ui_fixture.hpp"

namespace hb::test {
namespace {

TEST(MoneyText, EveryWrittenFormOfAnAmountDrawsInTheWalletsForm) {
    struct Case {
        const char* written;
        TextFormat format;
        const char* drawn;
    };
    const Case cases[] = {
        {"150", TextFormat::MoneyChange, "+150 $"},    // the finish card, no hit
        {"$100", TextFormat::MoneyChange, "+100 $"},   // one hit
        {" 50", TextFormat::MoneyChange, "+50 $"},     // two hits
        {"0", TextFormat::MoneyChange, "0 $"},         // three hits: nothing gained
        {"1250 $", TextFormat::Money, "1,250 $"},      // the statistics screen
        {"1234567", TextFormat::Money, "1,234,567 $"}, // the daily bonus' balance before
        {"80", TextFormat::Money, "80 $"},             // a garage price
        {"1,500 $", TextFormat::Money, "1,500 $"},     // already in form
        {"-150 $", TextFormat::MoneyChange, "-150 $"},
        {"-2500", TextFormat::Money, "-2500 $"}, // the wallet groups only above 50
        {"OWNED", TextFormat::Money, "OWNED"},
        {"MAX", TextFormat::Money, "MAX"},
        {"100 L\n200 $", TextFormat::Money, "100 L\n200 $"}, // two amounts: not one money text
        {"12 34", TextFormat::Money, "12 34"},
        {"", TextFormat::Money, ""},
        {"99999999999999999999", TextFormat::Money, "99999999999999999999"}, // too long to be money
        {"$100", TextFormat::Plain, "$100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(formatted(c.written, c.format), c.drawn);
    }
    EXPECT_EQ(groupDigits(-1234567, std::locale::classic()), "-1,234,567");
}

TEST_F(UiTest, ALabelKeepsItsWrittenTextAndDrawsItAsMoney) {
    SceneLoader loader(engine.assetDir);
    std::string error;
    auto scene = loader.loadJson(nlohmann::json::parse(R"({"objects":[{"name":"Score","components":[
        {"type":"Label","text":"$100","format":"moneyChange"}]}]})"),
                                 "inline", "x", error);
    ASSERT_NE(scene, nullptr) << error;
    const Label* score = scene->findByPath("/Score")->getComponent<Label>();
    EXPECT_EQ(score->displayText(), "$100") << "scripts and tests read what was written";
    EXPECT_EQ(score->shownText(), "+100 $");

    EXPECT_EQ(loader.loadJson(nlohmann::json::parse(R"({"objects":[{"components":[
        {"type":"Label","format":"dollars"}]}]})"),
                              "inline", "x", error),
              nullptr);
    EXPECT_NE(error.find("'dollars' is no text format"), std::string::npos) << error;
}

} // namespace
} // namespace hb::test
