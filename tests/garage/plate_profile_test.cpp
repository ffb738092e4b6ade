/*
 * Checks the texts and logos that the player sets in the garage_profile scene. A save takes the
 * text of its input box into the store, and the visible texts follow from the store on the next
 * frame, except for the truck's side, which reads it on creation. The logos follow stored flags in
 * the same way. The last test uses the garage_company scene and moves physics bodies to see which
 * one opens a menu.
 */
#include "garage/garajad.hpp"
#include "garage/plakasistem.hpp"
#include "garage/profilcek.hpp"
#include "garage/profilsistem.hpp"
#include "garage/typed_text.hpp"
#include "garage_fixture.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/ui/widgets.hpp"

namespace hb::test {
namespace {

class PlateProfileTest : public GarageTest {
  protected:
    // Writes nothing to the store, so a second call in a test acts as a restart that keeps what
    // was saved.
    void open() {
        load("garage_profile");
        frames(1);
    }
    std::string text3d(const std::string& p) { return at<TextMesh>(p)->text; }
    std::string label(const std::string& p) { return at<Label>(p)->text; }
    std::string logos() {
        return std::string(shown("/Logo1") ? "1" : "0") + (shown("/Logo2") ? "1" : "0") + (shown("/Logo3") ? "1" : "0");
    }
};

TEST_F(PlateProfileTest, NothingSavedShowsEmptyTexts) {
    open();
    EXPECT_EQ(text3d("/Plate"), "");
    EXPECT_EQ(text3d("/Sign"), "");
    EXPECT_EQ(text3d("/Side"), "");
    EXPECT_EQ(label("/Company"), "");
    EXPECT_EQ(label("/Owner"), "");
    EXPECT_EQ(logos(), "111"); // no logo chosen: the scene's own state
}

TEST_F(PlateProfileTest, SavedTextsShowTheNextFrameAndAfterARestart) {
    open();
    at<InputField>("/PlateInput")->text = "HB 2026";
    at<plakasistem>("/Profile")->SaveUsername();
    at<InputField>("/GarageInput")->text = "Dock Side";
    at<garajad>("/Profile")->SaveUsername();
    at<InputField>("/OwnerInput")->text = "Ada";
    at<InputField>("/CompanyInput")->text = "Ada Haulage";
    at<profilsistem>("/Profile")->SaveUsername();
    // After three saves no change may be waiting, so the texts are kept even if the game ends
    // before another flush.
    EXPECT_FALSE(prefs().hasUnflushedChanges());
    frames(1);
    EXPECT_EQ(text3d("/Plate"), "HB 2026");
    EXPECT_EQ(text3d("/Sign"), "Dock Side");
    EXPECT_EQ(label("/GarageLabel"), "Dock Side");
    EXPECT_EQ(label("/Company"), "Ada Haulage");
    EXPECT_EQ(label("/Owner"), "Ada");
    EXPECT_EQ(text3d("/Side"), ""); // the truck's side reads it when it is created
    // Only this load creates /Side with a company name already stored.
    open();
    EXPECT_EQ(text3d("/Plate"), "HB 2026");
    EXPECT_EQ(text3d("/Side"), "Ada Haulage");
}

TEST_F(PlateProfileTest, TypedTextIsCleanedToWhatThePlateCanShow) {
    // The limit counts letters and not bytes: with a limit of 5, the two-byte letter and AKIR are
    // kept, six bytes in all. Some literals are split because a hex escape would otherwise take in
    // a following A or B as another digit.
    struct Case {
        const char* typed;
        int limit;
        const char* kept;
    } cases[] = {{"AB\t12\n3", 10, "AB123"},
                 {"ABCDEFGHIJKLMN", 10, "ABCDEFGHIJ"},
                 {"\xC3\x87" "AKIR 34", 5, "\xC3\x87" "AKIR"}, // a two-byte letter counts once
                 {"A\xC2\x85" "B\x7F", 10, "AB"},               // C1 control and DEL
                 {"\xFF" "OK\xE2\x82", 10, "OK"},               // broken UTF-8
                 {"", 10, ""}};
    for (const Case& c : cases) EXPECT_EQ(cleanTypedText(c.typed, c.limit), c.kept) << c.typed;
    open();
    // Twenty letters and a carriage return; the plate keeps ten, spaces included. The box has the
    // kept text as soon as the save returns, but the plate itself needs a frame.
    at<InputField>("/PlateInput")->text = "TOO LONG FOR A PLATE\r";
    at<plakasistem>("/Profile")->SaveUsername();
    EXPECT_EQ(prefs().ReadString("username"), "TOO LONG F");
    EXPECT_EQ(at<InputField>("/PlateInput")->text, "TOO LONG F"); // the box shows what was kept
    frames(1);
    EXPECT_EQ(text3d("/Plate"), "TOO LONG F");
}

TEST_F(PlateProfileTest, TheLastChosenLogoShowsAndLogoOneWinsAStoredTie) {
    open();
    auto& p = *at<profilsistem>("/Profile");
    p.logobir();
    p.logoiki();
    // The buttons change the stored flags; the logos on show catch up in a frame.
    frames(1);
    EXPECT_EQ(logos(), "010");
    EXPECT_EQ(prefs().ReadInt("logobir"), 0);
    // Two flags are set by hand at once. The next frame shows logo 1 and also clears logouc in the
    // store, so the tie does not last.
    prefs().WriteInt("logobir", 1);
    prefs().WriteInt("logouc", 1);
    prefs().WriteInt("logoiki", 0);
    frames(1);
    EXPECT_EQ(logos(), "100");
    EXPECT_EQ(prefs().ReadInt("logouc"), 0);
    p.profilsave();
    EXPECT_EQ(prefs().ReadInt("profilkontrol"), 1);
}

TEST_F(PlateProfileTest, OnlyThePlayersTruckOpensTheCompanyMenu) {
    load("garage_company");
    frames(2, 0.02);
    // The cart goes first and gets three steps near the same spot, so a menu that opened for just
    // any body would be open before the truck arrives.
    at<Rigidbody>("/Cart")->placeAtRest({0, 1, 0}, glm::quat(1, 0, 0, 0));
    frames(3, 0.02);
    EXPECT_FALSE(shown("/CompanyMenu"));
    at<Rigidbody>("/Truck")->placeAtRest({0, 1, 1}, glm::quat(1, 0, 0, 0));
    frames(3, 0.02);
    EXPECT_TRUE(shown("/CompanyMenu"));
}

} // namespace
} // namespace hb::test
