// Repeated props drawn as instanced batches: every change to one member shows at once, and the
// picture is the one drawing each object on its own gives.
#include "render_engine_fixture.hpp"

#include "platform/render/mesh_renderer.hpp"

#include <cstdlib>

namespace hb::test {
namespace {

class BatchingTest : public DrawnSceneTest {
  protected:
    void SetUp() override {
        DrawnSceneTest::SetUp();
        if (IsSkipped())
            return;
        rs().setQualityLevel(1); // shadows on: the depth pass batches too
        load("props");
    }
    // The five unlit boxes stand in a row at these pixel columns, on this pixel row.
    static constexpr int kRowY = 77;
    static constexpr int kColumns[5] = {18, 49, 80, 111, 142};
    static glm::vec3 pixel(const PixelImage& image, int x, int y) {
        return glm::vec3(image.channel(x, y, 0), image.channel(x, y, 1), image.channel(x, y, 2)) /
               255.0f;
    }
    static glm::vec3 cone(const PixelImage& image, int i) {
        return pixel(image, kColumns[i], kRowY);
    }
    PixelImage drawn(bool batching) {
        rs().renderer()->setBatching(batching);
        return frame();
    }
    static const glm::vec3 kBlue, kWhite;
};

const glm::vec3 BatchingTest::kBlue{0, 0, 1};
const glm::vec3 BatchingTest::kWhite{1, 1, 1};

// Largest difference of any channel anywhere in the two pictures.
int largestDifference(const PixelImage& a, const PixelImage& b) {
    int worst = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(a.channel(x, y, c) - b.channel(x, y, c)));
    return worst;
}

TEST_F(BatchingTest, BatchesDrawThePictureOfOneCallPerObjectWithFewerCalls) {
    const PixelImage alone = drawn(false);
    const RenderStats separate = rs().lastFrameStats();
    const PixelImage batched = drawn(true);
    const RenderStats together = rs().lastFrameStats();

    // Lit boxes near and far from the lamp, a mirrored one, own and shared colours: each
    // keeps its light, winding and colour inside a batch.
    EXPECT_LE(largestDifference(alone, batched), 1);
    EXPECT_EQ(together.objectsDrawn, separate.objectsDrawn);
    EXPECT_EQ(separate.sceneDrawCalls, separate.objectsDrawn) << "one call per object";
    EXPECT_EQ(together.objectsDrawn, 9) << "five boxes in the row, three cars, the floor";
    // The row is one call (shared and own copies of one material); the lit boxes split by
    // winding and lamp into at most four.
    EXPECT_LE(together.sceneDrawCalls, 5);
    EXPECT_GT(separate.shadowDrawCalls, 1);
    EXPECT_EQ(together.shadowDrawCalls, 1) << "every caster is a box";
    EXPECT_EQ(rs().lastFrameWork().drawablesCulled, 1) << "the far box";
}

TEST_F(BatchingTest, ColourChangeOfOneMemberShowsInTheNextFrame) {
    PixelImage image = frame();
    EXPECT_THAT(cone(image, 0), NearColor(kWhite));
    EXPECT_THAT(cone(image, 3), NearColor(glm::vec3(1, 0, 0)));

    at<MeshRenderer>("/Cone0")->material().setColor(glm::vec4(1, 1, 0, 1));
    at<MeshRenderer>("/Cone3")->material().setColor(glm::vec4(0, 1, 1, 1));
    image = frame();
    EXPECT_THAT(cone(image, 0), NearColor(glm::vec3(1, 1, 0)));
    EXPECT_THAT(cone(image, 1), NearColor(kWhite)) << "its neighbour kept the shared colour";
    EXPECT_THAT(cone(image, 3), NearColor(glm::vec3(0, 1, 1)));

    // The shared material reaches every member still using it, and only those.
    at<MeshRenderer>("/Cone1")->sharedMaterial->setColor(glm::vec4(1, 0, 1, 1));
    image = frame();
    EXPECT_THAT(cone(image, 1), NearColor(glm::vec3(1, 0, 1)));
    EXPECT_THAT(cone(image, 2), NearColor(glm::vec3(1, 0, 1)));
    EXPECT_THAT(cone(image, 0), NearColor(glm::vec3(1, 1, 0)));
    at<MeshRenderer>("/Cone1")->sharedMaterial->setColor(glm::vec4(1));
}

TEST_F(BatchingTest, HiddenDisabledAndDestroyedMembersLeaveTheBatch) {
    object("/Cone1")->setActive(false);
    at<MeshRenderer>("/Cone2")->setEnabled(false);
    PixelImage image = frame();
    EXPECT_THAT(cone(image, 1), NearColor(kBlue));
    EXPECT_THAT(cone(image, 2), NearColor(kBlue));
    EXPECT_THAT(cone(image, 0), NearColor(kWhite));
    EXPECT_THAT(cone(image, 4), NearColor(glm::vec3(0, 1, 0)));
    EXPECT_EQ(rs().lastFrameStats().objectsDrawn, 7);

    object("/Cone1")->setActive(true);
    at<MeshRenderer>("/Cone2")->setEnabled(true);
    object("/Cone4")->destroy();
    image = frame();
    EXPECT_THAT(cone(image, 1), NearColor(kWhite));
    EXPECT_THAT(cone(image, 2), NearColor(kWhite));
    EXPECT_THAT(cone(image, 4), NearColor(kBlue));
    EXPECT_EQ(rs().lastFrameStats().objectsDrawn, 8);
}

TEST_F(BatchingTest, MembersAreCulledOneByOne) {
    // Turned to the right, the left end of the row leaves the view while the rest of its
    // batch stays; moving a member moves only it.
    object("/Main")->transform().setPosition(glm::vec3(9, 0, 0));
    PixelImage image = frame();
    const int culled = rs().lastFrameWork().drawablesCulled;
    EXPECT_GE(culled, 3) << "the far box and the left of the row";
    EXPECT_EQ(rs().lastFrameStats().objectsDrawn, 10 - culled);

    object("/Main")->transform().setPosition(glm::vec3(0));
    object("/Cone2")->transform().setPosition(glm::vec3(0, -20, 10));
    image = frame();
    EXPECT_THAT(cone(image, 2), NearColor(kBlue));
    EXPECT_THAT(cone(image, 1), NearColor(kWhite));
    EXPECT_THAT(cone(image, 3), NearColor(glm::vec3(1, 0, 0)));
}

} // namespace
} // namespace hb::test
