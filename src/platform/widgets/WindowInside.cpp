#include "platform/widgets/WindowInside.h"

#include <algorithm>
#include <utility>

namespace {
constexpr std::size_t keptAtMost = 256;
bool deferringInsides = false;
// The insides still waiting, in the order their windows were made.
std::vector<WindowInside*>& waiting()
{
    static std::vector<WindowInside*> list;
    return list;
}
}

WindowInside::~WindowInside() { std::erase(waiting(), this); }

void WindowInside::setDeferring(bool on) { deferringInsides = on; }

bool WindowInside::deferring() { return deferringInsides; }

void WindowInside::buildAll()
{
    // A build may make or build other windows: take them one at a time from the front.
    while (!waiting().empty())
        waiting().front()->build();
}

void WindowInside::set(std::function<void()> build, std::function<void()> finished)
{
    m_build = std::move(build);
    if (deferringInsides) {
        m_finished = std::move(finished);
        waiting().push_back(this);
    } else {
        this->build();
    }
}

void WindowInside::build()
{
    if (!m_build)
        return;
    std::erase(waiting(), this);
    // Cleared first: whatever the build or a kept call asks of the window runs at once.
    const std::function<void()> make = std::exchange(m_build, nullptr);
    make();
    const auto kept = std::exchange(m_kept, {});
    for (const auto& [key, apply] : kept)
        apply();
    if (const std::function<void()> finished = std::exchange(m_finished, nullptr))
        finished();
}

void WindowInside::whenBuilt(const QString& key, std::function<void()> apply)
{
    if (built()) {
        apply();
        return;
    }
    if (!key.isEmpty())
        std::erase_if(m_kept, [&](const auto& entry) { return entry.first == key; });
    m_kept.emplace_back(key, std::move(apply));
    // Calls kept one and all (an aya cursor walked through with the window unseen) are not
    // kept without end: past a few hundred the inside is built and hears them now.
    if (m_kept.size() > keptAtMost)
        build();
}
