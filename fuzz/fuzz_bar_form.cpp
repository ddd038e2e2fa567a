// Reads a form description into a form with a bar manager on the offscreen backend, shows the
// form, presses each bar, enters the menu with F10, moves with an arrow, leaves with Esc, and
// frees the form. Any input must either load and survive all of that, or fail with EReadError
// and leave nothing behind: no component of the description and no window on the screen.
//
// The mutator works mostly on the description's structure (values swapped for others of their
// kind, property lines copied or dropped, object blocks moved, for instance a placed dock site
// before or after the manager), so that most inputs still load and the fuzzer gets to the
// windows; a byte-level mutation now and then keeps the reader's error paths covered.
//
// At exit (and at every power of two of runs) it prints how many runs loaded, showed the form,
// and took the input with at least one bar window to press; LINDORA_FUZZ_VERBOSE=1 prints
// each load error.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bars/controls/BarControls.h"
#include "bars/model/Bar.h"
#include "bars/model/BarFramework.h"
#include "bars/model/BarManager.h"
#include "bars/model/BarWindows.h"
#include "base/ClassBuilder.h"
#include "base/ClassRegistry.h"
#include "base/Exception.h"
#include "base/FormDescription.h"
#include "platform/offscreen/OffscreenIntegration.h"
#include "ui/Form.h"
#include "ui/Messages.h"
#include "ui/WindowSystem.h"

namespace {

using namespace lindora;

// The form the descriptions are read into, with the handlers the seeds name.
class TestForm : public Form {
    LINDORA_CLASS(TestForm)
public:
    using Form::Form;
    void FormCreate(Persistent*) {}
    void btnLoginClick(Persistent*) {}
    void btnOtherClick(Persistent*) {}
    void btnHomePageClick(Persistent*) {}
    void btnAboutClick(Persistent*) {}
    void btnExitClick(Persistent*) { close(); }
    void FailingClick(Persistent*) { throw Exception("The command failed"); }
};

const ClassInfo& TestForm::classInfo() {
    static const ClassInfo info = ClassBuilder<TestForm>("TestForm", Form::classInfo())
                                      .method("FormCreate", &TestForm::FormCreate)
                                      .method("btnLoginClick", &TestForm::btnLoginClick)
                                      .method("btnOtherClick", &TestForm::btnOtherClick)
                                      .method("btnHomePageClick", &TestForm::btnHomePageClick)
                                      .method("btnAboutClick", &TestForm::btnAboutClick)
                                      .method("btnExitClick", &TestForm::btnExitClick)
                                      .method("FailingClick", &TestForm::FailingClick);
    return info;
}

struct Counters {
    unsigned long runs = 0, loaded = 0, shown = 0, input = 0, loadErrors = 0;
};
Counters counters;

void printCounters() {
    std::fprintf(stderr, "bar_form: %lu runs, %lu loaded, %lu shown, %lu took input with a bar, %lu load errors\n",
                 counters.runs, counters.loaded, counters.shown, counters.input, counters.loadErrors);
}

OffscreenIntegration& platform() {
    static OffscreenIntegration* p = [] {
        OffscreenIntegration* backend = &OffscreenIntegration::install();
        BarFramework::startUp();
        BarControls::install();
        registerClass(TestForm::classInfo());
        std::atexit(printCounters);
        return backend;
    }();
    return *p;
}

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "bar_form: %s\n", what);
    std::abort();
}

void pump(OffscreenIntegration& p) {
    windowSystem().processMessages();
    p.advance(500);  // delayed submenus, hints and animations fall due
    windowSystem().processMessages();
}

// The screen rectangles of the manager's bar windows that are on the screen now.
std::vector<Rect> barRects(Form& form) {
    std::vector<Rect> out;
    for (Component* c : form.components()) {
        auto* manager = dynamic_cast<BarManager*>(c);
        if (!manager) continue;
        for (CollectionItem* ci : manager->bars().items()) {
            auto* window = dynamic_cast<Window*>(static_cast<Bar*>(ci)->control());
            if (window && window->handleAllocated() && window->isWindowVisible())
                out.push_back(window->clientToScreen(window->clientRect()));
        }
    }
    return out;
}

