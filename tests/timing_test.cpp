// timing_test.cpp: ticks run late, together, give the game exactly what ticks run on time
// give it. The window lets the ticks due between two frames wait for the frame, or for input,
// and lets the ticks of a screen nobody can see wait for the next input; then it runs them
// one after the other, each at its own grid step. Two games side by side, one ticked step by
// step as the headless clock does and one batched as the window does, must agree on every
// marker, counter and timer after every frame, through flights, stops, docking, the trade
// centre, a food warning and the moves of the patrols, which draw on the random sequence.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "dialogs/form5.h"
#include "game.h"
#include "headless.h"
#include "map/form2.h"
#include "planet/form3.h"
#include "render.h"
#include "star_map.h"
#include "trade/form6.h"

namespace {

struct Game {
    ormal::Headless host;
    ormal::Application& app = host.app;
    explicit Game(ormal::TextMeasure& measure) {
        app.setMeasure(&measure);
        game::start(app);
        // A box opened by a tick is answered at the end of the frame it came in, in both
        // games: the one that runs its ticks late opened it then, and a box stops time from
        // its tick until it is answered.
        host.onBox = [this](const ormal::MessageBox&) {
            if (host.clock.nowMicros() < frameEnd) host.clock.set(frameEnd);
            app.key(ormal::Key::Enter);
        };
        game::Form2& map = app.form<game::Form2>();
        map.Show();
        map.Label6.Caption = "300";  // the food warning comes within the run
    }
    game::Form2& map() { return app.form<game::Form2>(); }
    std::int64_t frameEnd = 0;

    // What the ticks decide: where every marker is, every counter, which timers run, the
    // screen in front, the boxes shown, and how far the random sequence has been drawn.
    std::string state() {
        game::Form2& m = map();
        std::string s;
        for (const ormal::Shape* marker : {&m.Shape1, &m.Shape2, &m.Shape3, &m.Shape4})
            s += std::to_string(marker->Left) + "," + std::to_string(marker->Top) + " ";
        for (const ormal::Label* l :
             {&m.Label5, &m.Label6, &m.Label7, &m.Label8, &m.Label10, &m.Label13, &m.Label17})
            s += l->Caption + " ";
        for (const ormal::Timer* t : testing_support::movementTimers(m))
            s += t->Enabled ? '1' : '0';
        for (const ormal::Timer* t : testing_support::patrolTimers(m)) s += t->Enabled ? '1' : '0';
        for (const ormal::Timer* t : {&m.Timer17, &m.Timer18, &m.Timer19})
            s += t->Enabled ? '1' : '0';
        s += " " + app.front()->Name + " boxes " + std::to_string(host.boxes.size());
        s += " draws " + std::to_string(app.random().draws());
        return s;
    }
};

// Both games get the same input at the same moment; one moves its clock tick by tick, the
// other as the window does.
struct SideBySide {
    ormal::Renderer measure;
    Game onTime{measure}, batched{measure};
    std::int64_t now = 0;

    // The window's frame: the clock jumps, and the ticks due run together at the frame. Ticks
    // of a screen the player cannot see wait for input.
    void frame(std::int64_t micros) {
        now += micros;
        onTime.frameEnd = batched.frameEnd = now;
        onTime.host.advance(static_cast<double>(micros) / 1000);
        batched.host.clock.set(now);
        if (batched.app.nextSeenTick()) batched.app.runTimersUntil(now);
    }
    // Input at the current moment: the batched game first runs every tick due before it.
    void input(const std::function<void(Game&)>& act) {
        act(onTime);
        batched.app.runTimersUntil(now);
        act(batched);
        ++inputs;
    }
    int inputs = 0;
};

}  // namespace

