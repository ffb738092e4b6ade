// A watch must hear of every write that can move a watched transform in the world (its own,
// a parent's, an ancestor's, a new parent) and of nothing else, each once per take.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "engine_fixture.hpp"
#include "platform/engine/transform_watch.hpp"

namespace hb::test {
namespace {

std::vector<uint32_t> take(TransformWatch& w) {
    std::vector<uint32_t> keys;
    w.takeMoved(keys);
    std::sort(keys.begin(), keys.end());
    return keys;
}

using Keys = std::vector<uint32_t>;

class TransformWatchTest : public EngineTest {
  protected:
    void SetUp() override { load("empty"); }
    Transform& make(const char* name, Transform* parent = nullptr) {
        return engine.scene()->createObject(name, parent ? &parent->gameObject() : nullptr)->transform();
    }
};

TEST_F(TransformWatchTest, HearsWritesOnTheWayToTheRootOnly) {
    Transform& yard = make("Yard");
    Transform& row = make("Row", &yard);
    Transform& cone = make("Cone", &row);
    Transform& band = make("Band", &cone);
    Transform& other = make("Other", &row);
    Transform& truck = make("Truck");
    TransformWatch watch;
    ASSERT_TRUE(watch.add(cone, 7));
    ASSERT_TRUE(watch.add(truck, 9));
    EXPECT_EQ(take(watch), Keys{}) << "nothing written since the watch began";

    cone.setLocalPosition({1, 0, 0});
    cone.setLocalPosition({2, 0, 0});
    EXPECT_EQ(take(watch), Keys{7}) << "its own setter, heard once";
    yard.setEulerAngles({0, 30, 0});
    EXPECT_EQ(take(watch), Keys{7}) << "two levels up";
    band.setLocalScale({2, 2, 2});
    other.setPosition({5, 0, 0});
    EXPECT_EQ(take(watch), Keys{}) << "below it and beside it";
    truck.setPosition({0, 0, 3});
    row.setLocalPosition({0, 1, 0});
    EXPECT_EQ(take(watch), (Keys{7, 9}));

    ASSERT_TRUE(cone.setParent(&truck));
    EXPECT_EQ(take(watch), Keys{7}) << "a new parent";
    yard.setPosition({9, 9, 9});
    EXPECT_EQ(take(watch), Keys{}) << "the old branch no longer carries it";
    truck.setPosition({1, 0, 3});
    EXPECT_EQ(take(watch), (Keys{7, 9})) << "the new one does";
    ASSERT_TRUE(cone.setParent(nullptr, false));
    truck.setPosition({2, 0, 3});
    EXPECT_EQ(take(watch), (Keys{7, 9})) << "the move off the truck, then the truck alone";

    TransformWatch second;
    EXPECT_FALSE(second.add(cone, 1)) << "one watch per transform";
    watch.remove(cone);
    cone.setPosition({4, 4, 4});
    EXPECT_EQ(take(watch), Keys{});
    EXPECT_TRUE(second.add(cone, 1));
    cone.setPosition({5, 4, 4});
    EXPECT_EQ(take(second), Keys{1});
}

// Random writes, reparenting, destruction and watching over a small forest, against the
// stamps: heard exactly when the world change stamp moved since the last take.
TEST_F(TransformWatchTest, AgreesWithTheChangeStampsThroughAnyEdits) {
    std::mt19937 rng(14);
    std::vector<Ref<GameObject>> objects;
    for (int i = 0; i < 14; ++i) {
        GameObject* parent = i > 2 ? objects[rng() % objects.size()].get() : nullptr;
        objects.emplace_back(engine.scene()->createObject("O" + std::to_string(i), parent));
    }
    TransformWatch watch;
    std::map<uint32_t, Ref<GameObject>> watched; // key -> object
    std::map<uint32_t, uint64_t> stamps;         // key -> world stamp at the last take
    auto alive = [&](size_t i) -> GameObject* { return objects[i].get(); };
    auto pick = [&]() -> GameObject* { return alive(rng() % objects.size()); };
    for (int round = 0; round < 400; ++round) {
        for (int edit = 0; edit < 3; ++edit) {
            GameObject* g = pick();
            if (!g)
                continue;
            switch (rng() % 8) {
            case 0:
            case 1:
                g->transform().setLocalPosition({float(rng() % 5), 0, 0});
                break;
            case 2:
                g->transform().rotateLocal({0, 1, 0}, 10);
                break;
            case 3:
                if (GameObject* p = pick())
                    g->transform().setParent(&p->transform(), rng() % 2 == 0);
                break;
            case 4:
                g->transform().setParent(nullptr, rng() % 2 == 0);
                break;
            case 5: {
                const uint32_t key = static_cast<uint32_t>(rng() % 1000);
                const bool already = std::any_of(watched.begin(), watched.end(),
                                                 [g](const auto& kv) { return kv.second.get() == g; });
                if (!already && !watched.count(key) && watch.add(g->transform(), key)) {
                    watched[key] = Ref<GameObject>(g);
                    stamps[key] = g->transform().worldChangeStamp();
                }
                break;
            }
            case 6:
                for (auto it = watched.begin(); it != watched.end(); ++it)
                    if (it->second.get() == g) {
                        watch.remove(g->transform());
                        stamps.erase(it->first);
                        watched.erase(it);
                        break;
                    }
                break;
            case 7:
                if (rng() % 6 == 0)
                    g->destroy(); // freed at the end of the frame
                break;
            }
        }
        // The keys of freed objects are gone from the watch; one key per transform here.
        std::erase_if(watched, [&](const auto& kv) {
            if (kv.second && !kv.second->destroyed())
                return false;
            stamps.erase(kv.first);
            return true;
        });
        Keys expected;
        for (auto& [key, g] : watched)
            if (g->transform().worldChangeStamp() != stamps[key])
                expected.push_back(key);
        Keys heard = take(watch);
        // A destroyed object may still have been heard before it went.
        std::erase_if(heard, [&](uint32_t k) { return !watched.count(k); });
        ASSERT_EQ(heard, expected) << "round " << round;
        ASSERT_TRUE(std::adjacent_find(heard.begin(), heard.end()) == heard.end());
        for (auto& [key, g] : watched)
            stamps[key] = g->transform().worldChangeStamp();
        frames(1); // frees what was destroyed: it must leave the watch
        EXPECT_EQ(watch.size(), watched.size()) << "round " << round;
    }
}

} // namespace
} // namespace hb::test
