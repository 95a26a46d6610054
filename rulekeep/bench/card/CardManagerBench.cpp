// Measures the loading of the whole built-in card set, as the engine start
// does it (CardManager::Init): the set list, every card document parsed and
// every card read into its template, from the library's built-in texts.
// Reports the time of one load and the allocations it makes; the registry is
// taken down again between loads, outside the timing. The reference, in the
// same run: the same documents parsed by RapidXML alone. Figures:
// bench/RESULTS.md.
#include "rulekeep/card/CardManager.h"
#include "rulekeep/inputoutput/FileReader.h"
#include "rulekeep/staticdata/StaticDataManager.h"

#include "support/AllocationCounter.h"
#include "support/BenchFramework.h"

#include <benchmark/benchmark.h>
#include <rapidxml.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace
{
// The framework and the library's table of built-in texts, as the engine
// start makes them, for one benchmark: a table made here goes with it, so
// that the next benchmark may start the engine itself.
class DataTexts
{
public:
    DataTexts()
        : m_Made(StartTable())
    {
    }
    ~DataTexts()
    {
        if (m_Made)
            StaticDataManager::DestroyInstance();
    }
    DataTexts(const DataTexts&) = delete;
    DataTexts& operator=(const DataTexts&) = delete;

private:
    static bool StartTable()
    {
        VimbleBench::BenchFramework::Start();
        if (StaticDataManager::GetInstance() != nullptr)
            return false;
        StaticDataManager::CreateInstance();
        return true;
    }

    bool m_Made;
};

void CardSetLoading(benchmark::State& state)
{
    const DataTexts texts;
    // The built-in texts, whatever lies on the disk.
    FileReader::SetDiskFirst(false);
    RulekeepBench::AllocationCounter allocations;
    Vimble::U64 count = 0;
    Vimble::U64 bytes = 0;
    Vimble::U32 templates = 0;
    for (auto _ : state)
    {
        const Vimble::U64 countBefore = allocations.Count();
        const Vimble::U64 bytesBefore = allocations.Bytes();
        CardManager::Instance()->Init("");
        count += allocations.Count() - countBefore;
        bytes += allocations.Bytes() - bytesBefore;
        state.PauseTiming();
        templates = CardManager::Instance()->GetTemplateCount();
        CardManager::DestroyInstance();
        state.ResumeTiming();
    }
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(count), benchmark::Counter::kAvgIterations);
    state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
    state.counters["templates"] = templates;
}
BENCHMARK(CardSetLoading)->Unit(benchmark::kMillisecond);

// The built-in card documents that the set list names ("npl" is
// "cards_npl.xml"), in its order.
std::vector<std::string> CardDocuments()
{
    std::vector<std::string> texts;
    const StaticDataManager* const table = StaticDataManager::GetInstance();
    const char* const setList = table->GetData(Vimble::VimbleStringA("cards_set.txt"));
    std::istringstream lines(setList ? setList : "");
    std::string line;
    while (std::getline(lines, line))
    {
        std::istringstream tokens(line);
        std::string token;
        while (std::getline(tokens, token, ','))
        {
            const std::string name = "cards_" + token + ".xml";
            if (const char* const text = table->GetData(Vimble::VimbleStringA(name.c_str())))
                texts.emplace_back(text);
        }
    }
    return texts;
}

void CardDocumentParsing(benchmark::State& state)
{
    const DataTexts texts;
    const std::vector<std::string> documents = CardDocuments();
    for (auto _ : state)
    {
        for (const std::string& text : documents)
        {
            // Parsed in place, as the registry parses its copy.
            std::vector<char> copy(text.begin(), text.end() + 1);
            rapidxml::xml_document<char> document;
            document.parse<0>(copy.data());
            benchmark::DoNotOptimize(document.first_node());
        }
    }
    state.counters["documents"] = static_cast<double>(documents.size());
}
BENCHMARK(CardDocumentParsing)->Unit(benchmark::kMillisecond);
} // namespace