bool anyWindowOnScreen() {
    for (Window* w : windowSystem().topLevels())
        if (w->handleAllocated() && w->isWindowVisible()) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    OffscreenIntegration& p = platform();
    ++counters.runs;
    if ((counters.runs & (counters.runs - 1)) == 0 && counters.runs >= 1024) printCounters();
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        auto* form = new TestForm();
        try {
            form->loadFromDescription(text);
        } catch (const EReadError& e) {
            ++counters.loadErrors;
            // LINDORA_FUZZ_VERBOSE=1 shows why inputs do not load (to tune the mutator).
            static const bool verbose = std::getenv("LINDORA_FUZZ_VERBOSE") != nullptr;
            if (verbose) std::fprintf(stderr, "load error: %s\n", e.what());
            if (!form->components().empty()) fault("a failed load left components behind");
            if (anyWindowOnScreen()) fault("a failed load left a window on the screen");
            delete form;
            if (!windowSystem().topLevels().empty()) fault("a window outlived its form");
            return 0;
        }
        ++counters.loaded;
        form->show();
        pump(p);
        if (form->handleAllocated() && form->isWindowVisible()) ++counters.shown;
        // A press on each bar (the window list is taken again: a press may change it).
        const std::size_t bars = barRects(*form).size();
        for (std::size_t i = 0; i < bars; ++i) {
            const std::vector<Rect> rects = barRects(*form);
            if (i >= rects.size()) break;
            const Rect r = rects[i];
            p.input().click(Point(r.left + std::min(8, r.width() / 2), r.top + r.height() / 2));
            pump(p);
        }
        p.input().key(VK_F10);
        pump(p);
        p.input().key(VK_DOWN);
        pump(p);
        p.input().key(VK_ESCAPE);
        pump(p);
        p.input().key(VK_ESCAPE);
        pump(p);
        if (bars > 0) ++counters.input;
        delete form;
        windowSystem().processMessages();
    }
    if (!windowSystem().topLevels().empty()) fault("a window outlived its form");
    return 0;
}

// ---- structure-aware mutation

// libFuzzer's own mutation; absent (null) where the seeds are replayed without libFuzzer, which
// never calls the mutator.
extern "C" __attribute__((weak)) std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size,
                                                              std::size_t maxSize);

