// Test helper: starts the framework for one test and, when the scope ends,
// takes down every singleton of the rules library that the test may have made
// (controller with the entity registry and random generator, deck, rule,
// card, mission, tutorial and save-game managers, logger, table of data
// texts), resets the entity id counters, puts the process-wide switches back
// (disk first, no profile callback, no throw on assertion, no debug commands,
// the system's clock) and stops the framework, so that no test sees another's
// state.
#pragma once

namespace RulekeepTest
{
class RulesLibraryScope
{
public:
    RulesLibraryScope();
    ~RulesLibraryScope();
    RulesLibraryScope(const RulesLibraryScope&) = delete;
    RulesLibraryScope& operator=(const RulesLibraryScope&) = delete;

    // Takes down the rules singletons and puts the switches back, keeping the
    // framework running.
    static void ResetRulesLibrary();
};
} // namespace RulekeepTest
