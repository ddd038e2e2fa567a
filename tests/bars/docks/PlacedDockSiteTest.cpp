// Sites a form places itself, read from form descriptions with the real bar controls: they get
// their windows with the form's, take the bars that name them in either component order, and
// going away (window or component) leaves their bars hidden and nothing dangling.
#include <memory>
#include <string>

#include "bars/BarsTestSupport.h"
#include "bars/controls/BarControls.h"
#include "bars/docks/BarDockControl.h"
#include "bars/model/Bar.h"
#include "bars/model/BarWindows.h"
#include "base/FormDescription.h"
#include "ui/WindowSystem.h"

namespace lindora::test {
namespace {

const char* const kManager = R"(  object BarManager1: BarManager
    Bars = <
      item
        Caption = 'Tools'
        DockControl = dockBottom
        ItemLinks = <
          item
            Item = btnOne
            Visible = True
          end>
        Visible = True
      end>
    object btnOne: BarButton
      Caption = 'One'
      Category = 0
      Visible = ivAlways
    end
  end
)";

const char* const kSite = R"(  object dockBottom: BarDockControl
    Align = dalBottom
    BarManager = BarManager1
  end
)";

// The description with the site listed before or after the manager.
std::string description(bool siteFirst) {
    return std::string("object Form1: TestForm\n") + (siteFirst ? kSite : kManager) + (siteFirst ? kManager : kSite) +
           "end\n";
}

class PlacedDockSiteTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        OffscreenIntegration::install();
        BarFramework::startUp();
        BarControls::install();
        form = std::make_unique<TestForm>();
        readFormDescription(description(GetParam()), *form);
        site = dynamic_cast<BarDockControl*>(form->findComponent("dockBottom"));
        manager = dynamic_cast<BarManager*>(form->findComponent("BarManager1"));
        ASSERT_NE(site, nullptr);
        ASSERT_NE(manager, nullptr);
        bar = manager->bars().items(0);
    }
    void TearDown() override {
        form.reset();
        BarControlsIntegration::install(nullptr);
        BarFramework::shutDown();
        PlatformIntegration::install(nullptr);
    }
    void show() {
        form->createWindow(Rect(Point(100, 100), Size(640, 480)));
        windowSystem().processMessages();
    }
    // Shown with the bar docked in the site, whether or not loading gave the site its window.
    void showDocked() {
        show();
        site->placeIn(form.get());
        bar->setDockControl(site);
        bar->setVisible(false);
        bar->setVisible(true);
        expectDockedInSite();
    }
    // The bar's window is a child window of the site, which is as thick as the bar.
    void expectDockedInSite() {
        ASSERT_TRUE(site->handleAllocated());
        ASSERT_NE(bar->control(), nullptr);
        EXPECT_EQ(bar->control()->dockControl(), site);
        auto* window = dynamic_cast<Window*>(bar->control());
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->handleAllocated());
        EXPECT_EQ(window->parent(), site);
        EXPECT_EQ(site->rowCount(), 1);
        const Rect client = form->clientRect();
        EXPECT_GT(site->bounds().height(), 0);
        EXPECT_EQ(site->bounds().bottom, client.bottom) << "along the form's bottom edge";
        EXPECT_EQ(site->bounds().height(), window->bounds().height());
    }

    std::unique_ptr<TestForm> form;
    BarDockControl* site = nullptr;
    BarManager* manager = nullptr;
    Bar* bar = nullptr;
};

TEST_P(PlacedDockSiteTest, ALoadedSiteGetsItsWindowWithTheFormsAndTakesTheBarThatNamesIt) {
    EXPECT_EQ(bar->dockControl(), site) << "the reference survives either component order";
    EXPECT_EQ(bar->effectiveDockControl(), site);
    EXPECT_EQ(manager->dockControls(), (std::vector<DockControl*>{site}));
    show();
    expectDockedInSite();
    EXPECT_EQ(manager->bars().dockControl(dsTop)->thickness(), 0) << "nothing went to the top site";
}

TEST_P(PlacedDockSiteTest, FreeingTheFormWithABarDockedInItsSiteFreesEverything) {
    showDocked();
    form.reset();  // components go last first: the site before the manager or after it
    EXPECT_TRUE(windowSystem().topLevels().empty());
}

TEST_P(PlacedDockSiteTest, AFreedSiteLeavesItsBarHiddenAndFreeOfIt) {
    showDocked();
    delete site;
    EXPECT_FALSE(bar->visible());
    EXPECT_EQ(bar->control(), nullptr);
    EXPECT_EQ(bar->dockControl(), nullptr);
    EXPECT_EQ(bar->dockedDockControl(), nullptr);
    EXPECT_TRUE(manager->dockControls().empty());
    bar->setVisible(false);
    // Shown again, it docks where its docking style says: the top site.
    bar->setVisible(true);
    ASSERT_NE(bar->control(), nullptr);
    EXPECT_EQ(bar->control()->dockControl(), manager->bars().dockControl(dsTop));
    EXPECT_GT(manager->bars().dockControl(dsTop)->thickness(), 0);
}

TEST_P(PlacedDockSiteTest, ASiteWhoseWindowGoesHidesItsBarsAndShowsThemAgainWithItsNextWindow) {
    showDocked();
    std::vector<std::string> changes;
    manager->OnBarVisibleChange.bind(
        [&](BarManager*, Bar* b) { changes.push_back(b->caption() + (b->visible() ? " shown" : " hidden")); });
    site->destroy();
    EXPECT_FALSE(bar->visible());
    EXPECT_EQ(bar->control(), nullptr);
    EXPECT_EQ(bar->dockControl(), site) << "still its site";
    EXPECT_EQ(bar->dockedDockControl(), site);
    site->attachToForm(form.get());
    EXPECT_TRUE(bar->visible());
    expectDockedInSite();
    EXPECT_EQ(changes, (std::vector<std::string>{"Tools hidden", "Tools shown"}));
    manager->OnBarVisibleChange.clear();

    // Freed while its window is away, the site leaves nothing in its bar or the manager.
    site->destroy();
    delete site;
    EXPECT_FALSE(bar->visible());
    EXPECT_EQ(bar->dockControl(), nullptr);
    EXPECT_EQ(bar->dockedDockControl(), nullptr);
    bar->setVisible(true);
    ASSERT_NE(bar->control(), nullptr);
    EXPECT_EQ(bar->control()->dockControl(), manager->bars().dockControl(dsTop));
}

INSTANTIATE_TEST_SUITE_P(SiteOrder, PlacedDockSiteTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("SiteFirst") : std::string("ManagerFirst");
                         });

}  // namespace
}  // namespace lindora::test
