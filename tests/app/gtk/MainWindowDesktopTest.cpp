// The main window's placement on a real desktop: under a window manager in Xvfb, the stored
// place and size come back exactly, start after start, with the desktop's frame around them;
// maximised comes back maximised; minimised by the desktop it stays there, the desktop
// brings it back, and closed minimised the state is stored as minimised.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

#include "GtkTestDisplay.h"
#include "app/FrmMain.h"
#include "app/LindoraRun.h"
#include "app/TempRegistryFolder.h"
#include "app/WebBrowser.h"
#include "bars/model/Bar.h"
#include "bars/model/BarManager.h"
#include "bars/model/DockControl.h"
#include "base/Utf8.h"
#include "platform_gtk/GtkBrowserEngine.h"
#include "platform_gtk/GtkSurface.h"
#include "store/Registry.h"
#include "store/RegistryRoots.h"
#include "ui/Application.h"
#include "ui/WindowSystem.h"

namespace lindora {
namespace {

using test::GtkTestDisplay;
using test::TestWindowManager;

unsigned long xWindowOf(GtkWidget* widget);  // below, away from Xlib's macros

bool runUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(60)) {
    return GtkTestDisplay::pumpUntil(
        [&] {
            WindowSystem::instance().processMessages();
            return done();
        },
        limit);
}

GtkWidget* nativeOf(const Window& w) { return GtkSurface::from(w.surface())->window(); }

bool mapped(const Window& w) { return w.surface() && gtk_widget_get_mapped(nativeOf(w)); }

GdkWindowState nativeState(const Window& w) {
    GdkWindow* g = gtk_widget_get_window(nativeOf(w));
    return g ? gdk_window_get_state(g) : GdkWindowState(0);
}

// The native window's outer rectangle, the desktop's frame included.
Rect nativeOuterBounds(const Window& w) {
    GdkRectangle r{};
    gdk_window_get_frame_extents(gtk_widget_get_window(nativeOf(w)), &r);
    return Rect::fromSize(r.x, r.y, r.width, r.height);
}

std::string text(const Rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// The main window's stored "State", as the next start reads it.
int storedState() {
    RegistryRoots::reset();
    Registry r;
    if (!r.OpenKeyReadOnly("\\Software\\Quintvel\\Lindora\\1.0\\frmMain")) return -1;
    const int state = r.ReadInteger("State");
    RegistryRoots::reset();
    return state;
}

// The desktop's own tool, as a task bar would ask the window manager.
bool desktopTool(const std::string& command, const Window& w, const std::string& arguments = "") {
    const std::string line =
        "xdotool " + command + " " + std::to_string(xWindowOf(nativeOf(w))) + arguments + " >/dev/null 2>&1";
    return std::system(line.c_str()) == 0;
}

// Where the page's view lies on the screen, as GTK has placed it in the window.
Rect viewOnScreen(FrmMain& form) {
    auto* engine = dynamic_cast<GtkBrowserEngine*>(form.wbMain->engine());
    if (!engine) return {};
    GtkWidget* view = GTK_WIDGET(engine->view());
    GtkWidget* top = gtk_widget_get_toplevel(view);
    int x = 0, y = 0, ox = 0, oy = 0;
    if (!gtk_widget_get_mapped(view) || !gtk_widget_translate_coordinates(view, top, 0, 0, &x, &y)) return {};
    gdk_window_get_origin(gtk_widget_get_window(top), &ox, &oy);
    return Rect::fromSize(ox + x, oy + y, gtk_widget_get_allocated_width(view), gtk_widget_get_allocated_height(view));
}

class MainWindowDesktopTest : public testing::Test {
protected:
    void SetUp() override {
        LINDORA_REQUIRE_GTK_DISPLAY();
        manager_ = std::make_unique<TestWindowManager>();
        LINDORA_REQUIRE_WINDOW_MANAGER(*manager_);
        registerLindoraPlatforms();
        PlatformIntegration::install(GtkIntegration::create());
    }
    void TearDown() override {
        PlatformIntegration::install(nullptr);
        manager_.reset();
    }

    // One start of the program's main window: `during` runs once it is on the screen, then
    // the window is closed, which stores its placement.
    // With `untilMinimized` the start waits for the program to minimise itself rather than for
    // the window to show.
    // `created` runs right after the form has been created, before any native event.
    void start(const std::function<void(Application&, FrmMain&)>& during, bool untilMinimized = false,
               const std::function<void(FrmMain&)>& created = {}) {
        Application app;
        app.initialize();
        app.setTitle("Lindora");
        FrmMain* form = FrmMain::create(app, LINDORA_EXECUTABLE);
        ASSERT_NE(form, nullptr);
        if (created) created(*form);
        ASSERT_TRUE(runUntil([&] {
            return form->surface() && (untilMinimized ? app.isMinimized() : mapped(*form) || app.isMinimized());
        })) << "the window neither showed nor was minimised";
        GtkTestDisplay::settle();
        WindowSystem::instance().processMessages();
        during(app, *form);
        form->close();
        // Closing the main window ends the application: its loop takes the quit message.
        GtkTestDisplay::pumpUntil(
            [&] {
                app.processMessages();
                return app.terminated();
            },
            std::chrono::seconds(10));
    }

    test::TempRegistryFolder store_;
    std::unique_ptr<TestWindowManager> manager_;
};

TEST_F(MainWindowDesktopTest, AStoredPlacementComesBackExactlyStartAfterStart) {
    const Rect placed = Rect::fromSize(211, 143, 700, 500);
    start([&](Application&, FrmMain& form) {
        // The desktop frames the window: its frame is the window's frame.
        const Rect frame = GtkSurface::from(form.surface())->desktopFrame().value_or(Rect());
        EXPECT_GT(frame.top, 0);
        EXPECT_EQ(form.clientRectInWindow().top, frame.top);
        form.setBounds(placed);
        EXPECT_TRUE(runUntil([&] { return nativeOuterBounds(form) == placed; })) << text(nativeOuterBounds(form));
        // Inside the desktop's frame, the top dock is painted across the whole client width: the
        // window's drawing area covers all of it.
        const Rect client = form.clientToScreen(form.clientRect());
        const auto unpainted = [&] {
            return GtkTestDisplay::unpaintedPixelsInRow(client.top + 1, client.left, client.right);
        };
        EXPECT_TRUE(runUntil([&] { return unpainted() == 0; }, std::chrono::seconds(10)))
            << unpainted() << " unpainted pixels along the top dock";
    });
    for (int run = 1; run <= 5; ++run) {
        start([&](Application&, FrmMain& form) {
            EXPECT_TRUE(runUntil([&] { return nativeOuterBounds(form) == placed; }, std::chrono::seconds(10)))
                << "start " << run << ": the frame lies at " << text(nativeOuterBounds(form));
            EXPECT_EQ(form.bounds(), placed) << "start " << run << ": " << text(form.bounds());
            EXPECT_EQ(form.showState(), ShowState::Normal);
        });
    }
}

// The page under the desktop's frame: its view covers exactly what the dock leaves of the client
// area, so its first row lies right under the dock and its last row and its scroll bar lie
// inside the window, at the default size and after the desktop has resized the window.
TEST_F(MainWindowDesktopTest, ThePageFillsTheClientAreaBelowTheDockAtEverySize) {
    // A page whose last rows are red and which scrolls, with a blue scroll bar 12 pixels wide
    // that always shows.
    const std::filesystem::path page =
        std::filesystem::temp_directory_path() / ("lindora-page-" + std::to_string(getpid()) + ".htm");
    std::ofstream(page) << "<!DOCTYPE html><html style='background:#eef2f6'><head><style>"
                           "::-webkit-scrollbar{width:12px;background:#0000ff}"
                           "::-webkit-scrollbar-thumb{background:#0000ff}</style></head>"
                           "<body style='margin:0;height:4000px'>"
                           "<div style='position:fixed;left:0;right:0;bottom:0;height:4px;background:#ff0000'>"
                           "</div></body></html>";
    start([&](Application&, FrmMain& form) {
        form.wbMain->navigate(utf8ToUtf16(page.string(), BadText::Replace));
        auto check = [&](const char* when) {
            const Rect client = form.clientToScreen(form.clientRect());
            const int dock = form.BarManager1->bars().dockControl(dsTop)->bounds().height();
            const Rect browser = form.wbMain->clientToScreen(form.wbMain->clientRect());
            EXPECT_EQ(browser, Rect(client.left, client.top + dock, client.right, client.bottom)) << when;
            EXPECT_TRUE(runUntil([&] { return viewOnScreen(form) == browser; }, std::chrono::seconds(20)))
                << when << ": the page's view lies at " << text(viewOnScreen(form)) << ", the browser at "
                << text(browser);
            // What a user sees: the page's background on its first row, the dock above it, the
            // red rows at the bottom of the window's client area.
            const int middle = (browser.left + browser.right) / 2;
            EXPECT_TRUE(runUntil(
                [&] {
                    return GtkTestDisplay::screenPixel(middle, browser.top) == 0xEEF2F6u &&
                           GtkTestDisplay::screenPixel(middle, browser.bottom - 1) == 0xFF0000u;
                },
                std::chrono::seconds(20)))
                << when << ": first row " << std::hex << GtkTestDisplay::screenPixel(middle, browser.top)
                << ", last row " << GtkTestDisplay::screenPixel(middle, browser.bottom - 1);
            EXPECT_NE(GtkTestDisplay::screenPixel(middle, browser.top - 1), 0xEEF2F6u) << when;
            // The vertical scroll bar is the client area's last 12 columns, all of it.
            const int row = (browser.top + browser.bottom) / 2;
            const auto column = [&](int x) { return GtkTestDisplay::screenPixel(x, row); };
            EXPECT_TRUE(runUntil(
                [&] {
                    return column(browser.right - 1) == 0x0000FFu && column(browser.right - 12) == 0x0000FFu &&
                           column(browser.right - 13) == 0xEEF2F6u;
                },
                std::chrono::seconds(10)))
                << when << ": " << std::hex << column(browser.right - 13) << " " << column(browser.right - 12) << " "
                << column(browser.right - 1);
        };
        check("at the default size");

        // The desktop resizes the window, as its frame's border does.
        const Rect before = form.bounds();
        ASSERT_TRUE(desktopTool("windowsize", form, " 600 420"));
        ASSERT_TRUE(runUntil([&] { return form.bounds().size() != before.size() && viewOnScreen(form).width() <= 600; }))
            << text(form.bounds());
        GtkTestDisplay::settle();
        WindowSystem::instance().processMessages();
        check("after the desktop resized the window");
    });
    std::filesystem::remove(page);
}

TEST_F(MainWindowDesktopTest, MaximisedAtCloseComesBackMaximisedWithItsNormalPlace) {
    const Rect placed = Rect::fromSize(180, 120, 640, 480);
    start([&](Application&, FrmMain& form) {
        form.setBounds(placed);
        ASSERT_TRUE(runUntil([&] { return nativeOuterBounds(form) == placed; }));
        // Maximised by the desktop, as its button or a double click on its caption does.
        gtk_window_maximize(GTK_WINDOW(nativeOf(form)));
        ASSERT_TRUE(runUntil([&] { return form.showState() == ShowState::Maximized; }));
    });
    start([&](Application&, FrmMain& form) {
        EXPECT_EQ(form.showState(), ShowState::Maximized);
        EXPECT_TRUE(runUntil([&] { return (nativeState(form) & GDK_WINDOW_STATE_MAXIMIZED) != 0; }));
        EXPECT_EQ(form.normalBounds(), placed) << text(form.normalBounds());
        // Restored by the desktop, it takes its normal place.
        gtk_window_unmaximize(GTK_WINDOW(nativeOf(form)));
        EXPECT_TRUE(runUntil([&] { return form.showState() == ShowState::Normal; }));
        EXPECT_TRUE(runUntil([&] { return nativeOuterBounds(form) == placed && form.bounds() == placed; }))
            << text(nativeOuterBounds(form)) << " / " << text(form.bounds());
    });
}

TEST_F(MainWindowDesktopTest, MinimisedOnTheDesktopItStaysThereUntilTheDesktopRestoresIt) {
    const Rect placed = Rect::fromSize(160, 110, 660, 500);
    start([&](Application& app, FrmMain& form) {
        form.setBounds(placed);
        ASSERT_TRUE(runUntil([&] { return nativeOuterBounds(form) == placed; }));
        ASSERT_TRUE(desktopTool("windowminimize", form));
        // The desktop's minimise minimises the application, and the window stays on the
        // desktop, iconic: the task bar still lists it.
        ASSERT_TRUE(runUntil([&] { return app.isMinimized(); }));
        EXPECT_TRUE(runUntil([&] { return (nativeState(form) & GDK_WINDOW_STATE_ICONIFIED) != 0; }));
        EXPECT_TRUE(form.isVisibleStyle());

        // The task bar brings it back, application and all.
        ASSERT_TRUE(desktopTool("windowactivate", form));
        EXPECT_TRUE(runUntil([&] { return !app.isMinimized() && form.showState() == ShowState::Normal; }));
        EXPECT_TRUE(runUntil([&] { return mapped(form) && (nativeState(form) & GDK_WINDOW_STATE_ICONIFIED) == 0; }));
        EXPECT_TRUE(form.isWindowVisible());
        EXPECT_TRUE(runUntil([&] { return nativeOuterBounds(form) == placed && form.bounds() == placed; }))
            << text(nativeOuterBounds(form)) << " / " << text(form.bounds());

        // Minimised again and closed so, the next start is told to come up minimised.
        ASSERT_TRUE(desktopTool("windowminimize", form));
        ASSERT_TRUE(runUntil([&] { return app.isMinimized(); }));
    });
    EXPECT_EQ(storedState(), 1);
    // The next start minimises itself on the desktop (the start waits for that), and the task
    // bar brings it back at its stored place. Openbox sometimes gives a window back that was
    // minimised while it was still taking it on, so staying iconic is not asked here.
    start(
        [&](Application& app, FrmMain& form) {
            // Let the desktop finish taking the window on before the task bar acts.
            runUntil([&] { return (nativeState(form) & GDK_WINDOW_STATE_ICONIFIED) != 0 || !app.isMinimized(); },
                     std::chrono::seconds(10));
            GtkTestDisplay::settle();
            WindowSystem::instance().processMessages();
            if (app.isMinimized()) ASSERT_TRUE(desktopTool("windowactivate", form));
            EXPECT_TRUE(runUntil([&] { return !app.isMinimized() && form.showState() == ShowState::Normal; }));
            EXPECT_TRUE(runUntil([&] { return nativeOuterBounds(form) == placed && form.bounds() == placed; }))
                << text(nativeOuterBounds(form)) << " / " << text(form.bounds());
        },
        true);
}

TEST_F(MainWindowDesktopTest, StartedFromAStoredMinimisedStateTheWindowIsNeverShownNormal) {
    start([&](Application& app, FrmMain& form) {
        ASSERT_TRUE(desktopTool("windowminimize", form));
        ASSERT_TRUE(runUntil([&] { return app.isMinimized(); }));
    });
    ASSERT_EQ(storedState(), 1);
    // The desktop maps the window's own X window only to show it normal: a window taken on
    // iconic stays unmapped inside its frame until the task bar brings it back.
    int mappedNormal = 0;
    start(
        [&](Application& app, FrmMain& form) {
            EXPECT_TRUE(runUntil([&] { return (nativeState(form) & GDK_WINDOW_STATE_ICONIFIED) != 0; }));
            EXPECT_TRUE(app.isMinimized());
            // The desktop's answers to the first show have all come in.
            GtkTestDisplay::settle();
            EXPECT_EQ(mappedNormal, 0) << "the window was shown normal before it was minimised";
            EXPECT_TRUE(runUntil([&] { return (nativeState(form) & GDK_WINDOW_STATE_ICONIFIED) != 0; }));
            // The task bar brings it back.
            ASSERT_TRUE(desktopTool("windowactivate", form));
            EXPECT_TRUE(runUntil([&] { return !app.isMinimized() && mapped(form) && mappedNormal > 0; }));
        },
        true,
        [&](FrmMain& form) {
            g_signal_connect(nativeOf(form), "map-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer count) {
                                 ++*static_cast<int*>(count);
                                 return FALSE;
                             }),
                             &mappedNormal);
        });
}

}  // namespace
}  // namespace lindora

// Last: Xlib's macros must not meet the window layer's names.
#include <gdk/gdkx.h>

namespace lindora {
namespace {
unsigned long xWindowOf(GtkWidget* widget) {
    GdkWindow* w = gtk_widget_get_window(widget);
    return w ? GDK_WINDOW_XID(w) : 0;
}
}  // namespace
}  // namespace lindora
