// Every way menu mode ends on the main window's toolbar leaves nothing behind: the chain is
// empty, no bar window keeps the capture, no sub item waits on its timer, no hint shows, no
// menu window is shown, the focus is where it was before the menu opened, and the controller
// names the reason.
#include <gtest/gtest.h>

#include <functional>

#include "bars/MainToolbarWindowTest.h"
#include "bars/controls/BarControl.h"
#include "bars/controls/BarControls.h"
#include "bars/controls/BarHint.h"
#include "bars/controls/BarSubItemControl.h"
#include "bars/controls/CustomBarControl.h"
#include "bars/controls/ItemControl.h"
#include "bars/controls/SubMenuWindow.h"
#include "bars/model/BarItemLinks.h"
#include "bars/model/MenuController.h"
#include "base/FormDescription.h"
#include "ui/WindowSystem.h"

namespace lindora::test {
namespace {

using Exit = MenuController::ExitReason;

class MenuExitTest : public MainToolbarWindowTest {
protected:
    void SetUp() override {
        MainToolbarWindowTest::SetUp();
        // A focused child of the form, as the page is in the program.
        page_ = std::make_unique<Window>();
        CreateParams cp;
        cp.parent = &form();
        cp.style = WS_CHILD | WS_VISIBLE;
        cp.bounds = Rect(0, 40, 600, 200);
        page_->create(cp);
        windowSystem().setFocus(page_.get());
    }
    void TearDown() override {
        page_.reset();
        MainToolbarWindowTest::TearDown();
    }

    MenuController& menus() { return BarFramework::menuController(); }
    BarSubItemControl& help() {
        for (BarItemLink* l : toolbar().itemLinks().visibleLinks())
            if (auto* c = dynamic_cast<BarSubItemControl*>(l->control())) return *c;
        throw std::logic_error("no Help");
    }
    Point onScreen(const ItemControl& c, CustomBarControl& bar) {
        const Rect r = c.itemRect();
        return bar.barWindow()->clientToScreen(Point(r.left + 5, r.top + 5));
    }
    // Help opened by a click, the pointer resting on Home Page (its hint on the way).
    void openHelp() {
        platform().input().click(onScreen(help(), toolbar()));
        windowSystem().processMessages();
        ASSERT_TRUE(help().isOpen());
        ASSERT_EQ(menus().state(), MenuController::State::SubmenuOpen);
        ASSERT_EQ(menus().entry(), MenuController::Entry::Mouse);
        auto* menu = dynamic_cast<CustomBarControl*>(help().subMenu());
        auto* home = dynamic_cast<ItemControl*>(menu->itemLinks().visibleLinks()[0]->control());
        platform().input().mouseMove(onScreen(*home, *menu));
        windowSystem().processMessages();
    }
    void expectNothingLeft(Exit reason) {
        windowSystem().processMessages();
        EXPECT_FALSE(menus().active());
        EXPECT_EQ(menus().state(), MenuController::State::Idle);
        EXPECT_EQ(menus().exitReason(), reason);
        EXPECT_EQ(menus().entry(), MenuController::Entry::None);
        EXPECT_EQ(menus().delayed(), nullptr);
        EXPECT_EQ(dynamic_cast<CustomBarControl*>(windowSystem().capture()), nullptr);
        for (MenuView* view : menus().liveViews())
            if (auto* menu = dynamic_cast<SubMenuWindow*>(view))
                EXPECT_FALSE(menu->barWindow() && menu->barWindow()->isWindowVisible()) << "a menu still shows";
        EXPECT_FALSE(BarHintController::instance()->window().showing());
        EXPECT_FALSE(toolbar().active());
    }

    std::unique_ptr<Window> page_;
};

TEST_F(MenuExitTest, ACommandRunClosesEverything) {
    openHelp();
    auto* menu = dynamic_cast<CustomBarControl*>(help().subMenu());
    auto* about = dynamic_cast<ItemControl*>(menu->itemLinks().visibleLinks()[1]->control());
    platform().input().click(onScreen(*about, *menu));
    expectNothingLeft(Exit::CommandRun);
    EXPECT_EQ(form().log.back(), "btnAboutClick btnAbout");
    EXPECT_EQ(windowSystem().focus(), page_.get());
}

TEST_F(MenuExitTest, EscapeTwiceCancels) {
    openHelp();
    platform().input().key(VK_ESCAPE);
    windowSystem().processMessages();
    EXPECT_EQ(menus().state(), MenuController::State::ActiveInBar) << "the first Esc closes the submenu";
    platform().input().key(VK_ESCAPE);
    expectNothingLeft(Exit::Cancelled);
    EXPECT_EQ(windowSystem().focus(), page_.get());
}

TEST_F(MenuExitTest, AClickOnThePageCancels) {
    openHelp();
    platform().input().click(page_->clientToScreen(Point(300, 100)));
    expectNothingLeft(Exit::Cancelled);
    EXPECT_EQ(windowSystem().focus(), page_.get());
}

TEST_F(MenuExitTest, F10ThenAnotherWindowOfTheProgramActivatedEndsItAsFocusLost) {
    platform().input().key(VK_F10);
    windowSystem().processMessages();
    ASSERT_EQ(menus().state(), MenuController::State::ActiveInBar);
    EXPECT_EQ(menus().entry(), MenuController::Entry::Keyboard);
    for (unsigned vk : {VK_RIGHT, VK_RIGHT, VK_DOWN}) platform().input().key(vk);
    windowSystem().processMessages();
    ASSERT_EQ(menus().state(), MenuController::State::SubmenuOpen) << "Help opened from the keyboard";
    // A second window of the program (a dialog) takes the activation.
    Window dialog;
    CreateParams cp;
    cp.style = WS_VISIBLE;
    cp.bounds = Rect(700, 100, 900, 300);
    dialog.create(cp);
    windowSystem().setActiveWindow(&dialog);
    expectNothingLeft(Exit::FocusLost);
}

TEST_F(MenuExitTest, AnotherApplicationActivatedEndsIt) {
    openHelp();
    platform().notify(SystemChange::AppDeactivated);
    expectNothingLeft(Exit::OtherApplicationActivated);
}

TEST_F(MenuExitTest, TheToolbarDestroyedEndsIt) {
    openHelp();
    delete m().bars().items(0);
    windowSystem().processMessages();
    EXPECT_FALSE(menus().active());
    EXPECT_EQ(menus().exitReason(), Exit::Destroyed);
    EXPECT_EQ(menus().delayed(), nullptr);
    EXPECT_EQ(windowSystem().capture(), nullptr);
}

}  // namespace
}  // namespace lindora::test
