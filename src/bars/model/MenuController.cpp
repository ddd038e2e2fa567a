#include "bars/model/MenuController.h"

#include <algorithm>

#include "ui/PlatformIntegration.h"
#include "ui/Window.h"
#include "ui/WindowSystem.h"

namespace lindora {

namespace {
// A chain longer than this is a cycle: no menu nests that deep.
constexpr int kChainLimit = 64;
}  // namespace

MenuController::~MenuController() { killDelayTimer(); }

MenuController::State MenuController::state() const {
    if (ending_) return State::Ending;
    if (const MenuView* h = head()) {
        switch (h->menuKind()) {
        case MenuView::Kind::Toolbar: return State::ActiveInBar;
        case MenuView::Kind::Submenu: return State::SubmenuOpen;
        case MenuView::Kind::Popup: return State::PopupOpen;
        }
    }
    return menuKeyArmed_ ? State::Armed : State::Idle;
}

// ---- live bar windows

void MenuController::registerView(MenuView& view) { live_.push_back(&view); }

void MenuController::unregisterView(MenuView& view) {
    std::erase(live_, &view);
    if (std::find(chain_.begin(), chain_.end(), &view) != chain_.end() && notedReason_ == ExitReason::None)
        notedReason_ = ExitReason::Destroyed;
    pop(view);
    // The reason was for this view's going: a chain that goes on keeps none.
    if (active() && notedReason_ == ExitReason::Destroyed) notedReason_ = ExitReason::None;
    std::erase_if(menuBars_, [&](const auto& entry) { return entry.second == &view; });
}

bool MenuController::isAlive(const MenuView* view) const {
    return view && std::find(live_.begin(), live_.end(), view) != live_.end();
}

// ---- the chain

void MenuController::push(MenuView& view) {
    if (head() == &view) return;
    std::erase(chain_, &view);
    chain_.push_back(&view);
}

void MenuController::pop(MenuView& view) {
    const bool wasActive = active();
    std::erase(chain_, &view);
    if (MenuView* h = head(); h && (!isAlive(h) || !h->inMenuMode())) chain_.clear();
    if (wasActive && !active()) chainEnded();
}

MenuView* MenuController::predecessorOf(const MenuView& view) const {
    const auto it = std::find(chain_.begin(), chain_.end(), &view);
    return it == chain_.end() || it == chain_.begin() ? nullptr : *(it - 1);
}

std::vector<MenuView*> MenuController::members() const { return {chain_.rbegin(), chain_.rend()}; }

bool MenuController::contains(const Window* window) const {
    if (!window) return false;
    for (const MenuView* v : chain_)
        if (v->showsWindow(window)) return true;
    return false;
}

void MenuController::endMenuMode(ExitReason reason) {
    if (!active()) return;
    notedReason_ = reason;
    const bool outer = !ending_;
    ending_ = true;
    // Each round ends at least the head's menu mode; a window that cannot leave must not loop.
    for (int guard = 0; guard < kChainLimit && active(); ++guard) {
        MenuView* h = head();
        h->leaveMenuMode();
        if (head() == h) pop(*h);
    }
    if (outer) ending_ = false;
}

void MenuController::chainEnded() {
    exitReason_ = notedReason_ == ExitReason::None ? ExitReason::Cancelled : notedReason_;
    notedReason_ = ExitReason::None;
    entry_ = Entry::None;
    // Nothing of menu mode outlives it: a sub item waiting to open or close waits no more.
    if (delayed_) {
        killDelayTimer();
        delayed_ = nullptr;
    }
}

// ---- the toolbar of a manager in menu mode

MenuView* MenuController::activeMenuBar(const BarManager* manager) const {
    for (const auto& [m, bar] : menuBars_)
        if (m == manager) return bar;
    return nullptr;
}

void MenuController::setActiveMenuBar(const BarManager* manager, MenuView* bar) {
    std::erase_if(menuBars_, [&](const auto& entry) { return entry.first == manager; });
    if (bar) menuBars_.emplace_back(manager, bar);
}

// ---- the delayed sub item

void MenuController::killDelayTimer() {
    if (delayTimer_ != 0 && PlatformIntegration::instance()) windowSystem().killTimer(nullptr, delayTimer_);
    delayTimer_ = 0;
}

void MenuController::startDelay(DelayedMenuItem& item, bool opening) {
    killDelayTimer();
    delayed_ = &item;
    delayedOpening_ = opening;
    if (PlatformIntegration::instance())
        delayTimer_ = windowSystem().setTimer(nullptr, 0, DelayMs, [this](unsigned) { delayElapsed(); });
}

void MenuController::cancelDelay(const DelayedMenuItem& item) {
    if (delayed_ != &item) return;
    killDelayTimer();
    delayed_ = nullptr;
}

void MenuController::delayElapsed() {
    killDelayTimer();  // one shot
    DelayedMenuItem* item = delayed_;
    const bool opening = delayedOpening_;
    delayed_ = nullptr;
    if (item) item->delayDue(opening);
}

// ---- the menu key

bool MenuController::releaseOfTakenKey(unsigned vk) {
    if (!takenKeyDown_ || vk != takenKey_) return false;
    takenKeyDown_ = false;
    return true;
}

}  // namespace lindora
