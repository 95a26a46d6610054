// Measures the framework's XML reader (VimbleXmlDocument::Parse: lexer,
// entity replacement, node tree) against RapidXML (Debian's librapidxml-dev,
// default flags: entities replaced, in place) on the same documents held in
// memory: card data (elements with attributes, text, entities) and the XML
// serializer's format (one value element per line). Each iteration builds a
// fresh document and destroys it; RapidXML parses in place, so its iteration
// also copies the text into its working buffer. Figures: bench/RESULTS.md.
#include "support/BenchFramework.h"

#include "vimble/xml/VimbleXmlDocument.h"

#include <benchmark/benchmark.h>
#include <rapidxml.hpp>

#include <cstring>
#include <string>
#include <vector>

namespace
{
enum DocumentKind : int
{
    CardData = 0,
    SerializerFormat = 1,
};

// About size bytes of card data; the same in every run.
std::string CardDocument(std::size_t size)
{
    static const char* const Types[] = {"Unit", "Spell", "Fortune", "Building"};
    static const char* const Names[] = {"Ashen Guard", "Tide Caller", "Stone Warden", "Ember Witch"};
    std::string text = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<!-- card set s01 -->\n<Cards set=\"s01\">\n";
    for (unsigned id = 1000; text.size() < size; ++id)
    {
        const unsigned kind = id % 4;
        text += "  <Card id=\"" + std::to_string(id) + "\" name=\"" + Names[kind] + " " + std::to_string(id) +
                "\" cost=\"" + std::to_string(id % 7) + "\" type=\"" + Types[kind] + "\" rarity=\"Common\">\n";
        text += "    <Stats attack=\"" + std::to_string(id % 5) + "\" health=\"" + std::to_string(id % 9 + 1) +
                "\" speed=\"1\"/>\n";
        text += "    <Ability kind=\"Melee\" value=\"2\" target=\"Enemy\"/>\n";
        text += "    <Text>Deals 2 damage &amp; heals &lt;1&gt; when it enters.</Text>\n";
        text += "  </Card>\n";
    }
    text += "</Cards>\n";
    return text;
}

// About size bytes in the XML serializer's format; the same in every run.
std::string SerializerDocument(std::size_t size)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<!-- Version 3.0 DO NOT DELETE -->\n"
                       "<vimble_xmlserializer>\n";
    for (unsigned index = 0; text.size() < size; ++index)
    {
        text += "<Record>\n";
        text += "  <Id Data = \"" + std::to_string(index) + "\" />\n";
        text += "  <Name Data = \"record &quot;" + std::to_string(index) + "&quot;\" />\n";
        text += "  <Weight Data = \"0.33333333 (BIN=4599676419421066581)\" />\n";
        text += "  <Flags Data = \"1 0 1 1 0 0 1 0\" />\n";
        text += "</Record>\n";
    }
    text += "</vimble_xmlserializer>";
    return text;
}

std::string Document(benchmark::State& state)
{
    const std::size_t size = static_cast<std::size_t>(state.range(1));
    return state.range(0) == CardData ? CardDocument(size) : SerializerDocument(size);
}

// Ranges: the document kind, its size in bytes.
void XmlParseVimble(benchmark::State& state)
{
    VimbleBench::BenchFramework::Start();
    const std::string document = Document(state);
    const Vimble::VimbleBasicString<char> text(document.c_str());
    for (auto _ : state)
    {
        Vimble::VimbleXmlDocument<char> parsed;
        if (!parsed.Parse(text))
            state.SkipWithError("the framework's reader refused the document");
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.size()));
}

void XmlParseRapidXml(benchmark::State& state)
{
    const std::string document = Document(state);
    std::vector<char> buffer(document.size() + 1);
    for (auto _ : state)
    {
        std::memcpy(buffer.data(), document.c_str(), document.size() + 1);
        rapidxml::xml_document<> parsed;
        parsed.parse<0>(buffer.data());
        benchmark::DoNotOptimize(parsed.first_node());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.size()));
}

void Documents(benchmark::internal::Benchmark* benchmark)
{
    for (int kind : {CardData, SerializerFormat})
    {
        for (int size : {64 << 10, 1 << 20})
            benchmark->Args({kind, size});
    }
}
} // namespace

BENCHMARK(XmlParseVimble)->Apply(Documents)->Unit(benchmark::kMicrosecond);
BENCHMARK(XmlParseRapidXml)->Apply(Documents)->Unit(benchmark::kMicrosecond);
