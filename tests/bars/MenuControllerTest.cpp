// The menu controller alone, with fake views and no window: each input in each state gives
// the next state, the calls on the views and, when menu mode ends, its exit reason. The delayed
// sub item runs on the offscreen backend's virtual clock.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bars/BarsTestSupport.h"
#include "bars/model/MenuController.h"

namespace lindora::test {
namespace {

using State = MenuController::State;
using Exit = MenuController::ExitReason;
using Entry = MenuController::Entry;

// A bar window as the controller sees it: it logs what it is asked and leaves the chain as a
// real window does when it leaves menu mode.
class FakeView : public MenuView {
public:
    FakeView(MenuController& menus, Kind kind, std::string name, std::vector<std::string>& log)
        : menus_(menus), kind_(kind), name_(std::move(name)), log_(log) {
        menus_.registerView(*this);
    }
    ~FakeView() override { menus_.unregisterView(*this); }

    Kind menuKind() const override { return kind_; }
    bool inMenuMode() const override { return inMode; }
    void leaveMenuMode() override {
        log_.push_back(name_ + " leaves" + (menus_.state() == State::Ending ? " (ending)" : ""));
        inMode = false;
        menus_.pop(*this);
    }
    bool showsWindow(const Window* window) const override { return false; }
    // Enters menu mode as a window does: in menu mode, then the chain's head.
    void enter() {
        inMode = true;
        menus_.push(*this);
    }

