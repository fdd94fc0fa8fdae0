#pragma once

#include <QString>

#include <functional>
#include <vector>

// What a window holds inside its frame: its controls, their texts and lists, and whatever was
// asked of them before they existed. While insides are deferred (the program's start-up sets
// it), a window made keeps its inside for its first showing or the first call that needs it;
// otherwise the inside is built at once, in the window's constructor, and every call runs at
// once, so a window made with deferral off behaves exactly as one without an inside.
//
// A call that changes the inside's controls from outside (an after-move listener, a binding to
// a data module, a helper that adds controls or connects to them) goes through `whenBuilt`:
// before the build only the latest call under each key is kept, and the calls kept run after
// the build in the order of their latest calls, so the window ends as if it had been built
// first and heard every call.
class WindowInside {
public:
    WindowInside() = default;
    WindowInside(const WindowInside&) = delete;
    WindowInside& operator=(const WindowInside&) = delete;
    ~WindowInside();

    // Deferral for the windows made from now on.
    static void setDeferring(bool on);
    static bool deferring();
    // Builds every inside still waiting, in the order the windows were made (tests and the
    // screenshots read hidden windows' controls).
    static void buildAll();

    // Set once, in the window's constructor: builds at once unless deferring. `finished`
    // runs after a build that was deferred, once the calls kept have run.
    void set(std::function<void()> build, std::function<void()> finished = {});
    bool built() const { return !m_build; }
    // Builds now if the inside waits, then runs the calls kept.
    void build();
    // Runs `apply` at once if built, else keeps it. An empty key keeps every such call (a
    // helper attached once, a listener whose effect depends on the calls before); a call under
    // a key kept before replaces it. Past a few hundred calls kept the inside is built.
    void whenBuilt(const QString& key, std::function<void()> apply);

private:
    std::function<void()> m_build;
    std::function<void()> m_finished;
    std::vector<std::pair<QString, std::function<void()>>> m_kept;
};