namespace {

// Values of the kinds the descriptions use, beside those found in the input itself.
const char* const kValues[] = {
    "True", "False", "0", "1", "-1", "2", "5", "22", "100", "-5", "2147483647", "-2147483648", "''", "'&File'",
    "'Main Toolbar'", "nil", "dsNone", "dsLeft", "dsTop", "dsRight", "dsBottom", "[]", "[dsTop]",
    "[dsLeft, dsTop, dsRight, dsBottom]", "dalNone", "dalTop", "dalBottom", "dalLeft", "dalRight", "ivNever",
    "ivInCustomizing", "ivAlways", "bsDefault", "bsChecked", "bsDropDown", "psStandard", "psCaption",
    "psCaptionGlyph", "bmsStandard", "bmsEnhanced", "bmsFlat", "bmsXP", "bmsOffice11", "bmsUseLookAndFeel",
    "iaLeft", "iaRight", "iaClient", "maNone", "maUnfold", "maFade", "bbsNone", "clRed", "clBtnFace", "<>"};

std::vector<std::string> splitLines(const std::string& s) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= s.size()) {
        std::size_t end = s.find('\n', start);
        if (end == std::string::npos) {
            if (start < s.size()) lines.push_back(s.substr(start));
            break;
        }
        lines.push_back(s.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + '\n';
    return out;
}

std::size_t indentOf(const std::string& l) { return l.find_first_not_of(' ') == std::string::npos ? l.size() : l.find_first_not_of(' '); }

std::string trimmed(const std::string& l) { return l.substr(indentOf(l)); }

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// A "Name = value" line whose value is on the line itself.
bool isSimpleProperty(const std::string& l) {
    const std::string t = trimmed(l);
    const std::size_t eq = t.find(" = ");
    if (eq == std::string::npos || eq == 0) return false;
    const std::string v = t.substr(eq + 3);
    return !v.empty() && v != "<" && v != "(" && v != "{" && v.back() != '>' && v.back() != '(';
}

// The object block that starts at line i: up to its matching "end" at the same indentation.
std::size_t blockEnd(const std::vector<std::string>& lines, std::size_t i) {
    const std::size_t indent = indentOf(lines[i]);
    for (std::size_t j = i + 1; j < lines.size(); ++j)
        if (indentOf(lines[j]) == indent && trimmed(lines[j]) == "end") return j;
    return std::string::npos;
}

// The kind of a value, so that a swapped value is mostly one the property can take.
enum class ValueKind { Number, Boolean, String, Name, Other };

ValueKind kindOf(const std::string& v) {
    if (v == "True" || v == "False") return ValueKind::Boolean;
    if (!v.empty() && (v[0] == '-' || v[0] == '$' || (v[0] >= '0' && v[0] <= '9'))) return ValueKind::Number;
    if (!v.empty() && v[0] == '\'') return ValueKind::String;
    if (!v.empty() && ((v[0] >= 'A' && v[0] <= 'Z') || (v[0] >= 'a' && v[0] <= 'z'))) return ValueKind::Name;
    return ValueKind::Other;
}

// The lower-case prefix of an enumeration value (dsTop: ds), empty for other names.
std::string prefixOf(const std::string& v) {
    std::size_t n = 0;
    while (n < v.size() && v[n] >= 'a' && v[n] <= 'z') ++n;
    return n > 0 && n < v.size() && v[n] >= 'A' && v[n] <= 'Z' ? v.substr(0, n) : std::string();
}

bool mutateStructure(std::vector<std::string>& lines, std::mt19937& rng) {
    if (lines.empty()) return false;
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    std::vector<std::size_t> props, objects;
    std::vector<std::string> values(std::begin(kValues), std::end(kValues));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string t = trimmed(lines[i]);
        if (isSimpleProperty(lines[i])) {
            props.push_back(i);
            values.push_back(t.substr(t.find(" = ") + 3));
        }
        if (startsWith(t, "object ") && i > 0) {
            objects.push_back(i);
            const std::size_t colon = t.find(':');
            if (colon != std::string::npos) values.push_back(t.substr(7, colon - 7));  // a component name
        }
    }
    // Mostly values of the same kind (and enumeration prefix); now and then any value.
    auto valueLike = [&](const std::string& old) {
        if (pick(8) == 0) return values[pick(values.size())];
        std::vector<const std::string*> same;
        for (const std::string& v : values)
            if (kindOf(v) == kindOf(old) && prefixOf(v) == prefixOf(old)) same.push_back(&v);
        return same.empty() ? values[pick(values.size())] : *same[pick(same.size())];
    };
    const std::size_t choice = pick(16);
    const std::size_t op = choice < 7 ? 0 : choice < 8 ? 1 : choice < 9 ? 2 : choice < 11 ? 3 : choice < 13 ? 4 : 5;
    switch (op) {
    case 0: {  // a value swapped for another
        if (props.empty()) return false;
        std::string& l = lines[props[pick(props.size())]];
        const std::size_t eq = l.find(" = ") + 3;
        l = l.substr(0, eq) + valueLike(l.substr(eq));
        return true;
    }
    case 1: {  // a property line dropped
        if (props.empty()) return false;
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(props[pick(props.size())]));
        return true;
    }
    case 2: {  // a property line copied to the head of an object block or collection item
        if (props.empty()) return false;
        const std::string t = trimmed(lines[props[pick(props.size())]]);
        std::vector<std::size_t> heads;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string h = trimmed(lines[i]);
            if (startsWith(h, "object ") || h == "item") heads.push_back(i);
        }
        if (heads.empty()) return false;
        const std::size_t at = heads[pick(heads.size())];
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at + 1), std::string(indentOf(lines[at]) + 2, ' ') + t);
        return true;
    }
    case 3: {  // an object block moved before a sibling block (component order)
        if (objects.size() < 2) return false;
        const std::size_t from = objects[pick(objects.size())];
        const std::size_t end = blockEnd(lines, from);
        if (end == std::string::npos) return false;
        std::vector<std::string> block(lines.begin() + static_cast<std::ptrdiff_t>(from),
                                       lines.begin() + static_cast<std::ptrdiff_t>(end + 1));
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.begin() + static_cast<std::ptrdiff_t>(end + 1));
        std::vector<std::size_t> targets;
        for (std::size_t i = 1; i < lines.size(); ++i)
            if (startsWith(trimmed(lines[i]), "object ") && indentOf(lines[i]) == indentOf(block[0])) targets.push_back(i);
        std::size_t to = targets.empty() ? lines.size() - 1 : targets[pick(targets.size())];
        if (!targets.empty() && pick(2) == 0) {
            const std::size_t e = blockEnd(lines, to);
            if (e != std::string::npos) to = e + 1;
        }
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(std::min(to, lines.size())), block.begin(), block.end());
        return true;
    }
    case 4: {  // an object block duplicated under a new name, or dropped
        if (objects.empty()) return false;
        const std::size_t from = objects[pick(objects.size())];
        const std::size_t end = blockEnd(lines, from);
        if (end == std::string::npos) return false;
        if (pick(2) == 0) {
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.begin() + static_cast<std::ptrdiff_t>(end + 1));
            return true;
        }
        std::vector<std::string> block(lines.begin() + static_cast<std::ptrdiff_t>(from),
                                       lines.begin() + static_cast<std::ptrdiff_t>(end + 1));
        std::string& head = block[0];
        const std::size_t colon = head.find(':');
        if (colon == std::string::npos) return false;
        head.insert(colon, "X" + std::to_string(pick(100)));
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(end + 1), block.begin(), block.end());
        return true;
    }
    default: {  // a collection item duplicated (a second bar, a second link)
        std::vector<std::size_t> items;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (trimmed(lines[i]) == "item") items.push_back(i);
        if (items.empty()) return false;
        const std::size_t from = items[pick(items.size())];
        const std::size_t indent = indentOf(lines[from]);
        std::size_t end = from + 1;
        while (end < lines.size() && !(indentOf(lines[end]) == indent && startsWith(trimmed(lines[end]), "end")))
            ++end;
        if (end >= lines.size()) return false;
        std::vector<std::string> block(lines.begin() + static_cast<std::ptrdiff_t>(from),
                                       lines.begin() + static_cast<std::ptrdiff_t>(end + 1));
        block.back() = std::string(indent, ' ') + "end";  // the copy goes before the original
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(from), block.begin(), block.end());
        return true;
    }
    }
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
    std::mt19937 rng(seed);
    // One in sixteen mutations works on the bytes, which reaches the reader's own errors.
    if (rng() % 16 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    std::vector<std::string> lines = splitLines(std::string(reinterpret_cast<const char*>(data), size));
    const int rounds = 1 + static_cast<int>(rng() % 3);
    bool changed = false;
    for (int i = 0; i < rounds; ++i) changed = mutateStructure(lines, rng) || changed;
    if (!changed) return LLVMFuzzerMutate(data, size, maxSize);
    const std::string out = joinLines(lines);
    if (out.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, out.data(), out.size());
    return out.size();
}