    bool inMode = false;

private:
    MenuController& menus_;
    Kind kind_;
    std::string name_;
    std::vector<std::string>& log_;
};

class FakeItem : public DelayedMenuItem {
public:
    FakeItem(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void delayDue(bool opening) override { log_.push_back(name_ + (opening ? " opens" : " closes")); }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

// A controller with a toolbar, two submenus and a popup menu, driven by a line of steps:
//   arm | disarm | keyboard | mouse                the menu key and the entry
//   enter V | pop V | quit V                       V enters menu mode, leaves the chain, or
//                                                  stops being in menu mode without leaving it
//   end REASON | note REASON                       endMenuMode, noteExitReason
//   destroy V                                      the window goes away
//   delay-open I | delay-close I | cancel I        the delayed item (I: item or other)
//   wait MS                                        the virtual clock moves on
class Driver {
public:
    explicit Driver(OffscreenIntegration& platform) : platform_(platform) {
        views_["bar"] = std::make_unique<FakeView>(menus, MenuView::Kind::Toolbar, "bar", log);
        views_["sub"] = std::make_unique<FakeView>(menus, MenuView::Kind::Submenu, "sub", log);
        views_["sub2"] = std::make_unique<FakeView>(menus, MenuView::Kind::Submenu, "sub2", log);
        views_["popup"] = std::make_unique<FakeView>(menus, MenuView::Kind::Popup, "popup", log);
    }

    void run(const std::string& steps) {
        std::istringstream in(steps);
        std::string verb, arg;
        while (in >> verb) {
            if (verb == "arm") menus.armMenuKey();
            else if (verb == "disarm") menus.disarmMenuKey();
            else if (verb == "keyboard") menus.setEntry(Entry::Keyboard);
            else if (verb == "mouse") menus.setEntry(Entry::Mouse);
            else if (in >> arg) apply(verb, arg);
        }
    }
    std::vector<std::string> chain() const {
        std::vector<std::string> out;
        for (MenuView* v : menus.members())
            for (const auto& [name, view] : views_)
                if (view.get() == v) out.push_back(name);
        return out;
    }

    MenuController menus;
    std::vector<std::string> log;

private:
    void apply(const std::string& verb, const std::string& arg) {
        static const std::map<std::string, Exit> reasons{{"command", Exit::CommandRun},
                                                         {"cancelled", Exit::Cancelled},
                                                         {"focus", Exit::FocusLost},
                                                         {"other-app", Exit::OtherApplicationActivated},
                                                         {"destroyed", Exit::Destroyed}};
        if (verb == "end") menus.endMenuMode(reasons.at(arg));
        else if (verb == "note") menus.noteExitReason(reasons.at(arg));
        else if (verb == "wait") platform_.advance(std::stoi(arg));
        else if (verb == "delay-open") menus.startDelay(item(arg), true);
        else if (verb == "delay-close") menus.startDelay(item(arg), false);
        else if (verb == "cancel") menus.cancelDelay(item(arg));
        else if (verb == "destroy") views_.erase(arg);
        else if (verb == "enter") views_.at(arg)->enter();
        else if (verb == "pop") menus.pop(*views_.at(arg));
        else if (verb == "quit") views_.at(arg)->inMode = false;
        else FAIL() << "unknown step " << verb;
    }
    FakeItem& item(const std::string& name) { return name == "item" ? item_ : other_; }

    OffscreenIntegration& platform_;
    std::map<std::string, std::unique_ptr<FakeView>> views_;
    FakeItem item_{"item", log}, other_{"other", log};
};

std::string join(const std::vector<std::string>& v) {
    std::string out;
    for (const std::string& s : v) out += (out.empty() ? "" : ", ") + s;
    return out;
}

struct Case {
    const char* name;
    const char* steps;
    State state;
    const char* chain;   // head first
    Exit exit;           // why the last menu mode ended
    const char* calls;   // on the views and items, in order
};

const Case kCases[] = {
    {"nothing happened", "", State::Idle, "", Exit::None, ""},
    {"Alt alone arms the menu key", "arm", State::Armed, "", Exit::None, ""},
    {"a press disarms it", "arm disarm", State::Idle, "", Exit::None, ""},
    {"a toolbar in menu mode", "arm enter bar", State::ActiveInBar, "bar", Exit::None, ""},
    {"a submenu dropped from it", "enter bar enter sub", State::SubmenuOpen, "sub, bar", Exit::None, ""},
    {"a root popup menu", "enter popup", State::PopupOpen, "popup", Exit::None, ""},
    {"entering the head again changes nothing", "enter bar enter sub enter sub", State::SubmenuOpen, "sub, bar",
     Exit::None, ""},
    {"a window off the middle: its successor takes its predecessor", "enter bar enter sub enter sub2 pop sub",
     State::SubmenuOpen, "sub2, bar", Exit::None, ""},
    {"Esc on the submenu: back to the toolbar", "enter bar enter sub pop sub", State::ActiveInBar, "bar", Exit::None,
     ""},
    {"a head that left menu mode ends the chain", "enter bar enter sub quit bar pop sub", State::Idle, "",
     Exit::Cancelled, ""},
    {"cancelled: every window leaves, head first", "enter bar enter sub enter sub2 end cancelled", State::Idle, "",
     Exit::Cancelled, "sub2 leaves (ending), sub leaves (ending), bar leaves (ending)"},
    {"a command run closes the menus", "enter bar enter sub note command pop sub pop bar", State::Idle, "",
     Exit::CommandRun, ""},
    {"the focus went", "enter bar end focus", State::Idle, "", Exit::FocusLost, "bar leaves (ending)"},
    {"another application was activated", "enter bar enter sub end other-app", State::Idle, "",
     Exit::OtherApplicationActivated, "sub leaves (ending), bar leaves (ending)"},
    {"the head destroyed: the chain goes on", "enter bar enter sub destroy sub", State::ActiveInBar, "bar",
     Exit::None, ""},
    {"the last window destroyed", "enter bar destroy bar", State::Idle, "", Exit::Destroyed, ""},
    {"a noted reason wins over the destruction", "enter bar note command destroy bar", State::Idle, "",
     Exit::CommandRun, ""},
    {"ending with no chain does nothing", "end focus", State::Idle, "", Exit::None, ""},
    {"the delayed item waits its 400 ms", "enter bar enter sub delay-open item wait 399", State::SubmenuOpen,
     "sub, bar", Exit::None, ""},
    {"... then opens", "enter bar enter sub delay-open item wait 400", State::SubmenuOpen, "sub, bar",
     Exit::None, "item opens"},
    {"a new delay replaces the waiting one", "enter bar delay-open item wait 300 delay-close other wait 300",
     State::ActiveInBar, "bar", Exit::None, ""},
    {"... and runs its own 400 ms", "enter bar delay-open item wait 300 delay-close other wait 400",
     State::ActiveInBar, "bar", Exit::None, "other closes"},
    {"cancelling another item's delay leaves it", "enter bar delay-open item cancel other wait 400",
     State::ActiveInBar, "bar", Exit::None, "item opens"},
    {"cancelling its own stops it", "enter bar delay-open item cancel item wait 400", State::ActiveInBar, "bar",
     Exit::None, ""},
    {"the end of menu mode stops a waiting item", "enter bar delay-open item end cancelled wait 400",
     State::Idle, "", Exit::Cancelled, "bar leaves (ending)"},
};

class MenuControllerTest : public BarsTest {};

TEST_F(MenuControllerTest, EachInputInEachStateGivesTheNextStateAndTheCalls) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Driver d(platform());
        d.run(c.steps);
        EXPECT_EQ(d.menus.state(), c.state);
        EXPECT_EQ(join(d.chain()), c.chain);
        EXPECT_EQ(d.menus.exitReason(), c.exit);
        EXPECT_EQ(join(d.log), c.calls);
    }
}

TEST_F(MenuControllerTest, TheEntryLastsAsLongAsTheMenuMode) {
    Driver d(platform());
    d.run("keyboard enter bar enter sub");
    EXPECT_EQ(d.menus.entry(), Entry::Keyboard);
    d.run("pop sub");
    EXPECT_EQ(d.menus.entry(), Entry::Keyboard) << "the chain goes on";
    d.run("end cancelled");
    EXPECT_EQ(d.menus.entry(), Entry::None);
    d.run("mouse enter bar");
    EXPECT_EQ(d.menus.entry(), Entry::Mouse);
}

TEST_F(MenuControllerTest, TheReleaseOfATakenKeyBelongsToTheMenuOnce) {
    MenuController menus;
    EXPECT_FALSE(menus.releaseOfTakenKey(VK_DOWN));
    menus.keyTaken(VK_DOWN);
    EXPECT_FALSE(menus.releaseOfTakenKey(VK_UP)) << "another key's release";
    EXPECT_TRUE(menus.releaseOfTakenKey(VK_DOWN));
    EXPECT_FALSE(menus.releaseOfTakenKey(VK_DOWN)) << "only once";
}

TEST_F(MenuControllerTest, TwoControllersRunSideBySideWithoutTouchingEachOther) {
    Driver first(platform()), second(platform());
    first.run("keyboard enter bar enter sub delay-open item");
    second.run("arm");
    EXPECT_EQ(first.menus.state(), State::SubmenuOpen);
    EXPECT_EQ(second.menus.state(), State::Armed);
    EXPECT_EQ(second.menus.delayed(), nullptr);
    second.run("disarm enter popup delay-close other end focus wait 400");
    EXPECT_EQ(second.menus.exitReason(), Exit::FocusLost);
    EXPECT_EQ(join(second.log), "popup leaves (ending)");
    EXPECT_EQ(first.menus.state(), State::SubmenuOpen) << "the first chain stays";
    EXPECT_EQ(first.menus.entry(), Entry::Keyboard);
    EXPECT_EQ(join(first.log), "item opens") << "the first controller's delay ran its own course";
    EXPECT_EQ(first.menus.exitReason(), Exit::None);
}

}  // namespace
}  // namespace lindora::test
