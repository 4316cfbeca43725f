// input_test.cpp: what a message box and a pause do with the player's input. A box takes no
// key meant for the game (one already down, or pressed in its first 0.3 s) and its buttons
// take the pointer; a pause stops every timer until a key or click, which does nothing else,
// and time goes on afterwards without catching up.
#include <string>
#include <vector>

#include "dialogs/form5.h"
#include "fixture.h"
#include "map/form2.h"
#include "planet/form3.h"

using ormal::Key;
using testing_support::GameFixture;

namespace {

struct Input : GameFixture {
    game::Form2& map() { return form<game::Form2>(); }

    void toMap() {
        game::start(app);
        map().Show();
    }
    // What time moves on the map screen: the markers, the counters, the timers.
    std::vector<std::string> state() {
        game::Form2& m = map();
        std::vector<std::string> s;
        for (const ormal::Shape* marker : {&m.Shape1, &m.Shape2, &m.Shape3, &m.Shape4}) {
            s.push_back(std::to_string(marker->Left));
            s.push_back(std::to_string(marker->Top));
        }
        for (const ormal::Label* counter : {&m.Label6, &m.Label17}) s.push_back(counter->Caption);
        for (const ormal::Timer* t : {&m.Timer1, &m.Timer9, &m.Timer17, &m.Timer18, &m.Timer19})
            s.push_back(std::to_string(t->Enabled));
        return s;
    }
};

}  // namespace

// The player's story: stopped on a planet, Enter pressed to dock just as the food warning
// opened. The press is not taken as the answer; the box waits, and once answered on purpose
// Enter docks as it should.
TEST_F(Input, AFreshBoxTakesNoKeyMeantForTheGame) {
    app.setFreshWindowGuard(300'000);
    toMap();
    game::Form2& m = map();
    m.Label6.Caption = "40";           // the next ration, at 4 s, empties the main supply
    ASSERT_TRUE(app.key(Key::Space));  // stopped on "Земля": the dock button lights up
    ASSERT_TRUE(m.Command10.Enabled);
    std::vector<bool> answered;
    host.onBox = [&](const ormal::MessageBox&) {
        host.advance(100);
        answered.push_back(app.key(Key::Enter));  // meant to dock, 0.1 s into the box
        host.advance(150);
        answered.push_back(app.key(Key::Space));  // still too soon
        host.advance(400);
        answered.push_back(app.key(Key::Enter));  // read, and answered
    };
    host.advance(4000);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].title, "Предупреждение");
    EXPECT_EQ(answered, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(app.openBox(), nullptr);
    EXPECT_EQ(app.front(), &m) << "the press meant for the dock did nothing under the box";
    EXPECT_TRUE(app.key(Key::Enter));
    EXPECT_EQ(app.front(), &form<game::Form3>());
}

// A key already down when the box opened does not answer it, even if the desktop repeats its
// press; let go and pressed again, it does.
TEST_F(Input, AKeyDownWhenTheBoxOpensDoesNotAnswerIt) {
    toMap();
    std::vector<bool> answered;
    host.onBox = [&](const ormal::MessageBox&) {
        answered.push_back(app.keyDown(Key::Escape));
        app.keyUp(Key::Escape);
        answered.push_back(app.keyDown(Key::Escape));  // "Нет"
        app.keyUp(Key::Escape);
    };
    app.keyDown(Key::Escape);  // held: it opened the menu
    ASSERT_EQ(app.front(), &form<game::Form5>());
    app.keyDown(Key::Escape);  // back to the map
    app.requestClose();
    EXPECT_EQ(answered, (std::vector<bool>{false, true}));
    EXPECT_FALSE(app.ended());
}

