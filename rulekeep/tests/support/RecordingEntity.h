// Test helper: a game entity that writes every hook it hears into a shared
// journal as "<name>.<hook>", and can run an action from inside its Tick (to
// change the registry in the middle of a broadcast).
#pragma once

#include "rulekeep/entity/GameEntity.h"

#include <functional>
#include <string>
#include <vector>

namespace RulekeepTest
{
using Journal = std::vector<std::string>;

class RecordingEntity : public GameEntity
{
public:
    RecordingEntity(const char* name, Journal& journal, Vimble::S32 priority = Priority_Default)
        : GameEntity(priority)
        , m_Name(name)
        , m_Journal(journal)
    {
    }

    void PrePreTick() override { Write("PrePreTick"); }
    void Tick() override
    {
        Write("Tick");
        if (m_OnTick)
            m_OnTick();
    }
    void PostTick() override { Write("PostTick"); }
    void OnStartIterating() override { Write("Start"); }
    void OnStopIterating() override
    {
        Write("Stop");
        if (m_OnStop)
            m_OnStop();
    }

    // Run inside this entity's Tick, or its OnStopIterating; cleared by none.
    std::function<void()> m_OnTick;
    std::function<void()> m_OnStop;

private:
    void Write(const char* hook) { m_Journal.push_back(m_Name + "." + hook); }

    std::string m_Name;
    Journal& m_Journal;
};

// The journal's lines that end with suffix, in order.
inline Journal Only(const Journal& journal, const std::string& suffix)
{
    Journal lines;
    for (const std::string& line : journal)
    {
        if (line.size() >= suffix.size() && line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0)
            lines.push_back(line);
    }
    return lines;
}
} // namespace RulekeepTest