TEST(Timing, BatchedTicksGiveExactlyWhatTicksOnTimeGive) {
    SideBySide games;
    std::mt19937 random(20261213u);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    int frames = 0, hidden = 0;
    // Frames of two grid steps as the window draws them, now and then one of a single step or
    // a long wait (a busy desktop); the two games compared after each.
    auto play = [&](int count) {
        for (int i = 0; i < count && !games.onTime.app.ended(); ++i) {
            int kind = pick(12);
            games.frame(ormal::kGridMicros * (kind == 0 ? 1 : kind == 1 ? 3 + pick(60) : 2));
            // Behind a screen that hides the map, the batched game's map is behind until the
            // next input: nobody can see it, and the input runs its ticks first.
            if (games.batched.app.seen(games.batched.map())) {
                ASSERT_EQ(games.batched.state(), games.onTime.state()) << "after frame " << frames;
            } else {
                ++hidden;
            }
            ++frames;
        }
    };
    // Input on a tick or between two, after a few frames.
    using ormal::CommandButton;
    auto click = [&](std::function<CommandButton&(Game&)> button) {
        play(pick(6));
        std::int64_t early = pick(2) ? ormal::kGridMicros / 3 : 0;
        games.frame(2 * ormal::kGridMicros - early);
        games.input([&](Game& g) { g.host.click(button(g)); });
        games.frame(early);
    };
    auto map = [](Game& g) -> game::Form2& { return g.map(); };
    for (int voyage = 0; voyage < 12 && !games.onTime.app.ended(); ++voyage) {
        // Out one way and back the other, to "Земля", where a stop arrives; the patrols and the
        // food clock go on meanwhile. The pointer wanders over the star map now and then.
        struct Way {
            CommandButton& (*out)(Game&);
            CommandButton& (*back)(Game&);
        };
        const Way ways[] = {
            {[](Game& g) -> CommandButton& { return g.map().Command1; },
             [](Game& g) -> CommandButton& { return g.map().Command3; }},
            {[](Game& g) -> CommandButton& { return g.map().Command6; },
             [](Game& g) -> CommandButton& { return g.map().Command8; }},
            {[](Game& g) -> CommandButton& { return g.map().Command2; },
             [](Game& g) -> CommandButton& { return g.map().Command4; }},
        };
        const Way& way = ways[pick(3)];
        click(way.out);
        play(20 + pick(40));
        if (pick(2)) games.input([](Game& g) { g.host.moveTo(4000, 3000); });
        click(way.back);
        play(10 + pick(30));
        click([&](Game& g) -> CommandButton& { return map(g).Command5; });  // stop
        // Docked if the stop arrived: the planet, the trade centre and back hide the map.
        click([&](Game& g) -> CommandButton& { return map(g).Command10; });
        play(pick(80));
        click([](Game& g) -> CommandButton& { return g.app.form<game::Form3>().Command2; });
        play(pick(80));
        click([](Game& g) -> CommandButton& { return g.app.form<game::Form6>().Command9; });
        click([](Game& g) -> CommandButton& { return g.app.form<game::Form3>().Command1; });
    }
    // The run went through what it is meant to: a warning, docking, time on screens that
    // hide the map, the trade centre.
    EXPECT_GE(games.onTime.host.boxes.size(), 1u);
    EXPECT_GE(hidden, 100);
    EXPECT_TRUE(games.onTime.app.exists<game::Form6>());
    EXPECT_GE(frames, 1000);
    std::printf("%d frames, %d with the map hidden, %d inputs, %zu boxes\n", frames, hidden,
                games.inputs, games.onTime.host.boxes.size());
}

// Input that comes between two due ticks sees the state after the earlier one and before the
// later one.
TEST(Timing, InputSeesTheTicksDueBeforeIt) {
    ormal::Renderer measure;
    Game g(measure);
    game::Form2& m = g.map();
    g.host.click(m.Command1);  // up, five twips a tick
    float top = m.Shape1.Top;
    // The window slept through ten steps and a third: input now sees ten ticks run.
    std::int64_t at = 10 * ormal::kGridMicros + ormal::kGridMicros / 3;
    g.host.clock.set(at);
    g.app.runTimersUntil(at);
    EXPECT_EQ(m.Shape1.Top, top - 10 * 5);
    g.host.click(m.Command4);  // right, from here
    g.host.clock.set(12 * ormal::kGridMicros);
    g.app.runTimersUntil(g.host.clock.nowMicros());
    EXPECT_EQ(m.Shape1.Top, top - 10 * 5);
    EXPECT_EQ(m.Shape1.Left, 3480 + 2 * 5);
}
