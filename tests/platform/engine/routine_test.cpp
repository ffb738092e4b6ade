/*
 * Checks when routines started on a component resume and what ends them. Sequencer's routines
 * raise steps after each wait, so a test starts one, runs some frames and reads from the count how
 * far it got. A Guard local shows when a routine's frame is destroyed. The later tests end
 * routines from outside and then from within a running pass, where the order in which they were
 * started matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine_fixture.hpp"

namespace hb::test {
namespace {

// Lives as a local in a coroutine frame, so its destructor runs whether the routine finishes or is
// cancelled. It writes through the pointer, so the counter must outlive the frame.
struct Guard {
    int* destroyed;
    ~Guard() { ++*destroyed; }
};

class Sequencer : public Component {
  public:
    double waitSeconds = 4.0;
    // A negative resumedAt means not resumed yet. The wait test loops on that, so it must be reset
    // before each case.
    double startedAt = -1, resumedAt = -1;
    uint64_t resumedFrame = 0;
    int steps = 0;
    int guardsDestroyed = 0;
    bool gate = false;
    static void describe(Schema<Sequencer>&) {}

    Routine timed() {
        Guard g{&guardsDestroyed};
        startedAt = engine().time();
        co_await wait(waitSeconds);
        resumedAt = engine().time();
        resumedFrame = engine().frameCount();
        ++steps;
    }
    Routine frameByFrame() {
        for (;;) {
            co_await nextFrame();
            ++steps;
        }
    }
    Routine gated() {
        // The predicate reads gate through this each time it is asked, so a test can open the gate
        // while the routine is already waiting.
        co_await until([this] { return gate; });
        ++steps;
        co_await endOfFrame();
        ++steps;
    }
    Ref<Sequencer> victim;
    Routine stopsVictim() {
        co_await nextFrame();
        victim->stopAllRoutines();
        ++steps;
    }
    Routine hidesOwnObject() {
        co_await nextFrame();
        gameObject().setActive(false);
        ++steps; // the routine ends at its next wait
        co_await nextFrame();
        ++steps;
    }
    Routine destroysItself() {
        co_await endOfFrame();
        destroy();
        ++steps; // the memory lives until the frame ends
        co_await nextFrame();
        ++steps;
    }
    Routine selfCancelling() {
        Guard g{&guardsDestroyed};
        co_await nextFrame();
        stopAllRoutines();
        ++steps; // runs: cancelling takes effect at the next suspension
        co_await nextFrame();
        ++steps;
    }
};

class Routines : public EngineTest {
  protected:
    Sequencer* seq = nullptr;
    void SetUp() override {
        TypeRegistry::instance().add<Sequencer>("Sequencer");
        load("empty");
        seq = path("/Nothing")->addComponent<Sequencer>();
        frames(1);
    }
};

TEST_F(Routines, WaitResumesOnFirstFrameAtOrAfterItsTime) {
    struct Case {
        double dt, seconds;
    };
    for (Case c : {Case{1.0 / 60, 4.0}, Case{0.02, 4.0}, Case{0.3, 1.0}, Case{1.0 / 30, 0.5}}) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt << " wait " << c.seconds);
        seq->resumedAt = -1;
        seq->waitSeconds = c.seconds;
        seq->startRoutine(seq->timed());
        // Reading startedAt here relies on startRoutine running the body up to its first wait
        // before it returns.
        const double due = seq->startedAt + c.seconds;
        const double before = engine.time();
        while (seq->resumedAt < 0) frames(1, c.dt);
        EXPECT_GE(seq->resumedAt + 1e-9, due);
        EXPECT_LT(seq->resumedAt - c.dt, due - 1e-9) << "resumed a frame late";
        // Counts the frames waited: 1.0 s at 0.3 s a frame is 3.33, so the fourth frame resumes
        // it, at 1.2 s. Taking off 1e-6 before rounding up keeps an exact 4.0 / 0.02 = 200 from
        // turning into 201 through rounding error.
        EXPECT_EQ(std::lround((seq->resumedAt - before) / c.dt), std::lround(std::ceil(c.seconds / c.dt - 1e-6)));
    }
}

TEST_F(Routines, NextFrameUntilAndEndOfFrame) {
    seq->startRoutine(seq->frameByFrame());
    EXPECT_EQ(seq->steps, 0) << "never resumes in the frame it suspended";
    frames(3);
    EXPECT_EQ(seq->steps, 3);
    seq->stopAllRoutines();
    seq->steps = 0;
    seq->startRoutine(seq->gated());
    frames(2);
    EXPECT_EQ(seq->steps, 0);
    seq->gate = true;
    frames(1);
    EXPECT_EQ(seq->steps, 2) << "until resumes after update, endOfFrame the same frame";
}

TEST_F(Routines, CancelDestroysTheFrameAndItsLocals) {
    seq->startRoutine(seq->timed());
    seq->stopAllRoutines();
    // The count is read before another frame runs, so stopping must destroy the suspended frame at
    // once.
    EXPECT_EQ(seq->guardsDestroyed, 1);
    frames(300);
    EXPECT_EQ(seq->steps, 0);

    seq->startRoutine(seq->selfCancelling());
    frames(5);
    EXPECT_EQ(seq->steps, 1);
    // One guard from the stopped timed routine and one from this routine.
    EXPECT_EQ(seq->guardsDestroyed, 2);
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(Routines, EndWhenHiddenOrDestroyedButNotWhenDisabled) {
    seq->startRoutine(seq->frameByFrame());
    seq->setEnabled(false);
    frames(2);
    EXPECT_EQ(seq->steps, 2) << "disabling leaves routines running";
    seq->setEnabled(true);

    seq->gameObject().setActive(false);
    frames(2);
    EXPECT_EQ(seq->steps, 2) << "hiding ends them";
    seq->gameObject().setActive(true);
    frames(2);
    EXPECT_EQ(seq->steps, 2) << "showing again does not bring them back";

    seq->startRoutine(seq->timed());
    seq->destroy();
    EXPECT_EQ(seq->guardsDestroyed, 1);
    EXPECT_EQ(engine.routines().count(), 0u);
}

// Each routine here ends other routines in the middle of a pass, while later ones
// are still waiting for their turn in the same pass.
TEST_F(Routines, StopHideAndDestroyFromInsideAPass) {
    Scene& s = *engine.scene();
    auto* a = s.createObject("A")->addComponent<Sequencer>();
    auto* b = s.createObject("B")->addComponent<Sequencer>();
    a->victim = b;
    a->startRoutine(a->stopsVictim());
    // These start after A's routine, so they come later in the pass in which it stops them.
    for (int i = 0; i < 3; ++i) b->startRoutine(b->frameByFrame());
    frames(2);
    EXPECT_EQ(a->steps, 1);
    EXPECT_EQ(b->steps, 0) << "stopped in the pass before their turn came";
    EXPECT_EQ(engine.routines().count(), 0u);

    a->startRoutine(a->hidesOwnObject());
    a->startRoutine(a->frameByFrame());
    b->startRoutine(b->frameByFrame());
    frames(3);
    // One step is left from stopsVictim and one comes from hidesOwnObject. A's frameByFrame adds
    // none, because the object is hidden before its turn.
    EXPECT_EQ(a->steps, 2) << "hiding ends both of A's routines";
    EXPECT_EQ(b->steps, 3) << "B's routine resumed in every frame";

    // Held by a Ref because the component destroys itself during the frames below; a raw pointer
    // could not be tested afterwards.
    Ref<Sequencer> c(s.createObject("C")->addComponent<Sequencer>());
    c->startRoutine(c->destroysItself());
    c->startRoutine(c->frameByFrame());
    frames(2);
    EXPECT_FALSE(c);
    EXPECT_EQ(b->steps, 5);
    // The one left is B's frameByFrame.
    EXPECT_EQ(engine.routines().count(), 1u);
}

TEST_F(Routines, TimeAndRandomAreRepeatable) {
    engine.random().setSeed(7);
    int a = engine.random().range(0, 10);
    float f = engine.random().range(1.0f, 2.0f);
    engine.random().setSeed(7);
    EXPECT_EQ(engine.random().range(0, 10), a);
    EXPECT_EQ(engine.random().range(1.0f, 2.0f), f);
    for (int i = 0; i < 1000; ++i) {
        int v = engine.random().range(-3, 3);
        // The integer range includes its lower bound and excludes its upper one, so range(-3, 3)
        // gives -3 to 2. An empty range such as (5, 5) returns its lower bound.
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 3);
    }
    EXPECT_EQ(engine.random().range(5, 5), 5);
}

} // namespace
} // namespace hb::test
