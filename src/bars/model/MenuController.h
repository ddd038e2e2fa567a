#pragma once
// Menu mode's one owner on the user-interface thread. It keeps every live bar window (handlers
// check it after calling out, since an item's handler may free the window that ran it), the
// chain of windows in menu mode from the most recently activated one (the head, which gets the
// keyboard) back through each one's predecessor, each manager's toolbar in menu mode, the one
// sub item waiting for its delayed open or close, the armed menu key (Alt pressed alone) and the
// key whose release belongs to the menu, how menu mode was entered, and why it last ended.
//
// States: Idle (no chain, no armed key); Armed (Alt is down alone: its release enters the main
// menu); ActiveInBar (the head is a toolbar); SubmenuOpen (the head is a submenu dropped from an
// item); PopupOpen (the head is a root popup menu); Ending (the chain is being taken down).
//
// The controller knows the windows only as MenuView: toolbars, submenus and popup menus
// implement it. The framework keeps one for the thread (BarFramework::menuController()); the
// controller itself holds no static state, so two can run side by side.
#include <utility>
#include <vector>

namespace lindora {

class BarManager;
class Window;

// A bar window as menu mode sees it.
class MenuView {
public:
    enum class Kind { Toolbar, Submenu, Popup };
    // A toolbar, a submenu dropped from an item, or a root popup menu.
    virtual Kind menuKind() const = 0;
    // The window is in menu mode.
    virtual bool inMenuMode() const = 0;
    // Leaves menu mode: the window and the submenus it opened close up.
    virtual void leaveMenuMode() = 0;
    // The window is this view's, or a child of it.
    virtual bool showsWindow(const Window* window) const = 0;

protected:
    virtual ~MenuView() = default;
};

// An item waiting for its delayed open or close (a sub item in a submenu).
class DelayedMenuItem {
public:
    // The delay ran out: open (or close) now.
    virtual void delayDue(bool opening) = 0;

protected:
    virtual ~DelayedMenuItem() = default;
};

class MenuController {
public:
    enum class State { Idle, Armed, ActiveInBar, SubmenuOpen, PopupOpen, Ending };
    enum class ExitReason { None, CommandRun, Cancelled, FocusLost, OtherApplicationActivated, Destroyed };
    enum class Entry { None, Mouse, Keyboard };
    // The delayed open or close of a sub item's submenu.
    static constexpr int DelayMs = 400;

    MenuController() = default;
    ~MenuController();
    MenuController(const MenuController&) = delete;
    MenuController& operator=(const MenuController&) = delete;

    State state() const;
    // Why menu mode ended the last time (None before it ever did).
    ExitReason exitReason() const { return exitReason_; }
    // How the running menu mode was entered (None when it is not running or nobody said).
    Entry entry() const { return entry_; }
    // The next chain that starts was entered this way.
    void setEntry(Entry entry) { entry_ = entry; }

    // ---- live bar windows
    void registerView(MenuView& view);
    // A window going away leaves the chain; when it was the last one, menu mode ended because
    // it was destroyed (unless a reason was noted).
    void unregisterView(MenuView& view);
    bool isAlive(const MenuView* view) const;
    const std::vector<MenuView*>& liveViews() const { return live_; }

    // ---- the chain
    MenuView* head() const { return chain_.empty() ? nullptr : chain_.back(); }
    bool active() const { return !chain_.empty(); }
    // Makes the view the head; the one before it is its predecessor.
    void push(MenuView& view);
    // Takes the view off the chain (its successor takes over its predecessor); when the new
    // head is no longer in menu mode, the chain ends.
    void pop(MenuView& view);
    // The view activated before this one, or none.
    MenuView* predecessorOf(const MenuView& view) const;
    // The chain from the head back, head first.
    std::vector<MenuView*> members() const;
    // The window belongs to the chain: one of its windows or a child of one.
    bool contains(const Window* window) const;
    // Ends menu mode along the whole chain, head first, for the reason given.
    void endMenuMode(ExitReason reason);
    // The reason for the next end of the chain that comes about by itself (a command that
    // closes the menus, Esc on the last window).
    void noteExitReason(ExitReason reason) { notedReason_ = reason; }

    // ---- the toolbar of a manager in menu mode
    MenuView* activeMenuBar(const BarManager* manager) const;
    void setActiveMenuBar(const BarManager* manager, MenuView* bar);

    // ---- the delayed sub item (one at a time, on a 400 ms timer)
    DelayedMenuItem* delayed() const { return delayed_; }
    bool delayedOpening() const { return delayedOpening_; }
    void startDelay(DelayedMenuItem& item, bool opening);
    // Stops the delay when it is this item's.
    void cancelDelay(const DelayedMenuItem& item);
    // The timer fired: the waiting item opens or closes now.
    void delayElapsed();

    // ---- the menu key
    bool menuKeyArmed() const { return menuKeyArmed_; }
    void armMenuKey() { menuKeyArmed_ = true; }
    void disarmMenuKey() { menuKeyArmed_ = false; }
    // The menu took the key's press: its release is the menu's too.
    void keyTaken(unsigned vk) {
        takenKey_ = vk;
        takenKeyDown_ = true;
    }
    // True when this release belongs to a key the menu took (and forgets it).
    bool releaseOfTakenKey(unsigned vk);

private:
    void chainEnded();
    void killDelayTimer();

    std::vector<MenuView*> live_;
    std::vector<MenuView*> chain_;  // oldest first; the head is last
    std::vector<std::pair<const BarManager*, MenuView*>> menuBars_;
    bool ending_ = false;
    Entry entry_ = Entry::None;
    ExitReason exitReason_ = ExitReason::None;
    ExitReason notedReason_ = ExitReason::None;
    DelayedMenuItem* delayed_ = nullptr;
    bool delayedOpening_ = false;
    unsigned delayTimer_ = 0;
    bool menuKeyArmed_ = false;
    unsigned takenKey_ = 0;
    bool takenKeyDown_ = false;
};

}  // namespace lindora
