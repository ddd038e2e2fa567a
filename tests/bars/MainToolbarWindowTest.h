#pragma once
// The main window's toolbar in a real toolbar window: the bar controls installed, a form shown
// at (100, 100), 600 x 300, and the main toolbar's description read into it.
#include <stdexcept>
#include <string>

#include "bars/BarsTestSupport.h"
#include "bars/MainToolbarFixture.h"
#include "bars/controls/BarControl.h"
#include "bars/controls/BarControls.h"
#include "bars/controls/ItemControl.h"
#include "bars/model/BarItemLinks.h"
#include "base/FormDescription.h"
#include "gfx/PersistentGraphics.h"
#include "ui/WindowSystem.h"

namespace lindora::test {

class MainToolbarWindowTest : public BarsTest {
protected:
    void SetUp() override {
        BarsTest::SetUp();
        BarControls::install();
        form().createWindow(Rect(Point(100, 100), Size(600, 300)));
        readFormDescription(MainToolbarDescription, form());
        windowSystem().processMessages();
    }
    void TearDown() override {
        BarsTest::TearDown();
        BarControlsIntegration::install(nullptr);
    }

    BarManager& m() { return *dynamic_cast<BarManager*>(form().findComponent("BarManager1")); }
    BarItem* item(const char* name) { return dynamic_cast<BarItem*>(form().findComponent(name)); }
    BarControl& toolbar() { return dynamic_cast<BarControl&>(*m().bars().items(0)->control()); }
    ItemControl& control(const char* name) {
        for (BarItemLink* l : toolbar().itemLinks().visibleLinks())
            if (l->item() == item(name)) return dynamic_cast<ItemControl&>(*l->control());
        throw std::logic_error(std::string("no control for ") + name);
    }
    // imgMenu's glyphs as the program has them: About, Exit, Help, Login.
    void addMenuGlyphs() {
        auto* images = dynamic_cast<ImageListComponent*>(form().findComponent("imgMenu"));
        if (!images) throw std::logic_error("no imgMenu");
        for (const char* name : {"about", "exit", "help", "login"})
            images->images().addPNG(std::string(LINDORA_SOURCE_DIR) + "/src/app/glyphs/" + name + ".png");
    }
};

}  // namespace lindora::test