// The box's buttons take the pointer as a player's click: press and release on one button.
// Held down, the button is drawn pressed while the pointer is over it.
TEST_F(Input, ABoxButtonIsClickedWithThePointer) {
    toMap();
    std::vector<int> pressedLooks;
    host.onBox = [&](const ormal::MessageBox& box) {
        ormal::BoxLayout l = ormal::layoutBox(box, &renderer);
        auto at = [&](int button, double dx) {
            const ormal::PixelRect& b = l.buttons.at(static_cast<std::size_t>(button));
            return std::pair{(b.x + b.w / 2.0 + dx) * 15, (b.y + b.h / 2.0) * 15};
        };
        auto [yesX, yesY] = at(0, 0);
        auto [offX, offY] = at(0, 55);  // between "Да" and "Нет"
        app.pointerDown(yesX, yesY);
        pressedLooks.push_back(app.openBox()->pressed);
        app.pointerMove(offX, offY);
        pressedLooks.push_back(app.openBox()->pressed);
        app.pointerUp(offX, offY);  // released off the button: no answer
        host.clickAt(l.frame.x * 15 + 30, l.frame.y * 15 + 30);  // the title bar: nothing
        if (!app.boxAnswer()) host.clickBox(1);                  // "Нет"
    };
    app.requestClose();
    EXPECT_EQ(pressedLooks, (std::vector<int>{0, -1}));
    EXPECT_FALSE(app.ended());
    host.onBox = [&](const ormal::MessageBox&) { host.clickBox(0); };  // "Да"
    app.requestClose();
    EXPECT_TRUE(app.ended());
}

// Paused for a long while, nothing on the map moves; the key that resumes does nothing else,
// and the game goes on from where it stood, without a burst of ticks.
TEST_F(Input, APauseStopsTimeAndTheKeyThatEndsItDoesNothingElse) {
    toMap();
    game::Form2& m = map();
    host.advance(2000);
    ASSERT_TRUE(app.key(Key::Up));
    host.advance(1000);
    std::vector<std::string> before = state();
    EXPECT_TRUE(app.key(Key::Pause));
    EXPECT_TRUE(app.paused());
    host.advance(60'000);
    EXPECT_EQ(state(), before);
    EXPECT_FALSE(app.nextTick().has_value()) << "nothing to wake for while paused";
    // Escape would open the menu: here it only resumes.
    EXPECT_TRUE(app.key(Key::Escape));
    EXPECT_FALSE(app.paused());
    EXPECT_EQ(app.front(), &m);
    EXPECT_EQ(state(), before);
    // One second on: the ship moves one second's way, and the crew eats on the old rhythm.
    float top = m.Shape1.Top;
    host.advance(1000);
    EXPECT_EQ(m.Shape1.Top, top - 5 * 64);
    EXPECT_EQ(m.Label6.Caption, "980") << "one ration at 4 s of play, none for the pause";
}

// A click ends a pause and is not passed on; the press and release both go.
TEST_F(Input, AClickEndsAPauseAndIsNotPassedOn) {
    toMap();
    game::Form2& m = map();
    app.pause();
    EXPECT_TRUE(host.click(m.Command12));  // "Меню" would open the menu
    EXPECT_FALSE(app.paused());
    EXPECT_EQ(app.front(), &m);
    EXPECT_TRUE(host.click(m.Command12));
    EXPECT_EQ(app.front(), &form<game::Form5>());
}

// The menu blocks input but not time, as the game always had it; Pause works over it too.
TEST_F(Input, TheMenuDoesNotPause) {
    toMap();
    game::Form2& m = map();
    app.key(Key::Right);
    ASSERT_TRUE(host.click(m.Command12));
    ASSERT_EQ(app.front(), &form<game::Form5>());
    float left = m.Shape1.Left;
    host.advance(1000);
    EXPECT_EQ(m.Shape1.Left, left + 5 * 64);
    EXPECT_FALSE(app.paused());
    app.key(Key::Pause);
    host.advance(1000);
    EXPECT_EQ(m.Shape1.Left, left + 5 * 64);
}

// A box opened over a pause (the window closed meanwhile) is answered first; the pause holds.
TEST_F(Input, ABoxOverAPauseIsAnsweredAndThePauseHolds) {
    toMap();
    app.key(Key::Left);
    app.key(Key::Pause);
    std::vector<std::string> before = state();
    host.onBox = [&](const ormal::MessageBox&) {
        host.advance(5000);
        app.key(Key::Enter);  // "Нет"
    };
    app.requestClose();
    EXPECT_FALSE(app.ended());
    EXPECT_TRUE(app.paused());
    host.advance(5000);
    EXPECT_EQ(state(), before);
}
