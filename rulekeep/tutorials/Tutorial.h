// Tutorial: one scripted tutorial step of an encounter, read from
// "tutorials.xml" by the tutorial manager and referred to by name from the
// campaign document. For now no step is known, so a reference to one is
// unknown; the steps and their helpers join with the tutorials. Rules thread
// only.
#pragma once

#include "rulekeep/container/Vector.h"

namespace rapidxml
{
template <class Ch> class xml_node;
} // namespace rapidxml

class Tutorial
{
public:
    using XmlNode = rapidxml::xml_node<char>;

    // Appends the step named by the "Ref" of each "Tutorial" child of
    // tutorials, in order. A null element appends nothing and gives true; a
    // "Tutorial" without "Ref" or naming no known step is logged and gives
    // false there.
    static bool ParseTutorialList(XmlNode* tutorials, Vector<Tutorial*>& out);

    // The step's progress, as the encounter's sequence asks for it.
    bool IsReady() const { return false; }
    bool IsResolved() const { return false; }
    void Activate() {}
    void Apply() {}
    void Remove() {}

private:
    Tutorial() = default;
};
