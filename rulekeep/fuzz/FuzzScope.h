// Support of the fuzz targets: the rules library started once for the whole run
// as a host starts it (framework, table of data texts before the disk, a log
// that keeps nothing), and an assertion handler that lets pass the rules
// library's own reports, which go on with a safe default as in a host, naming
// each place once, and stops the run on any report of the framework (a
// container's index, the memory debugger): a fault that the input reached.
// libFuzzer calls the targets on one thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class FuzzScope
{
public:
    // Starts the library on the first call; later calls do nothing.
    static void Start();
    // Start, then the card registry read from the built-in card set, once.
    static void StartWithCards();
    // A duel as a host starts it, with the card registry: the controller
    // seeded, a new local game for both sides, each side's deck text (a
    // definition, as a host reads it from a deck file), both
    // mulligans kept and the first turn begun.
    static void StartDuel(const char* firstDeck, const char* secondDeck);
    // StartDuel with the built-in decks "starter1.txt" and "starter2.txt".
    static void StartStarterDuel();
    // Ends the duel and empties the registry's list of the duel's cards,
    // which the duel's zones freed: the next duel finds the state of the
    // first.
    static void EndDuel();

    // Has the memory debugger check the guards of every live block of the
    // framework's heap, so that an overrun stops the run on the input that
    // made it rather than when the block goes. Each target calls it after
    // each input.
    static void CheckHeap();

    // How many reports of the rules library the run has let pass so far.
    static size_t ReportCount();

    // The text of the built-in data text called name ("starter1.txt").
    static const char* DataText(const char* name);

    // The input as a text: its bytes up to the first zero, as the library
    // reads a C string.
    static std::string Text(const uint8_t* data, size_t size);
    // The lines of the input's text, without their '\n'.
    static std::vector<std::string> Lines(const uint8_t* data, size_t size);
    // The first MaxDuelLines lines: each line played in a duel costs tens of
    // milliseconds in the fuzz build (every card's playability is checked
    // again), so a longer input would pass the run's time-out.
    static constexpr size_t MaxDuelLines = 48;
    static std::vector<std::string> DuelLines(const uint8_t* data, size_t size);

private:
    static void StartTable();
};
