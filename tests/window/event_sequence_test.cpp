// Seeded random sequences of real user input on the real window, each event followed by a
// comparison of every view with a model that knows only red, green, blue, the code field's
// text and the colour the dialog last returned. A failing sequence is cut down by halving to
// the shortest one that still fails, and printed with its seed.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "user_events.h"

namespace quorvel::window {
namespace {

// The index of the first event after which a view disagrees with the model, and how.
std::optional<std::pair<std::size_t, std::string>> RunFresh(const std::vector<Event>& events) {
    Form1Session session;
    if (!session.IsActive()) {
        return std::make_pair(std::size_t{0}, std::string("no active window"));
    }
    Model model;
    model.background = session.Background();
    for (std::size_t i = 0; i < events.size(); ++i) {
        std::string problem = Apply(session, events[i], model);
        const Views shown = session.Shown();
        if (problem.empty() && shown != model.Expected()) {
            std::ostringstream out;
            out << "shown    ";
            PrintTo(shown, &out);
            out << "\nexpected ";
            PrintTo(model.Expected(), &out);
            problem = out.str();
        }
        if (!problem.empty()) {
            return std::make_pair(i, problem);
        }
    }
    return std::nullopt;
}

// Drops ever smaller runs of events while the sequence still fails.
std::vector<Event> Shrink(std::vector<Event> events) {
    for (std::size_t chunk = events.size() / 2; chunk >= 1; chunk /= 2) {
        for (std::size_t start = 0; start + chunk <= events.size();) {
            std::vector<Event> shorter = events;
            shorter.erase(shorter.begin() + start, shorter.begin() + start + chunk);
            if (RunFresh(shorter)) {
                events = std::move(shorter);
            } else {
                start += chunk;
            }
        }
    }
    return events;
}

std::uint32_t BaseSeed() {
    bool ok = false;
    const std::uint32_t seed = qEnvironmentVariableIntValue("QUORVEL_SEED", &ok);
    return ok ? seed : 20261213;
}

int SequenceCount() {
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("QUORVEL_SEQUENCES", &ok);
    return ok ? count : 100;
}

TEST(EventSequenceTest, EveryViewFollowsTheUserThroughAnySequence) {
    constexpr int kEventsPerSequence = 1000;
    const std::uint32_t base = BaseSeed();
    int checked = 0;
    for (int sequence = 0; sequence < SequenceCount(); ++sequence) {
        const std::uint32_t seed = base + sequence;
        Generator generator(seed);
        std::vector<Event> events;
        for (int i = 0; i < kEventsPerSequence; ++i) {
            events.push_back(generator.Next());
        }

        const auto failure = RunFresh(events);
        if (!failure) {
            checked += kEventsPerSequence;
            continue;
        }
        events.resize(failure->first + 1);
        const std::vector<Event> shortest = Shrink(events);
        std::ostringstream out;
        out << "seed " << seed << " (QUORVEL_SEED=" << seed << " QUORVEL_SEQUENCES=1) fails after "
            << failure->first + 1 << " events; the shortest failing sequence:\n";
        for (const Event& event : shortest) {
            out << "  " << Describe(event) << '\n';
        }
        out << RunFresh(shortest).value_or(std::make_pair(0, std::string("(passes alone)"))).second;
        FAIL() << out.str();
    }
    RecordProperty("events", checked);
    std::printf("%d events checked\n", checked);
}

}  // namespace
}  // namespace quorvel::window