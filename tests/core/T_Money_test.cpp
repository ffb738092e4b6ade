// The coin wallet in a scene: its label, credits, guarded debits and shortcuts.
#include <climits>
#include <locale>

#include "../level/level_fixture.hpp"
#include "core/T_Money.hpp"
#include "core/prefs_keys.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/input/input_service.hpp"

namespace hb::test {
namespace {

// The helpers keep two sources apart: coins() reads the store, while label() and wallet() show
// what the scene object holds. Most wallet rules tested here concern the moments when the two
// differ.
class WalletTest : public LevelTest {
  protected:
    // The balance has to be in the store before the scene loads, because the wallet picks it up on
    // creation. The frame afterwards lets the wallet update once, so store, cache and label agree
    // when a test starts.
    void open(int coins) {
        prefs().WriteInt(keys::Coins, coins);
        load("wallet");
        frames(1);
    }
    T_Money& wallet() { return *at<T_Money>("/Wallet"); }
    std::string label() { return text("/Coins"); }
    int coins() { return readInt(keys::Coins); }
    // Calling by name through the type's handler table lets one parameterized test cover many
    // handlers from a list of strings.
    void callHandler(const std::string& name) {
        wallet().type()->handler(name)->call(wallet(), {});
    }
};

TEST_F(WalletTest, CreationLoadsTheBalanceAndBecomesTheSceneWallet) {
    prefs().WriteInt(keys::Coins, 1200);
    load("wallet");
    // No frame runs between the load and these checks, so the instance, balance, label and offer
    // window must all be ready when loading ends.
    EXPECT_EQ(T_Money::instance.get(), &wallet());
    EXPECT_EQ(wallet().GetMoney(), 1200);
    EXPECT_EQ(label(), "1,200 $");
    EXPECT_EQ(wallet().offerWindow(), object("/Offer"));
}

TEST_F(WalletTest, LabelFormats) {
    // Separators start at 1,000 and apply to positive balances only: 1000 becomes "1,000 $" but
    // -5000 stays "-5000 $". INT_MAX covers the longest positive label.
    const std::pair<int, const char*> cases[] = {
        {0, "0 $"},
        {50, "50 $"},
        {51, "51 $"},
        {999, "999 $"},
        {1000, "1,000 $"},
        {-150, "-150 $"},
        {1234567, "1,234,567 $"},
        {-5000, "-5000 $"},
        {INT_MAX, "2,147,483,647 $"},
    };
    open(0);
    for (auto [balance, shown] : cases) {
        prefs().WriteInt(keys::Coins, balance);
        frames(1);
        EXPECT_EQ(label(), shown) << balance;
    }
}

// A locale of its own, so that the test does not depend on what the machine has.
struct IndianGrouping : std::numpunct<char> {
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3\2"; }
};

TEST_F(WalletTest, GroupsByTheCurrentLocale) {
    // The locale takes ownership of the facet, so the bare new needs no delete. The grouping makes
    // the last group three digits and every group before it two, which turns 123456789 into
    // 12.34.56.789.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new IndianGrouping));
    open(123456789);
    const std::string shown = label();
    // The global locale is restored before the check, and the label is already copied, so a failed
    // expectation can't leave later tests with this grouping.
    std::locale::global(previous);
    EXPECT_EQ(shown, "12.34.56.789 $");
}

TEST_F(WalletTest, StoreWritesShowWithinOneFrame) {
    open(100);
    prefs().WriteInt(keys::Coins, 103); // the level finish pays straight into the store
    frames(1);
    EXPECT_EQ(label(), "103 $");
    EXPECT_EQ(wallet().GetMoney(), 103);
}

struct CreditCase {
    const char* handler;
    int amount;
    // True if the handler itself rewrites the label; false if the label waits for the next frame.
    bool redraws;
};

// GoogleTest finds this overload by argument type and prints the handler name for a failing case
// instead of raw bytes.
void PrintTo(const CreditCase& c, std::ostream* os) {
    *os << c.handler;
}

class WalletCreditTest : public WalletTest, public ::testing::WithParamInterface<CreditCase> {};

TEST_P(WalletCreditTest, AddsToTheStoredBalance) {
    const CreditCase& c = GetParam();
    open(1000);
    // The wallet still caches 1000 here. For "bir" the store must reach 2000 + 500 = 2500; a
    // credit based on the cache would give 1500.
    prefs().WriteInt(keys::Coins, 2000); // since the last frame: credits read the store afresh
    // The marker text shows whether the handler touched the label at all, which a correct old
    // balance could not.
    at<Label>("/Coins")->text = "stale";
    callHandler(c.handler);
    EXPECT_EQ(coins(), 2000 + c.amount);
    // A redraw shows the cached balance; the next frame brings the new one.
    EXPECT_EQ(label(), c.redraws ? "1,000 $" : "stale");
    frames(1);
    EXPECT_EQ(label(), T_Money::formatBalance(2000 + c.amount, std::locale()) + " $");
}

// The last two rows credit without redrawing. "yuzelli" adds the same 150000 as "yuzellik" and
// differs only in that.
INSTANTIATE_TEST_SUITE_P(
    Packages, WalletCreditTest,
    ::testing::Values(CreditCase{"bir", 500, true}, CreditCase{"elli", 50000, true},
                      CreditCase{"yuzellik", 150000, true}, CreditCase{"ikiyuzelli", 250000, true},
                      CreditCase{"ucyuz", 300000, true}, CreditCase{"besyuz", 500000, true},
                      CreditCase{"birmilyon", 1000000, true}, CreditCase{"gunluk", 500, false},
                      CreditCase{"yuzelli", 150000, false}));

TEST_F(WalletTest, RastgeleAddsFromOneThousandToNineteenNinetyNine) {
    open(0);
    // A fixed seed makes the draws repeatable, so the range checks below can't fail now and then.
    engine.random().setSeed(7);
    int low = INT_MAX, high = INT_MIN;
    // Even 2000 credits of 1999 come to 3,998,000, far below INT_MAX, so the upper limit on
    // balances can't distort a measured difference.
    for (int i = 0; i < 2000; ++i) {
        const int before = coins();
        wallet().rastgele();
        const int added = coins() - before;
        low = std::min(low, added);
        high = std::max(high, added);
    }
    EXPECT_GE(low, 1000);
    EXPECT_LE(high, 1999);
    EXPECT_LT(low, 1050) << "the whole range is used";
    EXPECT_GT(high, 1950);
}

struct DebitCase {
    const char* handler;
    int balance, after;
    bool redraws;
};

void PrintTo(const DebitCase& c, std::ostream* os) {
    *os << c.handler << "_from_" << c.balance;
}

class WalletDebitTest : public WalletTest, public ::testing::WithParamInterface<DebitCase> {};

// The guard includes the exact price: "kazass" takes 150 from 150 and leaves 0, but leaves 149
// untouched. A negative balance is refused too, so no debit here pushes the store below zero.
TEST_P(WalletDebitTest, TakesOnlyWhatTheBalanceCovers) {
    const DebitCase& c = GetParam();
    open(c.balance);
    at<Label>("/Coins")->text = "stale";
    callHandler(c.handler);
    EXPECT_EQ(coins(), c.after);
    // The label is compared with the balance before the debit, because a redraw shows the cached
    // value. "boya" redraws even when it refuses, as the row starting from 49 shows.
    EXPECT_EQ(label(),
              c.redraws ? T_Money::formatBalance(c.balance, std::locale()) + " $" : "stale");
}

INSTANTIATE_TEST_SUITE_P(
    Guards, WalletDebitTest,
    ::testing::Values(DebitCase{"kazass", 150, 0, false}, DebitCase{"kazass", 149, 149, false},
                      DebitCase{"kazass", 1000, 850, false}, DebitCase{"kazass", -20, -20, false},
                      DebitCase{"hgspara", 150, 0, false}, DebitCase{"hgspara", 149, 149, false},
                      DebitCase{"boya", 50, 0, true}, DebitCase{"boya", 49, 49, true},
                      DebitCase{"boya", 51, 1, true}));

TEST_F(WalletTest, SetMoneyWorksOnTheCachedBalance) {
    open(1000);
    // Despite its name, SetMoney adds a signed amount: 1000 - 300 = 700. Unlike the package
    // credits, it shows the new balance at once.
    wallet().SetMoney(-300);
    EXPECT_EQ(coins(), 700);
    EXPECT_EQ(label(), "700 $");
    // A write since the last reload is overwritten: callers go through the wallet.
    prefs().WriteInt(keys::Coins, 5000);
    // No frame has run since the outside write, so the cache still holds 700. The result is 700 +
    // 100 = 800 and the 5000 is lost.
    wallet().ChangeMoney(100);
    EXPECT_EQ(coins(), 800);
}

// Sums stop at the ends of the int range instead of wrapping round, for credits read from the
// store as well as for changes to the cached balance.
TEST_F(WalletTest, CreditsStopAtTheLargestBalance) {
    open(INT_MAX - 100);
    wallet().birmilyon();
    EXPECT_EQ(coins(), INT_MAX);
    // SetMoney works on the cache, so a frame must first bring the store's INT_MAX into it. The
    // same holds for the near-minimum balance below.
    frames(1);
    wallet().SetMoney(500);
    EXPECT_EQ(coins(), INT_MAX);
    prefs().WriteInt(keys::Coins, INT_MIN + 10);
    frames(1);
    wallet().SetMoney(-100);
    EXPECT_EQ(coins(), INT_MIN);
}

TEST_F(WalletTest, DeveloperKeys) {
    open(250);
    input().tapKey("E");
    frames(1);
    EXPECT_EQ(coins(), 1000250);
    EXPECT_EQ(label(), "250 $") << "the credit shows on the next frame";
    frames(1);
    EXPECT_EQ(label(), "1,000,250 $");

    // A second key is stored so that the empty dump proves H erases everything and not just the
    // coins.
    prefs().WriteInt(keys::TruckLevelNum, 4);
    input().tapKey("H");
    frames(1);
    EXPECT_EQ(prefs().dumpJson(), "{}");
    frames(1);
    EXPECT_EQ(label(), "0 $");
}

TEST_F(WalletTest, PlayAudioLaysOneShotsOverEachOther) {
    open(0);
    AudioMixer& mixer = engine.service<AudioService>().mixer();
    // The scene may already have voices in the mixer, so the test counts the increase rather than
    // the total.
    const size_t before = mixer.voiceCount();
    wallet().PlayAudio(0); // the sale
    wallet().PlayAudio(1); // a refusal, over it
    wallet().PlayAudio(7);
    EXPECT_EQ(mixer.voiceCount(), before + 3);
    EXPECT_FALSE(at<AudioSource>("/Wallet")->isPlaying()) << "one-shots leave play() alone";
}

TEST_F(WalletTest, AMissingLabelIsLoggedOnceAndSkipped) {
    open(10);
    wallet().totalMoneyText = nullptr;
    // Three frames and the redraw in bir() all meet the missing label, yet only one line may be
    // logged. The credit must still go through: 10 + 500 = 510.
    frames(3);
    wallet().bir();
    int lines = 0;
    for (const std::string& l : engine.log().lines())
        if (l == "T_Money on Wallet: totalMoneyText is not set")
            ++lines;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(coins(), 510);
}

} // namespace
} // namespace hb::test
